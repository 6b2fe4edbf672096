/*
 * Holds every string the main window shows, as UTF-8 char arrays that uiText or QString::fromUtf8
 * turn into QString where they are used. Texts containing %1, %2 and so on are QString::arg
 * templates, and each caller fills them in a fixed order, so a reworded text must keep its
 * placeholders and their meaning. Leading and trailing spaces in captions and tab labels are part
 * of the text.
 */
#pragma once

// Every text the main window shows to the user, in one place.

namespace qx7::mainwindowtexts {

// Application and main window
inline constexpr char kApplicationTitle[] = "QX-7 - Evaluation software program";
// Window title until a model is chosen; applyModelChoice then replaces it with the model's
// caption.
inline constexpr char kInitialCaption[] = "     QX-7";
inline constexpr char kRouteDockTitle[] = "Route setting";
inline constexpr char kCommandDockTitle[] = "Command panel";
inline constexpr char kCaptionFor[] = " for ";
inline constexpr char kUsesTcpIp[] = " ( Uses TCP/IP )";
inline constexpr char kApplicationError[] = "     ｱﾌﾟﾘｹｰｼｮﾝｴﾗｰが発生しました。ﾌﾟﾛｸﾞﾗﾑを終了します";
inline constexpr char kModelPrompt[] = "ﾓﾃﾞﾙ名を選んで下さい。";
inline constexpr char kModelHint[] = "使用しているﾓﾃﾞﾙを選んだ後にCOMﾎﾟｰﾄを開いて下さい｡";
inline constexpr char kLinkKindNormal[] = "Normal";
inline constexpr char kLinkKindTcpIp[] = "TCP/IP";

// Menus
inline constexpr char kMenuFile[] = "ﾌｧｲﾙ";
inline constexpr char kMenuSettings[] = "設定";
inline constexpr char kMenuHelp[] = "ﾍﾙﾌﾟ";
// File menu entry bound to Ctrl+Q. It ends through closeFromMenu, without the write-back that
// closing the window does.
inline constexpr char kMenuClose[] = "閉じる";
// Settings menu entry bound to F2 that opens the port dialog. Entering any main page disables it,
// and only the control page enables it again.
inline constexpr char kMenuComPort[] = "COMﾎﾟｰﾄ";
// Opens the Help folder beside the program with the desktop's handler for local folders.
inline constexpr char kMenuOpenHelpFolder[] = "ﾍﾙﾌﾟﾌｫﾙﾀﾞｰを開く";

// Caution window
inline constexpr char kCautionCaption[] = " Place of destination ";
inline constexpr char kCautionDestination[] = " Place of destination : ";
inline constexpr char kCautionLine1[] = "注意　！！";
inline constexpr char kCautionLine2[] = "開始する時は必ずｹｰﾌﾞﾙを接続し、機器の電源を入れて下さい。";
inline constexpr char kCautionLine3[] = "また、最初にﾓﾃﾞﾙを選んでからCOMﾎﾟｰﾄを開いて下さい｡";
inline constexpr char kCautionLine4[] = "終了する時は、必ずCOMﾎﾟｰﾄを閉じてから電源を切って下さい。";
inline constexpr char kCautionOk[] = "O K";

// Confirmation dialog
inline constexpr char kConfirmCaption[] = "Caution !";
inline constexpr char kConfirmOk[] = "OK";
inline constexpr char kConfirmCancel[] = "キャンセル";

// Port panel
inline constexpr char kPortButton[] = "COMﾎﾟｰﾄ";
// Appended to the port name to form the port button's caption.
inline constexpr char kPortButtonSuffix[] = " ﾎﾟｰﾄ";
inline constexpr char kPortButtonHint[] = "COMﾎﾟｰﾄ　ｵｰﾌﾟﾝ / ｸﾛｰｽﾞ　ﾎﾞﾀﾝ";
inline constexpr char kPortSetButton[] = "ｾｯﾄ";
inline constexpr char kPortSetHint[] = "COMﾎﾟｰﾄﾊﾟﾗﾒｰﾀを設定します｡";
// First line of every box for a port that would not open. A permission hint may follow on a new
// line.
inline constexpr char kPortCannotOpen[] = "COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。";
/// A background operation (transfer, remote scan, test series) ended because the user
/// started something else that needs the link; %1 is its name.
/// The name of the button a tool bar shows for the tools it has no room for.
inline constexpr char kToolBarMore[] = "ﾂｰﾙﾊﾞｰの続き";
// %1 is the name of the operation that ended. The line goes to the console followed by CRLF, and
// to the status bar for kOperationNoticeMs.
inline constexpr char kOperationEnded[] = ">%1を中止しました。";
// Status bar panel 0 after the link went away while open (%1: the port).
inline constexpr char kPortLostStatus[] = "ﾎﾟｰﾄ: %1 / 接続が切れました";
// Shown with a beep when the link reports missing hardware; the port stays open.
inline constexpr char kPortCheckHardware[] = "ﾎﾟｰﾄを開く事が出来ません。ﾊｰﾄﾞｳｪｱをﾁｪｯｸして下さい｡";
// %1 is the device and %2 the access group; the group is "dialout" when the link reports none.
inline constexpr char kPortPermissionHint[] =
    "%1 を使う権限がありません。ﾕｰｻﾞｰをｸﾞﾙｰﾌﾟ \"%2\" に加えてから、ﾛｸﾞｲﾝし直して下さい。";

// COM port dialog
inline constexpr char kComDialogCaption[] = "COM port setup dialog";
inline constexpr char kComPort[] = "Port";
inline constexpr char kComBaudrate[] = "Baudrate";
inline constexpr char kComDataBits[] = "Data bits";
inline constexpr char kComStopBits[] = "Stop bits";
inline constexpr char kComParity[] = "Parity";
inline constexpr char kComFlowControl[] = "Flow control";
inline constexpr char kComEditEnable[] = "Edit enable";
inline constexpr char kComOk[] = "OK";
inline constexpr char kComCancel[] = "Cancel";
// Label of the port dialog's save button. The saver given to that dialog returns
// settingsSaveFailure text, which is empty when the save worked.
inline constexpr char kComSave[] = "Save parameter";
inline constexpr char kComSaved[] = "Saved to initial setting file.";

// Settings file: why it was not saved or cannot be used
inline constexpr char kSettingsNotSaved[] = "設定ﾌｧｲﾙに保存できませんでした。";
// kSettingsNotSaved heads the save failure, with the path and a reason below it. kSettingsMissing
// takes the path; kSettingsUnusable takes the path and a reason; kSettingsKeyMissing takes the
// path, section and key; kSettingsIconUnreadable takes those three plus the icon path.
// iconFailureDetail fills all of them in that order.
inline constexpr char kSettingsMissing[] = "設定ﾌｧｲﾙ %1 がありません。";
inline constexpr char kSettingsUnusable[] = "設定ﾌｧｲﾙ %1 を使えません。%2";
inline constexpr char kSettingsKeyMissing[] = "設定ﾌｧｲﾙ %1 の [%2] に %3 がありません。";
inline constexpr char kSettingsIconUnreadable[] =
    "設定ﾌｧｲﾙ %1 の [%2] %3 が示すｱｲｺﾝ %4 を読み込めません。";
// reason() maps each of the five texts starting here to one SettingsFile::Status other than Ok.
inline constexpr char kSettingsTooLarge[] = "ﾌｧｲﾙが大きすぎます。";
inline constexpr char kSettingsTooManyLines[] = "ﾌｧｲﾙの行数が多すぎます。";
inline constexpr char kSettingsNotReadable[] = "ﾌｧｲﾙを読み込めません。";
inline constexpr char kSettingsUnencodable[] =
    "入力された値は、このﾌｧｲﾙの文字ｺｰﾄﾞ (Shift_JIS) では保存できません。";
inline constexpr char kSettingsNotWritable[] =
    "ﾌｧｲﾙに書き込めません。ﾌｫﾙﾀﾞｰとﾌｧｲﾙの書き込み権限、ﾃﾞｨｽｸの空きを確認して下さい。";

// Operating modes and lines
inline constexpr char kModeCommand[] = "ｺﾏﾝﾄﾞ";
inline constexpr char kModeCommandHint[] = "ｺﾏﾝﾄﾞﾓｰﾄﾞにします。";
inline constexpr char kModeText[] = "ﾃｷｽﾄ";
inline constexpr char kModeTextHint[] = "ﾃｷｽﾄﾓｰﾄﾞにします。";
inline constexpr char kModeBinary[] = "ﾊﾞｲﾅﾘ-";
inline constexpr char kModeBinaryHint[] = "ﾊﾞｲﾅﾘ-ﾓｰﾄﾞにします。";
inline constexpr char kDsr[] = "DSR";
inline constexpr char kDsrHint[] = "DSR信号線の状態";
inline constexpr char kCts[] = "CTS";
inline constexpr char kCtsHint[] = "CTS信号線の状態";
inline constexpr char kDtr[] = "DTR";
inline constexpr char kDtrHint[] = "DTR信号線の状態";

// Console
inline constexpr char kScreenHint[] = "ｺﾏﾝﾄﾞやﾚｼｰﾌﾞﾚｽﾎﾟﾝｽを表示します。ｺﾋﾟｰや印刷ができます。";
inline constexpr char kScreenModeGroup[] = " ｽｸﾘｰﾝﾓｰﾄﾞ  ";
inline constexpr char kScreenModeText[] = "Text";
inline constexpr char kScreenModeHex[] = "Hex";
inline constexpr char kScreenModeHint[] = "ｽｸﾘｰﾝをText表示かHexｺｰﾄﾞ表示にします。";
inline constexpr char kLineCount[] = "ﾗｲﾝ数";
inline constexpr char kDataCount[] = "ﾃﾞｰﾀ数";
inline constexpr char kInputHint[] = "ﾃﾞｰﾀ入力ﾗｲﾝ：　発行するｺﾏﾝﾄﾞを入力、表示します。";
inline constexpr char kInitialInput[] = "@DT0APPPPPPPPPP";
inline constexpr char kSendButton[] = " 送信 / F9";
inline constexpr char kClearInputButton[] = "　ﾃﾞｰﾀ入力ﾗｲﾝ消去　F8/Shift F8";
inline constexpr char kClearInputHint[] = "ﾃﾞｰﾀ入力ﾗｲﾝを消去します｡全消去はShift+F8ｷｰ";
inline constexpr char kClearScreenButton[] = " ｽｸﾘｰﾝ消去 / F7  ";
inline constexpr char kClearScreenHint[] = "ｽｸﾘｰﾝを消去します。";
inline constexpr char kPanelSwitchButton[] = "ﾊﾟﾈﾙ切換 / F5";
inline constexpr char kPanelSwitchHint[] = "ｺﾏﾝﾄﾞﾊﾟﾈﾙを表示する事ができます｡";
inline constexpr char kScreenEndButton[] = "ｽｸﾘｰﾝｴﾝﾄﾞ";
inline constexpr char kScreenEndHint[] = "ｷｬﾚｯﾄをｽｸﾘｰﾝの最後に移動します。";
inline constexpr char kCodeDisplayButton[] = "ｺｰﾄﾞ表示";
inline constexpr char kCodeDisplayHint[] =
    "ﾎﾞﾀﾝを押している間、ｽｸﾘｰﾝに表示されているｷｬﾗｸﾀｰをｺｰﾄﾞ表示します。";
inline constexpr char kCodeSendButton[] = "ｺｰﾄﾞ送信";
inline constexpr char kCodeSendHint[] = "ﾊﾞｲﾅﾘｰｺｰﾄﾞを送信することができます。";
inline constexpr char kExtendedSwitch[] = "拡張機能";
inline constexpr char kExtendedHint[] = "拡張機能画面を表示します。";
inline constexpr char kExtendedOpen[] = "開く";
inline constexpr char kExtendedClose[] = "閉じる";
inline constexpr char kMenuSend[] = "送信";
inline constexpr char kMenuClearInput[] = "ｲﾝﾌﾟｯﾄﾗｲﾝ消去";
inline constexpr char kMenuClearInputAll[] = "ｲﾝﾌﾟｯﾄﾗｲﾝ全消去";
inline constexpr char kMenuClearScreen[] = "ｽｸﾘｰﾝ消去";
inline constexpr char kMenuSelectAll[] = "ｽｸﾘｰﾝの文字を全て選択";
inline constexpr char kMenuCopy[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ";
inline constexpr char kMenuFont[] = "ﾌｫﾝﾄ設定";
inline constexpr char kMenuScreenColor[] = "ｽｸﾘｰﾝｶﾗｰ";
inline constexpr char kMenuPanelSwitch[] = "ﾊﾟﾈﾙ切換";
inline constexpr char kFontApply[] = "Apply";
inline constexpr char kConsoleFontFamily[] = "ＭＳ Ｐゴシック";
inline constexpr char kConsoleFontFallback[] = "IPAPGothic";

// TCP/IP link
inline constexpr char kIpDialogCaption[] = " TCP/IP ｱﾄﾞﾚｽ設定 ";
inline constexpr char kIpAddressLabel[] = "ﾘﾓｰﾄIPｱﾄﾞﾚｽ";
inline constexpr char kIpAddressHint[] =
    "IPｱﾄﾞﾚｽを入力します。使用ｱﾄﾞﾚｽはﾈｯﾄﾜｰｸ管理者に相談してください｡";
inline constexpr char kIpAddressExample[] = "( 例 : 192.168.0.10 )";
inline constexpr char kIpPortLabel[] = "ﾎﾟｰﾄﾅﾝﾊﾞｰ （固定）";
inline constexpr char kIpOk[] = "OK";
inline constexpr char kIpCancel[] = "ｷｬﾝｾﾙ";
// Label of the TCP/IP dialog's save button. Its saver also reports failure through
// settingsSaveFailure.
inline constexpr char kIpSave[] = "設定値保存";
inline constexpr char kIpSaveHint[] = "設定値を保存します。次回立上げ時に採用されます。";
inline constexpr char kNoticeJustMoment[] = " Just moment ";
inline constexpr char kNoticeTryConnect[] = " Try connect now ";
// This line and the next fill the notice that networkFailure shows before the program ends.
inline constexpr char kNoticeNetworkError[] = " ﾈｯﾄﾜｰｸｴﾗｰが発生しました!! ";
inline constexpr char kNoticeAppEnds[] = " ｱﾌﾟﾘｹｰｼｮﾝを終了します｡ ";

// Pages
inline constexpr char kPageControl[] = " ｺﾝﾄﾛｰﾙ&&ﾃｽﾄ   ";
inline constexpr char kPageSamples[] = " ｻﾝﾌﾟﾙ  ";
inline constexpr char kPageAirMonitor[] = " ｴｱｰﾓﾆﾀ  ";
inline constexpr char kPageMessageBoard[] = " 電光掲示板 ";
inline constexpr char kPageTransfer[] = " Jpeg画像/ﾌｧｲﾙ送信 ";
inline constexpr char kPageDesignKit[] = " ｱﾌﾟﾘｹｰｼｮﾝﾃﾞｻﾞｲﾝｷｯﾄ ";
inline constexpr char kPageFrequencyDomain[] = "    周波数領域測定    ";
inline constexpr char kPageTimeDomain[] = "    時間領域測定    ";
// Shown with a beep when a receive-only model enters the message board or transfer page.
inline constexpr char kReceiveOnlyModel[] = "受信専用ﾓﾃﾞﾙなので送信できません。";

// Command line
inline constexpr char kOptionsDescription[] =
    "Evaluates a QX-7 radio modem module over a serial line.";
// Description of the hand-made --help option, which replaces addHelpOption.
inline constexpr char kOptionHelp[] = "Shows these options.";
inline constexpr char kOptionPort[] =
    "Serial port for this run (a device path or COMn); the settings file is not changed.";
inline constexpr char kOptionBaud[] = "Baud rate for this run, in bit/s.";
inline constexpr char kOptionModel[] =
    "Model to choose, by its name or its position in the list (1 is the first).";
inline constexpr char kOptionSettings[] = "Settings file to use instead of the usual one.";
// %1 is the --baud value as typed. The limit stated in the text matches kHighestBaudRate.
inline constexpr char kBadBaud[] = "--baud needs a rate in bit/s from 1 to 4000000, not \"%1\".";
inline constexpr char kEmptyPort[] = "--port needs a port name or a device path.";
// %1 is the path as typed, not the absolute path that was checked.
inline constexpr char kMissingSettings[] = "The settings file \"%1\" does not exist.";
inline constexpr char kUnknownModel[] = "There is no model \"%1\". The models are:";
// %1 is the first positional argument; any later ones are not named.
inline constexpr char kUnexpectedArgument[] = "Unexpected argument \"%1\".";
// %1 is the program's file name. mistake() appends this line under every command-line error.
inline constexpr char kSeeHelp[] = "Try \"%1 --help\".";

// Traffic log
inline constexpr char kMenuTrafficLog[] = "ﾛｸﾞ保存...";
inline constexpr char kTrafficLogCaption[] = "ﾛｸﾞ保存";
inline constexpr char kTrafficLogFile[] = "ﾌｧｲﾙ";
inline constexpr char kTrafficLogBrowse[] = "...";
inline constexpr char kTrafficLogFormat[] = "形式";
// The doubled backslashes put a literal \r, \n and \xHH into the label.
inline constexpr char kTrafficLogEscaped[] = "ﾃｷｽﾄ (制御ｺｰﾄﾞは \\r \\n \\xHH)";
inline constexpr char kTrafficLogHex[] = "16進";
inline constexpr char kTrafficLogCsv[] = "CSV (時刻, 方向, ﾃｷｽﾄ, 16進)";
// File dialog filter: ";;" separates the two entries, and each entry's patterns sit in its
// parentheses.
inline constexpr char kTrafficLogFilter[] = "ﾛｸﾞ (*.log *.txt *.csv);;全てのﾌｧｲﾙ (*)";
inline constexpr char kTrafficLogLamp[] = "LOG";
// The two placeholders go on separate lines below the heading.
inline constexpr char kTrafficLogCannotOpen[] = "ﾛｸﾞﾌｧｲﾙを開く事が出来ません。\n%1\n%2";
// Uses the same layout as kTrafficLogCannotOpen: a heading, then two lines for the placeholders.
inline constexpr char kTrafficLogStopped[] =
    "ﾛｸﾞﾌｧｲﾙに書き込めないため、ﾛｸﾞ保存を停止しました。\n%1\n%2";
inline constexpr char kMenuShowTime[] = "時刻表示";

} // namespace qx7::mainwindowtexts
