/*
 * Holds the air monitor's user-visible texts as UTF-8 char arrays, grouped by the part of the
 * window that shows them. The page and chart code turns them into QString where they are used,
 * through uiText or QString::fromUtf8. Being inline constexpr, each array is a single entity
 * shared by every file that includes this header, not a copy per file. Some entries are fragments
 * that the code joins, and a few are not display text at all, such as format strings and
 * file-dialog filters.
 */
#pragma once

// Every user-visible text of the air monitor, in one place.
// The source is UTF-8; build a QString with QString::fromUtf8.

namespace qx7::airmonitortexts {

// The measurements as the window names them when another feature ends them
inline constexpr char kFrequencyOperation[] = "周波数領域測定";
inline constexpr char kTimeOperation[] = "時間領域測定";

// Graph headers
inline constexpr char kTitleLine1[] = "< Air monitor >   Model name:     File name:     Date: ";
// The time page's InitTimeGraph puts this into title line index 1. The startup variant
// kStartupTitleLine2 differs from it only by the trailing space.
inline constexpr char kTitleLine2[] = "User Memo: ";
// This is the third title line with the frequency and level gaps left as spaces. The time page
// replaces it with a filled line when the channel changes or a sample is read out.
inline constexpr char kTitleLine3[] = "     Freq.:            MHz   /   Level: ";
// kReadoutFreq and kReadoutLevel are this same line split at the places where the frequency and
// the level go. kReadoutNoLevel is the ending used when there is no level, padded with spaces
// instead.
inline constexpr char kReadoutFreq[] = "     Freq.: ";
inline constexpr char kReadoutLevel[] = " MHz   /   Level: ";
inline constexpr char kReadoutNoLevel[] = " MHz   /   Level:    ";
// Appended to a frequency where a unit is shown after it.
inline constexpr char kMHzSuffix[] = " MHz";

// Axes
inline constexpr char kLevelAxis[] = "受信ﾚﾍﾞﾙ[dBm]";
inline constexpr char kChannelAxis[] = "ﾁｬﾝﾈﾙ";
// TimeChart sets this as its x-axis label.
inline constexpr char kSampleAxis[] = "ｻﾝﾌﾟﾘﾝｸﾞﾎﾟｲﾝﾄ";

// Shared controls
inline constexpr char kStart[] = "スタート";
// kStart and kStop are the two captions of the shared start button.
inline constexpr char kStop[] = "ストップ";
inline constexpr char kStartHint[] = "測定を開始します。";
inline constexpr char kProgressHint[] = "測定の進行状況を表示します｡";
inline constexpr char kThreshold[] = "閾値調整";
// A warning shown for the link's command mode, kept with the shared controls because both pages
// use it.
inline constexpr char kCommandModeWarning[] = "ｺﾏﾝﾄﾞﾓｰﾄﾞに切り替えて下さい";

// Frequency domain
inline constexpr char kStartChannel[] = "開始ﾁｬﾝﾈﾙ";
inline constexpr char kStartChannelHint[] = "開始ﾁｬﾝﾈﾙを設定して下さい｡";
inline constexpr char kEndChannel[] = "終了ﾁｬﾝﾈﾙ";
inline constexpr char kEndChannelHint[] = "終了ﾁｬﾝﾈﾙを設定して下さい｡";
inline constexpr char kStation[] = " 測定局 ";
inline constexpr char kSourceStation[] = "発信局";
inline constexpr char kDestinationStation[] = "目的局";
inline constexpr char kStationHint[] = "測定局を選んで下さい｡";
inline constexpr char kPeakShow[] = "ﾋﾟｰｸ値表示";
inline constexpr char kPeakShowHint[] = "測定期間中のﾋﾟｰｸ値を表示します。";
inline constexpr char kPeakClear[] = "ﾋﾟｰｸ消去";
inline constexpr char kPeakClearHint[] = "ﾋﾟｰｸｸﾞﾗﾌを消去します。";
inline constexpr char kChart1Hint[] =
    "ｴｱｰﾓﾆﾀｽｸﾘｰﾝ：　ﾌﾚｸェﾝｼｰﾄﾞﾒｲﾝ　マウスの右クリックでｵﾌﾟｼｮﾝ設定が可能です｡";
// kStartAboveEnd and kEndBelowStart are the messages for an inverted channel range, one for each
// field that caused it.
inline constexpr char kStartAboveEnd[] = "ｽﾀｰﾄﾁｬﾝﾈﾙはｴﾝﾄﾞﾁｬﾝﾈﾙよりも小さい番号を入れて下さい｡";
inline constexpr char kEndBelowStart[] = "ｴﾝﾄﾞﾁｬﾝﾈﾙはｽﾀｰﾄﾁｬﾝﾈﾙよりも大きい番号を入れて下さい｡";

// Time domain
inline constexpr char kMode[] = " 測定ﾓｰﾄﾞ ";
inline constexpr char kModeRepeat[] = "ﾘﾋﾟｰﾄ";
inline constexpr char kModeOneShot[] = "ﾜﾝｼｮｯﾄ";
inline constexpr char kModeOneStep[] = "ﾜﾝｽﾃｯﾌﾟ";
inline constexpr char kModeHint[] =
    "ﾘﾋﾟｰﾄ：繰返し測定、ﾜﾝｼｮｯﾄ：１回だけ測定、ﾜﾝｽﾃｯﾌﾟ：ﾜﾝｽﾃｯﾌﾟﾎﾞﾀﾝで押す度に測定";
inline constexpr char kMeasuringChannel[] = "測定ﾁｬﾝﾈﾙ";
inline constexpr char kMeasuringChannelHint[] = "測定するﾁｬﾝﾈﾙを選んで下さい｡";
inline constexpr char kSampleCount[] = "ｻﾝﾌﾟﾘﾝｸﾞ数";
// The 10 and the 5000 are written into this hint. The spin box itself is bounded by
// airlevel::kMinSamples and kMaxSamples, so a change to those bounds needs this text changed too.
inline constexpr char kSampleCountHint[] = "ｻﾝﾌﾟﾘﾝｸﾞﾎﾟｲﾝﾄ数を最小10、最大5000";
inline constexpr char kSampleTime[] = "ｻﾝﾌﾟﾘﾝｸﾞ時間";
inline constexpr char kSampleTimeUnit[] = " ms ";
// Likewise the 100 ms here is literal text. The field's actual minimum is
// airlevel::kMinSampleTime.
inline constexpr char kSampleTimeHint[] = "ｻﾝﾌﾟﾘﾝｸﾞ時間を設定します｡最小100ms";
// The F9 in this caption matches the shortcut that TimePage gives m_oneStepAction. The button
// itself carries no shortcut.
inline constexpr char kOneStepButton[] = "ﾜﾝｽﾃｯﾌﾟ / F9";
inline constexpr char kOneStepHint[] = "測定ﾓｰﾄﾞがﾜﾝｽﾃｯﾌﾟの時に使用します｡";
inline constexpr char kOneStepEntry[] = "ﾜﾝｽﾃｯﾌﾟ";
inline constexpr char kAreaLine[] = "ｴﾘｱﾗｲﾝ";
inline constexpr char kAreaLineHint[] = "ｸﾞﾗﾌの測定値境界線を表示します｡";
inline constexpr char kPoint[] = "ﾎﾟｲﾝﾄ";
inline constexpr char kPointHint[] = "ｸﾞﾗﾌの測定値ﾎﾟｲﾝﾄを表示します。";
inline constexpr char kChart2Hint[] =
    "ｴｱｰﾓﾆﾀｽｸﾘｰﾝ：　ﾀｲﾑﾄﾞﾒｲﾝ　マウスの右クリックでｵﾌﾟｼｮﾝ設定が可能です｡";

// Top panel
inline constexpr char kReload[] = "再読込";
inline constexpr char kReloadHint[] = "ｴｱｰﾓﾆﾀ使用時に、最初に選んでいたﾓﾃﾞﾙに戻します｡";

// Top panel: memo, date, file name, counter
inline constexpr char kMemo[] = "ﾕｰｻﾞｰﾒﾓ";
inline constexpr char kMemoHint[] = "ﾀﾞﾌﾞﾙｸﾘｯｸでﾃﾞｰﾀを消去します｡";
inline constexpr char kDate[] = "日付・時間";
inline constexpr char kDateHint[] = "ｸﾘｯｸすると日付と時間が表示されます｡";
inline constexpr char kFileName[] = "ﾌｧｲﾙ名";
inline constexpr char kFileNameHint[] = "ﾃﾞｰﾀ保存のためのﾌｧｲﾙ名を入力して下さい｡";
inline constexpr char kClearMemo[] = "ﾕｰｻﾞｰﾒﾓ消去";
inline constexpr char kClearMemoHint[] = "ﾕｰｻﾞｰﾒﾓを消去します｡";
inline constexpr char kGetDate[] = "日付・時間取得";
inline constexpr char kClearFileName[] = "ﾌｧｲﾙ名消去";
inline constexpr char kWrite[] = "書込み";
inline constexpr char kWriteHint[] = "設定したﾒﾓをｸﾞﾗﾌ内に書き込みます。";
inline constexpr char kCounterHint[] = "ｶｳﾝﾀｰ：　ｸﾘｯｸすると時間がﾘｾｯﾄされます。";
// kTitleModel, kTitleFileName and kTitleDate are the pieces of kTitleLine1, so a title can be
// built with values between them. kTitleLoadedFileName is the file-name piece for a graph loaded
// from a file.
inline constexpr char kStartupTitleLine2[] = "User Memo:";
inline constexpr char kTitleModel[] = "< Air monitor >   Model name: ";
inline constexpr char kTitleFileName[] = "    File name: ";
inline constexpr char kTitleLoadedFileName[] = "    Filename: ";
inline constexpr char kTitleDate[] = "    Date: ";
// This is kTitleLine3 with three more trailing spaces, the same ending as kReadoutNoLevel.
inline constexpr char kLoadedTitleLine3[] = "     Freq.:            MHz   /   Level:    ";

// Average trace
inline constexpr char kAverageShow[] = "平均値表示";
inline constexpr char kAverageShowHint[] = "ﾋﾟｰｸ消去からの平均値を表示します。";

// Graph data files
inline constexpr char kFreqFilter[] = "AirMonitor files (*.AMF)";
// These use Qt's file-dialog filter form: a caption, then the patterns in parentheses. The
// patterns are upper case.
inline constexpr char kTimeFilter[] = "AirMonitor files (*.AMT)";
inline constexpr char kCsvFilter[] = "CSV files (*.csv)";
inline constexpr char kFileNotRead[] = "ｸﾞﾗﾌﾃﾞｰﾀﾌｧｲﾙを読み込めませんでした。";
inline constexpr char kFileNotSaved[] = "ｸﾞﾗﾌﾃﾞｰﾀﾌｧｲﾙに保存できませんでした。";
inline constexpr char kCsvNotSaved[] = "CSVﾌｧｲﾙに保存できませんでした。";
inline constexpr char kBadNotText[] = "ﾃｷｽﾄﾌｧｲﾙではありません。";
inline constexpr char kBadTooLarge[] = "ﾌｧｲﾙが大きすぎます。";
inline constexpr char kBadNotReadable[] = "ﾌｧｲﾙを開けません。";
inline constexpr char kBadNotWritable[] = "ﾌｧｲﾙに書き込めません。";
inline constexpr char kBadUnencodable[] = "ﾒﾓの文字をﾌｧｲﾙの文字ｺｰﾄﾞで保存できません。";
// Each kBad message ends in ": ", leaving room for the offending value or text to follow.
inline constexpr char kBadNumber[] = "\"Number\" がﾓﾃﾞﾙ一覧の項目を指していません: ";
// The 0..79 channel range is written into the message, so it has to agree with the checks made on
// a file's MinCh and MaxCh.
inline constexpr char kBadChRange[] = "\"MinCh\"/\"MaxCh\" が 0..79 の範囲外か逆順です: ";
// These limits match the 0..5000 sample slots of the time chart and the 10..5000 count given in
// kSampleCountHint.
inline constexpr char kBadTmRange[] =
    "\"MinTm\"/\"MaxTm\" が範囲外か逆順です (MinTm 0..5000, MaxTm 10..5000): ";
inline constexpr char kBadChannelText[] = "ﾁｬﾝﾈﾙ番号が正しくありません: ";
inline constexpr char kBadLevels[] = "ﾚﾍﾞﾙﾃﾞｰﾀが短いか16進数ではありません: ";
inline constexpr char kChannelsClamped[] = "ﾌｧｲﾙのﾁｬﾝﾈﾙ番号をﾓﾃﾞﾙの範囲に合わせました: ";
// Popup menu
inline constexpr char kMenuOptions[] = "ｵﾌﾟｼｮﾝ";
inline constexpr char kMenuSaveImage[] = "ｸﾞﾗﾌを画像ﾌｧｲﾙとして保存";
inline constexpr char kMenuViewer[] = "ｲﾒｰｼﾞﾋﾞｭｰｱ";
inline constexpr char kMenuCopy[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ";
inline constexpr char kMenuSaveGraphData[] = "ｸﾞﾗﾌﾃﾞｰﾀ保存";
inline constexpr char kMenuLoadGraphData[] = "ｸﾞﾗﾌﾃﾞｰﾀ読込";
inline constexpr char kMenuSaveCsv[] = "CSV保存";
inline constexpr char kMenuPrint[] = "ｸﾞﾗﾌ印刷";
inline constexpr char kMenuZoomOut[] = "ｽﾞｰﾑｱｳﾄ";
inline constexpr char kMenuZoomIn[] = "ｽﾞｰﾑｲﾝ";
inline constexpr char kMenuUndoZoom[] = "ｽﾞｰﾑ取消";
inline constexpr char kMenuUndoZoomHint[] = "Undo gpaph zoom";
inline constexpr char kMenuAppearance[] = "ｸﾞﾗﾌ外観";
inline constexpr char kMenuAppearanceHint[] = "Set the graph form";
inline constexpr char kMenu3D[] = "3D";
inline constexpr char kMenuNormal[] = "ﾉｰﾏﾙ";
inline constexpr char kMenuBarStyle[] = "ﾊﾞｰｽﾀｲﾙ";
inline constexpr char kMenuBarStyleHint[] = "Set the progress bar style";
inline constexpr char kMenuLed[] = "LED";
inline constexpr char kMenuPoint[] = "ﾎﾟｲﾝﾄ";
inline constexpr char kMenuCentreLine[] = "ｾﾝﾀｰﾗｲﾝ表示";
inline constexpr char kMenuAnalysisLine[] = "ｱﾅﾗｲｽﾞﾗｲﾝ表示";

// The air monitor over hours: waterfall, statistics, survey recorder
inline constexpr char kMenuWaterfall[] = "ｳｫｰﾀｰﾌｫｰﾙ表示";
inline constexpr char kMenuWaterfallRows[] = "ｳｫｰﾀｰﾌｫｰﾙ行数...";
inline constexpr char kMenuOccupancy[] = "占有率表示";
inline constexpr char kMenuStatistics[] = "ﾁｬﾝﾈﾙ統計...";
inline constexpr char kMenuSurvey[] = "ｻｰﾍﾞｲ記録...";
inline constexpr char kWaterfallRowsCaption[] = "ｳｫｰﾀｰﾌｫｰﾙ行数";
// The 20 to 1000 in this prompt is SweepHistory's kMinRows..kMaxRows. setCapacity clamps into that
// range in any case.
inline constexpr char kWaterfallRowsLabel[] = "表示するｽｲｰﾌﾟ数 (20～1000):";
inline constexpr char kWaterfallAxis[] = "ｽｲｰﾌﾟ";
inline constexpr char kWaterfallTime[] = "     Time: ";
inline constexpr char kWaterfallChannel[] = "   /   Ch: ";
inline constexpr char kWaterfallFreq[] = "   /   Freq.: ";
// This is a QDateTime format string, not display text. It gives a four-digit year, month, day,
// 24-hour time with seconds, and three-digit milliseconds after a dot.
inline constexpr char kWaterfallTimeFormat[] = "yyyy/MM/dd HH:mm:ss.zzz";
inline constexpr char kOccupancyAxis[] = "占有率[%]";
inline constexpr char kStatisticsCaption[] = "ﾁｬﾝﾈﾙ統計";
// %1 and %2 are QString::arg placeholders. By where they sit, %1 is the threshold in dBm and %2 is
// the number of sweeps.
inline constexpr char kStatisticsSummary[] = "ﾋﾟｰｸ消去からの統計    閾値: %1 dBm    ｽｲｰﾌﾟ数: %2";
inline constexpr char kStatisticsChannel[] = "ﾁｬﾝﾈﾙ";
inline constexpr char kStatisticsFrequency[] = "周波数[MHz]";
inline constexpr char kStatisticsMin[] = "最小[dBm]";
inline constexpr char kStatisticsMean[] = "平均[dBm]";
inline constexpr char kStatisticsMax[] = "最大[dBm]";
inline constexpr char kStatisticsOccupancy[] = "占有率[%]";
inline constexpr char kStatisticsSweeps[] = "ｽｲｰﾌﾟ数";
inline constexpr char kStatisticsCopy[] = "CSVｺﾋﾟｰ";
inline constexpr char kStatisticsCopyHint[] = "表をCSV形式でｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰします｡";
inline constexpr char kStatisticsClose[] = "閉じる";
inline constexpr char kSurveyLamp[] = "ｻｰﾍﾞｲ";
inline constexpr char kSurveyCannotOpen[] = "ｻｰﾍﾞｲ記録のﾌｧｲﾙを開く事が出来ません。";
inline constexpr char kSurveyStopped[] = "ｻｰﾍﾞｲ記録を停止しました。";
// SurveyRecorder::record passes this to abort when the survey file is missing after a successful
// write.
inline constexpr char kSurveyFileGone[] = "ﾌｧｲﾙまたはﾌｫﾙﾀﾞｰが見つかりません。";
inline constexpr char kSurveyModelChanged[] = "ﾓﾃﾞﾙが変わりました。";

} // namespace qx7::airmonitortexts
