/*
 * Keeps the fixed texts as inline constexpr char arrays, so every file that includes this header
 * shares one definition of each. They are grouped by the window that shows them. The version box
 * reads its caption, OK button, address tooltip and three design-time label texts from here.
 */
#pragma once

// Every user-visible text of the options window, the chart pictures, the image viewer and
// the version box, in one place. The source is UTF-8; build a QString with QString::fromUtf8.

namespace qx7::presentationtexts {

// Menu items
inline constexpr char kMenuOptions[] = "ｵﾌﾟｼｮﾝ";
inline constexpr char kMenuVersion[] = "ﾊﾞｰｼﾞｮﾝ";
inline constexpr char kMenuImageViewer[] = "ｲﾒｰｼﾞﾋﾞｭｰｱ";

// Options window
inline constexpr char kOptionsCaption[] = "Option";
inline constexpr char kConsolePage[] = "ｺﾝﾄﾛｰﾙｳｨﾝﾄﾞｳ";
inline constexpr char kAirMonitorPage[] = "ｴｱｰﾓﾆﾀ";
// The leading and trailing spaces are part of these captions and are shown exactly as written.
inline constexpr char kScreenColours[] = " ｽｸﾘｰﾝの色 ";
inline constexpr char kFrequencyColours[] = " ｸﾞﾗﾌの色 <周波数領域測定> ";
inline constexpr char kTimeColours[] = " ｸﾞﾗﾌの色 <時間領域測定> ";
inline constexpr char kClipboardImageType[] = " ｸﾘｯﾌﾟﾎﾞｰﾄﾞのｲﾒｰｼﾞﾀｲﾌﾟ ";
inline constexpr char kReset[] = "初期値";
inline constexpr char kSave[] = "設定の保存";
inline constexpr char kSaveHint[] = "設定値を保存する事ができます。";
inline constexpr char kOk[] = "OK";
inline constexpr char kFontColour[] = "ﾌｫﾝﾄの色";
inline constexpr char kBackColour[] = "背景の色";
inline constexpr char kMainNormal[] = "ﾒｲﾝﾊﾞｰ　ﾉｰﾏﾙ";
inline constexpr char kMainOver[] = "ﾒｲﾝﾊﾞｰ　ｵｰﾊﾞｰ";
inline constexpr char kPeakNormal[] = "ﾋﾟｰｸﾊﾞｰ　ﾉｰﾏﾙ";
inline constexpr char kGradientStart[] = "ｸﾞﾗﾃﾞｰｼｮﾝ開始";
inline constexpr char kGradientEnd[] = "ｸﾞﾗﾃﾞｰｼｮﾝ終了";
inline constexpr char kThresholdLine[] = "閾値線";
inline constexpr char kMainAnalysis[] = "ﾒｲﾝﾊﾞｰ　ｱﾅﾗｲｽﾞ線";
inline constexpr char kPeakAnalysis[] = "ﾋﾟｰｸﾊﾞｰ　ｱﾅﾗｲｽﾞ線";
inline constexpr char kCentreLine[] = "ｾﾝﾀｰ線";
inline constexpr char kPoint[] = "ﾎﾟｲﾝﾄ";
inline constexpr char kBoundaryLine[] = "境界線";
inline constexpr char kNotSaved[] = "設定ﾌｧｲﾙに保存できませんでした。";

// Picture formats
inline constexpr char kImageTypeCaption[] = "  Image type";
inline constexpr char kImageTypeGroup[] = " ｲﾒｰｼﾞﾀｲﾌﾟ ";
inline constexpr char kImageTypeOk[] = "Ok";
inline constexpr char kEmf[] = "EMF";
inline constexpr char kWmf[] = "WMF";
inline constexpr char kBmp[] = "BMP";
inline constexpr char kJpg[] = "JPG";
inline constexpr char kPng[] = "PNG";
inline constexpr char kSvg[] = "SVG";
inline constexpr char kPdf[] = "PDF";
// %1 is a placeholder that QString::arg fills; this text takes no other argument.
inline constexpr char kNotWritten[] = "%1 に書き込めませんでした。";

// Image viewer
inline constexpr char kViewerCaption[] = "Air monitor image viewer";
inline constexpr char kViewerAreaHint[] = "Click screen for select image";
inline constexpr char kViewerExit[] = "Exit";
inline constexpr char kViewerExitHint[] = "Exit";
inline constexpr char kViewerOpen[] = "Open folder";
inline constexpr char kViewerOpenHint[] = "Open folder";
inline constexpr char kViewerCopy[] = "Copy to clipboard  Ctrl+C";
inline constexpr char kViewerCopyHint[] = "Copy to clipboard  Ctrl+C";
inline constexpr char kViewerCopyMenu[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ";
// The filter lists six extensions. PDF appears above as a picture format but is not one of them.
inline constexpr char kViewerFilter[] = "Imagefiles (*.emf *.wmf *.bmp *.jpg *.png *.svg)";
// This text takes two arguments for QString::arg, %1 and then %2, with a line break between them.
inline constexpr char kViewerMetafileError[] = "%1 を表示できません。\n%2";
inline constexpr char kViewerUnreadable[] = "%1 は画像として読み込めません。";

// Version box
inline constexpr char kVersionCaption[] = " Version Box";
inline constexpr char kVersionOk[] = "OK";
// This is the tooltip of the version box's address label.
inline constexpr char kUrlHint[] = "ｸﾘｯｸするとﾒｰｶｰのﾎｰﾑﾍﾟｰｼﾞを開きます。";
inline constexpr char kMissingText[] = "Error !!";
inline constexpr char kMissingUrl[] = "ini file error";
// These are design-time defaults. FillVersionBox always replaces label 7 with the version. It
// replaces label 1 when the settings file gives at least one label text, and label 5 when it gives
// at least five.
inline constexpr char kLabel1Design[] = "QX-7";
inline constexpr char kLabel5Design[] = "QX-7 ｼﾘｰｽﾞ　評価ﾌﾟﾛｸﾞﾗﾑ";
inline constexpr char kLabel7Design[] = "Version 0.00";

} // namespace qx7::presentationtexts
