#pragma once

// Texts of the link core that reach the user: status bar, console lines, messages.
namespace qx7::linktexts {

inline constexpr char kResponsePrefix[] = "Response > ";
inline constexpr char kValuePrefix[] = "Value > ";

inline constexpr char kCannotTransmit[] = ">Can not transmit the data.";
inline constexpr char kPumpFatal[] = "受信中にｴﾗｰが発生しました。ﾌﾟﾛｸﾞﾗﾑを終了します。";
inline constexpr char kDsrLost[] = "DSR信号エラーです。接続を確認して下さい。";

inline constexpr char kFramingError[] = "ﾌﾚｰﾐﾝｸﾞｴﾗｰが発生しました。";
inline constexpr char kParityError[] = "ﾊﾟﾘﾃｨｴﾗｰが発生しました。";
inline constexpr char kOverrunError[] = "ｵｰﾊﾞｰﾗﾝｴﾗｰが発生しました。";
inline constexpr char kBreakDetected[] = "ﾊｰﾄﾞｳｪｱがﾌﾞﾚｰｸ状態を検知しました。";
inline constexpr char kIoError[] = "I/O ｴﾗｰが発生しました。";
inline constexpr char kModeUnsupported[] = "要求したﾓｰﾄﾞはｻﾎﾟｰﾄしていません。";
inline constexpr char kInputOverflow[] = "入力ﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。";
inline constexpr char kOutputFull[] = "出力ﾊﾞｯﾌｧが一杯です。";

// Port parameters as the status bar and the port lists show them.
inline constexpr char kPortStatusPort[] = "Port: ";
inline constexpr char kPortStatusRate[] = " / Rate: ";
inline constexpr char kPortStatusBps[] = " bps";
inline constexpr char kComCustomBaud[] = "Custom";

// Lines the device server's control connection adds to the console.
inline constexpr char kXPortConnected[] = "XPortが接続されました";
inline constexpr char kXPortReceived[] = "XPortからデータを受信しました";
inline constexpr char kXPortDisconnected[] = "XPort切断されました";

// The link went away while open; the port has been closed.
inline constexpr char kPortLost[] = "ﾎﾟｰﾄ %1 との接続が切れました。接続を確認して下さい。";
inline constexpr char kPinNotSet[] =
    "XPortの制御ﾋﾟﾝを設定できませんでした。XPortとの接続が切れています。";
inline constexpr char kWriteTimedOut[] =
    "書き込みﾀｲﾑｱｳﾄが発生しました。送信待ちのｺﾏﾝﾄﾞを破棄しました。";

} // namespace qx7::linktexts
