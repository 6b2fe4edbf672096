/*
 * Holds the sample pages' captions, tooltips, menu entries and status messages as UTF-8 char
 * arrays, grouped by page; the message board page turns each into a QString through uiText.
 * Captions mix half-width katakana with full-width spaces, and the status messages carry %1, %2
 * and %3 placeholders for numbers and names.
 */
#pragma once

// Every user-visible text of the sample pages, in one place.
// The source is UTF-8; build a QString with QString::fromUtf8.

namespace qx7::samplestexts {

// Message board
inline constexpr char kReceiveDisplayHint[] = "受信ﾃﾞｰﾀを表示します｡";
inline constexpr char kTransmitDisplayHint[] = "送信ﾃﾞｰﾀを表示します｡";
// Template 1, put in the input line by the first sample button.
inline constexpr char kSampleLine1[] =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9----";
// Template 2, and also the text the input line starts with.
inline constexpr char kSampleLine2[] = "Demonstration software program by Korvane, INC. ...     ";
inline constexpr char kInputLineHint[] = "送信するﾃﾞｰﾀです。ﾕｰｻﾞｰﾃﾞｰﾀを入力する事もできます。";
inline constexpr char kSampleButton1[] = "1";
inline constexpr char kSampleButton2[] = "2";
inline constexpr char kSampleButtonHint[] = "送信用ﾃﾞｰﾀｻﾝﾌﾟﾙです。";
// The "/ F9" matches the F9 shortcut the page gives its send menu entry.
inline constexpr char kSendButton[] = "    　送信 / F9";
inline constexpr char kSendButtonHint[] = "ﾃﾞｰﾀ送信ﾎﾞﾀﾝ";
inline constexpr char kSpeedHint[] = "表示ｽﾋﾟｰﾄﾞを設定します。範囲は0..50までです。";
inline constexpr char kColourHint[] = "送信ﾃﾞｰﾀの色を設定します｡";
// "/ F6", "/ F7" and "/ F8" here name the shortcuts of the clear-receive, clear-transmit and
// clear-input menu entries.
inline constexpr char kClearReceiveButton[] = "　　消去 / F6";
inline constexpr char kClearTransmitButton[] = "　　消去 / F7";
inline constexpr char kClearInputButton[] = "　　ｲﾝﾌﾟｯﾄﾗｲﾝ消去 / F8";
inline constexpr char kClearInputHint[] = "ｲﾝﾌﾟｯﾄﾗｲﾝを消去します｡";
// The spaces pad the lamp labels on both sides.
inline constexpr char kRxIndicator[] = " Rx ";
inline constexpr char kRxIndicatorHint[] = "Receiving indicator";
inline constexpr char kTxIndicator[] = " Tx ";
inline constexpr char kTxIndicatorHint[] = "Transmitting indicator";
inline constexpr char kReceiveDisplayLabel[] = "受信ﾃﾞｰﾀ表示";
inline constexpr char kTransmitDisplayLabel[] = "送信ﾃﾞｰﾀ表示";
inline constexpr char kColourLabel[] = "送信文字色";
inline constexpr char kSpeedLabel[] = "表示ｽﾋﾟｰﾄﾞ";
inline constexpr char kTemplateLabel[] = "ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ";
// Menu captions carry no key; the page sets the shortcut on each action.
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

// Picture and file transfer
inline constexpr char kJpegButton[] = "Jpeg";
inline constexpr char kJpegButtonHint[] =
    "JPEG画像ﾌｧｲﾙを開きます｡ﾌｧｲﾙｻｲｽﾞは最大50kbyteとして下さい｡";
inline constexpr char kFileButton[] = "File";
inline constexpr char kFileButtonHint[] = "ﾌｧｲﾙを開きます。ﾌｧｲﾙｻｲｽﾞは最大50kbyteとして下さい｡";
inline constexpr char kTransferSendButton[] = " 送信 / F9";
inline constexpr char kTransferSendHint[] = "ﾃﾞｰﾀ送信ﾎﾞﾀﾝです。";
inline constexpr char kClearSendButton[] = "ﾊﾞｯﾌｧ消去 / F8";
inline constexpr char kClearReceiveBufferButton[] = "ﾊﾞｯﾌｧ消去 / F7";
// Caption of the ACK lamp, which is switched on and off as the engine reports an acknowledgement
// received or cleared.
inline constexpr char kAckLed[] = "ACK";
inline constexpr char kAckLedHint[] = "ACK信号を受信した時に点灯します。";
inline constexpr char kScreenMode[] = " ｽｸﾘｰﾝﾓｰﾄﾞ ";
inline constexpr char kScreenHex[] = "Hex";
inline constexpr char kScreenText[] = "Text";
inline constexpr char kScreenModeHint[] = "ｽｸﾘｰﾝをText表示かHexｺｰﾄﾞ表示にします。";
inline constexpr char kFileSize[] = "ﾌｧｲﾙｻｲｽﾞ";
inline constexpr char kSendSizeHint[] = "送信するﾌｧｲﾙｻｲｽﾞをﾊﾞｲﾄ単位で表示します。";
inline constexpr char kReceiveSizeHint[] = "受信したﾌｧｲﾙｻｲｽﾞをﾊﾞｲﾄ単位で表示します。";
inline constexpr char kSendPictureGroup[] = "送信JPEG画像";
inline constexpr char kSendPictureHint[] = "送信するJPEG画像を表示します。";
inline constexpr char kReceivePictureGroup[] = "受信JPEG画像 ";
inline constexpr char kReceivePictureHint[] = "受信したJPEG画像を表示します。";
inline constexpr char kSampleSelect[] = "選択";
inline constexpr char kSamplePictureHint1[] = "送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ = 2.834KByte";
inline constexpr char kSamplePictureHint2[] = "送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ = 5.756KByte";
inline constexpr char kSamplePictureHint3[] = "送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ= 8.3KByte";
inline constexpr char kTransferTxHint[] = "ﾃﾞｰﾀを送信中に点滅します。";
inline constexpr char kTransferRxHint[] = "ﾃﾞｰﾀを受信中に点滅します。";
inline constexpr char kSendScreenHint[] = "送信ｽｸﾘｰﾝ：　ﾃﾞｰﾀ内容を表示します。";
inline constexpr char kReceiveScreenHint[] = "受信ｽｸﾘｰﾝ：　ﾃﾞｰﾀ内容を表示します。";
inline constexpr char kSizeNote[] = "注意：　ﾌｧｲﾙｻｲｽﾞ最大20kByte";
inline constexpr char kMenuClearReceiveBuffer[] = "受信ﾊﾞｯﾌｧ消去";
inline constexpr char kMenuClearSendBuffer[] = "送信ﾊﾞｯﾌｧ消去";
inline constexpr char kFileTooLarge[] =
    "ﾌｧｲﾙｻｲｽﾞが大き過ぎるため開けません。20KB以下として下さい。";
inline constexpr char kNotAJpeg[] = "失敗しました!!  JPEGﾌｧｲﾙではありません";
// Each filter is a caption followed by its patterns in parentheses, the form Qt file dialogs
// accept; the JPEG one lists both letter cases.
inline constexpr char kJpegFilter[] = "Jpeg files (*.jpg) (*.jpg *.JPG *.jpeg *.JPEG)";
inline constexpr char kTextFilter[] = "Text files(*.txt) (*.txt)";
// Progress and outcome of a transfer, on the page itself (the failure also in a message box).
inline constexpr char kSendingPacket[] = "ﾊﾟｹｯﾄ送信中: %1 / %2";
// %1 of %2 as in the sending line, with %3 the attempt count.
inline constexpr char kResendingPacket[] = "ﾊﾟｹｯﾄ再送信中: %1 / %2 (%3回目)";
// %1 is a packet count and %2 a byte count.
inline constexpr char kTransferDone[] = "送信完了: %1 ﾊﾟｹｯﾄ、%2 ﾊﾞｲﾄ";
// %1 / %2 name the packet whose ACK never came.
inline constexpr char kTransferFailed[] =
    "送信を中止しました。ﾊﾟｹｯﾄ %1 / %2 のACKを受信できませんでした。";
// Has no placeholders, unlike the other outcome lines.
inline constexpr char kTransferAbandoned[] = "送信を中断しました。";
/// The transfer as the window names it when another feature ends it.
inline constexpr char kTransferOperation[] = "画像/ﾌｧｲﾙ転送";
// %1 / %2 count the packets received against the total.
inline constexpr char kReceivingPacket[] = "ﾊﾟｹｯﾄ受信中: %1 / %2";
// %1 / %2 name the packet that has not arrived.
inline constexpr char kReceptionAbandoned[] =
    "受信を中止しました。ﾊﾟｹｯﾄ %1 / %2 が届いていません。";
// %1 is a byte count and %2 where the file was saved; the two lines below keep that order.
inline constexpr char kReceivedFile[] = "%1 ﾊﾞｲﾄを %2 に保存しました。";
inline constexpr char kReceivedNotWritten[] = "%1 ﾊﾞｲﾄ受信しました。%2 に保存できませんでした。";
inline constexpr char kReceivedNotAPicture[] =
    "%1 ﾊﾞｲﾄを %2 に保存しました。JPEG画像として表示できません。";

} // namespace qx7::samplestexts
