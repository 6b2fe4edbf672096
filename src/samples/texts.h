#pragma once

// Every user-visible text of the sample pages, in one place.
// The source is UTF-8; build a QString with QString::fromUtf8.

namespace qx7::texts::samples {

// Message board
inline constexpr char kReceiveDisplayHint[] = "受信ﾃﾞｰﾀを表示します｡";
inline constexpr char kTransmitDisplayHint[] = "送信ﾃﾞｰﾀを表示します｡";
inline constexpr char kSampleLine1[] =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9----";
inline constexpr char kSampleLine2[] = "Demonstration software program by Korvane, INC. ...     ";
inline constexpr char kInputLineHint[] = "送信するﾃﾞｰﾀです。ﾕｰｻﾞｰﾃﾞｰﾀを入力する事もできます。";
inline constexpr char kSampleButton1[] = "1";
inline constexpr char kSampleButton2[] = "2";
inline constexpr char kSampleButtonHint[] = "送信用ﾃﾞｰﾀｻﾝﾌﾟﾙです。";
inline constexpr char kSendButton[] = "    　送信 / F9";
inline constexpr char kSendButtonHint[] = "ﾃﾞｰﾀ送信ﾎﾞﾀﾝ";
inline constexpr char kSpeedHint[] = "表示ｽﾋﾟｰﾄﾞを設定します。範囲は0..50までです。";
inline constexpr char kColourHint[] = "送信ﾃﾞｰﾀの色を設定します｡";
inline constexpr char kClearReceiveButton[] = "　　消去 / F6";
inline constexpr char kClearTransmitButton[] = "　　消去 / F7";
inline constexpr char kClearInputButton[] = "　　ｲﾝﾌﾟｯﾄﾗｲﾝ消去 / F8";
inline constexpr char kClearInputHint[] = "ｲﾝﾌﾟｯﾄﾗｲﾝを消去します｡";
inline constexpr char kRxIndicator[] = " Rx ";
inline constexpr char kRxIndicatorHint[] = "Receiving indicator";
inline constexpr char kTxIndicator[] = " Tx ";
inline constexpr char kTxIndicatorHint[] = "Transmitting indicator";
inline constexpr char kReceiveDisplayLabel[] = "受信ﾃﾞｰﾀ表示";
inline constexpr char kTransmitDisplayLabel[] = "送信ﾃﾞｰﾀ表示";
inline constexpr char kColourLabel[] = "送信文字色";
inline constexpr char kSpeedLabel[] = "表示ｽﾋﾟｰﾄﾞ";
inline constexpr char kTemplateLabel[] = "ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ";
inline constexpr char kMenuClearReceive[] = "受信ﾃﾞｨｽﾌﾟﾚｲ消去";
inline constexpr char kMenuClearTransmit[] = "送信ﾃﾞｨｽﾌﾟﾚｲ消去";
inline constexpr char kMenuClearInput[] = "ｲﾝﾌﾟｯﾄﾗｲﾝ消去";
inline constexpr char kMenuSend[] = "送信";

// Application design kit
inline constexpr char kBoard1Caption[] = "  ﾄﾚｰﾆﾝｸﾞﾎﾞｰﾄﾞ 1 ";
inline constexpr char kBoard2Caption[] = "  ﾄﾚｰﾆﾝｸﾞﾎﾞｰﾄﾞ 2　";
inline constexpr char kTx1[] = " Tx 1";
inline constexpr char kTx2[] = " Tx 2";
inline constexpr char kTxHint[] = "データを送信します。";
inline constexpr char kOutputsLabel[] = "送信ﾃﾞｰﾀ";
inline constexpr char kInputsLabel[] = "受信ﾃﾞｰﾀ";
inline constexpr char kRxLed[] = "Rx";
inline constexpr char kRa0[] = " RA0 ";
inline constexpr char kRa1[] = " RA1 ";
inline constexpr char kMeterUnit[] = "mV";
inline constexpr char kPollingTime[] = "ﾎﾟｰﾘﾝｸﾞ時間";
inline constexpr char kTimeout[] = "ﾀｲﾑｱｳﾄ";
inline constexpr char kMilliseconds[] = " mS";
inline constexpr char kLinkInitialise[] = "ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化";
inline constexpr char kLinkInitialiseHint[] = "ﾘﾝｸ関連のﾊﾟﾗﾒｰﾀを初期化します｡";

} // namespace qx7::texts::samples
