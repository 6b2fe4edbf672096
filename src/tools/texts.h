/*
 * Holds every user-visible text of the route and command tools as UTF-8 char arrays, grouped by
 * the screen that shows them. Single texts are plain arrays. Each help memo is an array of lines
 * that ToolsPageSet joins with newlines. kSettingsRowHeaders gives the labels of the settings
 * grid's parameter rows, which SettingsPage reads in array order.
 */
#pragma once

// Every user-visible text of the route and command tools, in one place.
// The source is UTF-8; build a QString with QString::fromUtf8.

namespace qx7::toolstexts {

// Route panel
inline constexpr char kRoutePanelTitle[] = "Route setting";
// Text outside ASCII takes several bytes per character in UTF-8, so sizeof and strlen on these
// arrays count bytes, not characters.
inline constexpr char kRoutePanelInnerTitle[] = "ﾙｰﾄ設定ﾊﾟﾈﾙ";
inline constexpr char kSourceLabel[] = "発信局";
inline constexpr char kDestinationLabel[] = "目的局";
// Describes the click on the source box, which RoutePanel reports through sourceReReadRequested.
inline constexpr char kSourceHint[] = "発信局の機器番号です。ｸﾘｯｸすると再読込されます。";
inline constexpr char kRelayHint[] =
    "中継局の機器番号を入力します。ｸﾘｯｸすると設定画面が表示されます。";
inline constexpr char kDestinationHint[] =
    "目的局の機器番号を入力します。ｸﾘｯｸすると設定画面が表示されます。";
inline constexpr char kRouteInfoLabel[] = "ﾙｰﾄ情報";
// Full-width colon and space inside a UTF-8 literal; each is one character but several bytes.
inline constexpr char kRouteInfoHint[] =
    "ﾙｰﾄ情報：　ここに表示されている文字列がﾙｰﾄ情報になります。";
inline constexpr char kRelayCountHint[] = "ﾘﾚｰｽﾃｰｼｮﾝ数です。";

// Hex number input panel
inline constexpr char kKeyFormTitle[] = "HEX number input panel";
inline constexpr char kHexLabel[] = "Hex";
inline constexpr char kDecimalLabel[] = "Decimal";
inline constexpr char kModeLabel[] = "Mode";
inline constexpr char kClear[] = "Clear";
inline constexpr char kOk[] = "OK";
inline constexpr char kCancel[] = "Cancel";

// Route-information group of the terminal page
inline constexpr char kRouteGroupCaption[] = " ﾙｰﾄ情報  ";
// A single line with no line break, used as a tooltip-style hint.
inline constexpr char kRouteGroupHint[] = "ｲﾝﾌﾟｯﾄﾗｲﾝのｺﾏﾝﾄﾞあるいはﾙｰﾄﾚｼﾞｽﾀにﾙｰﾄ情報を設定します。";
inline constexpr char kRouteSet[] = "ｾｯﾄ";
inline constexpr char kRouteSetHint[] = "作成したﾙｰﾄ情報をﾙｰﾄﾚｼﾞｽﾀに設定します｡";
inline constexpr char kRouteDisable[] = "無効";
inline constexpr char kRouteDisableHint[] = "ﾙｰﾄﾚｼﾞｽﾀを無効にします。";
inline constexpr char kRouteAppend[] = "付加";
inline constexpr char kRouteAppendHint[] = "作成したﾙｰﾄ情報をｲﾝﾌﾟｯﾄﾗｲﾝのｺﾏﾝﾄﾞに付加します。";
inline constexpr char kRouteConfirm[] = "確認";
// The parentheses here are full-width characters, not ASCII.
inline constexpr char kRouteConfirmHint[] = "ﾙｰﾄ情報を確認します。（ﾙｰﾄﾚｼﾞｽﾀ、ﾃﾞｽﾃｨﾈｰｼｮﾝID）";

// Command panel
inline constexpr char kCommandPanelTitle[] = "Command panel";
// Leading spaces are part of the caption and show as padding.
inline constexpr char kCompoundCaption[] = " 複合ｺﾏﾝﾄﾞ";
inline constexpr char kTestDataOff[] = "ﾃｽﾄﾃﾞｰﾀ送信";
inline constexpr char kTestDataOn[] = "ﾃｽﾄﾃﾞｰﾀ停止";
inline constexpr char kTestDataHint[] = "連続ﾃｽﾄﾃﾞｰﾀを出力します。";
inline constexpr char kLinkInit[] = "ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化";
inline constexpr char kLinkInitHint[] = "ﾘﾝｸ関連のﾊﾟﾗﾒｰﾀを初期化します｡";
inline constexpr char kLinkRead[] = "ﾘﾝｸﾊﾟﾗﾒｰﾀ";
inline constexpr char kLinkReadHint[] = "ﾘﾝｸ関連のﾊﾟﾗﾒｰﾀ値を取得します。";
// Two separate lines, shaped for a message that takes two lines.
inline constexpr char kInitialiseLine1[] = "QX-7を初期化します";
inline constexpr char kInitialiseLine2[] = "本当に宜しいですか？";

// Tools page set
inline constexpr char kPageArrival[] = " ﾊﾟｹｯﾄ到達率ﾃｽﾄ ";
/// The test series as the window names it when another feature ends it.
inline constexpr char kArrivalOperation[] = "ﾊﾟｹｯﾄ到達率ﾃｽﾄ";
// Tab captions keep their padding spaces; ToolsPageSet trims them only for the help memo's
// accessible name.
inline constexpr char kPageSettings[] = " 設定値取得 ";
inline constexpr char kPageChannel[] = "ﾁｬﾝﾈﾙ変更 ";
inline constexpr char kPageOther[] = " その他ｺﾏﾝﾄﾞ ";

// Each entry becomes one line of the memo. Adjacent literals inside one entry join at compile
// time, so a long line can span two source lines without a break. The empty entries give blank
// lines, and the last one leaves the memo ending in a newline.
inline constexpr const char *kHelpArrival[] = {
    "＊パケット到達率テストについて",
    "QX-7の＠CPコマンドを使用してパケットの到達率を測定します。",
    "送信データはそのまま送り返されます。到達率は単向分の計算です。",
    "ルート情報はルート設定パネルの内容が自動的に付加され伝送を開始します。",
    "",
    "＊パケット到達率テストの方法（測定前にルート情報を設定して下さい｡）",
    "１、’送信文字設定’ボタンで送信文字列をセットして下さい",
    "２、’インターバル取得’ボタンで中継に要する時間を測定すると’インターバル’に凡その時間がセッ"
    "トされます。（測定時間＋５００ｍｓ）",
    "３、’パケット数設定’ボタンで送信パケット数をセットして下さい｡",
    "４、’スタート’ボタンを押して測定を開始して下さい｡",
    "",
    "※インターバルはキャリアセンスで送れない場合は増やす方向で調整して下さい｡",
    "※(2)のボタンを押した後、データが戻ってこない場合はルートをチェックして下さい｡この時のタイム"
    "アウトは１５秒です。",
    "※中継局数や送信文字が少ない場合はインターバル時間を測定値に近づけることで、測定時間を短くす"
    "ることができます。",
    "",
};

// Same layout as kHelpArrival. The last entry is not empty, so this memo has no trailing newline.
inline constexpr const char *kHelpSettings[] = {
    "＊設定値取得について",
    "QX-7内部設定値を取得表示します。",
    "ルート情報はルート設定パネルの内容が自動的に付加されます。",
    "取得値はセルをクリックするとコントロールウィンドウ及びカーソルのヒントに表示されます。",
    "QX-7の内部形式で表示されるので注意して下さい｡",
    "例えば、CTコマンドの'ON'、'OF'は01あるいは00と表示されます。",
    "",
    "＊取得方法（取得前に必ずルート情報を設定して下さい｡）",
    "",
    "１、発信局の設定値取得",
    "’発信局’ボタンを押して下さい。データ入力ラインにコマンドが表示され、自動的に設定値が取得さ"
    "れます｡",
    "",
    "２、目的局の設定値取得",
    "’目的局’ボタンを押して下さい。データ入力ラインにコマンドが表示され、自動的に設定値が取得さ"
    "れます｡",
};

// Same layout as kHelpArrival. Blank entries separate the paragraphs.
inline constexpr const char *kHelpChannel[] = {
    "＊無線局チャンネル変更について",
    "目的局を指定して周波数チャンネルを変更する事ができます。",
    "変更方法として全局のチャンネルを一括変更する方法と、目的局のチャンネルを個別変更する方法があ"
    "ります。",
    "変更前には必ず電波状況を確認して慎重に行なって下さい｡",
    "",
    "１、全局チャンネル変更ボタンでは発信局を含めて中継局、目的局を一度に変更します。",
    "２、目的局チャンネル変更ボタンでは目的局だけを変更します。遠隔にある局から変更して下さい｡",
    "",
    "＊チャンネル変更方法",
    "１、’ルートテスト’ボタンを押して電波状況を確認して下さい｡このボタンを押すと255バイトデータ"
    "が送られ、目的局から送り返されてきます｡",
    "データが正常に戻って来るとチャンネル変更ボタンが８秒間だけ有効になります。",
    "",
    "２、データが正常に戻って来た事を示します｡",
    "",
    "３、’全局’チャンネル変更ボタンか’目的局’チャンネル変更ボタンを押して下さい｡",
};

// Same layout as kHelpArrival. The memo ends on its last text line, with no trailing blank.
inline constexpr const char *kHelpOther[] = {
    "＊その他便利なコマンドについて",
    "",
    "使用に当たってはルート設定パネルでルート情報を設定して下さい｡",
    "",
    "１、’目的局テストデータ発行’ボタンを押すと目的局から’発信時間’で指定した時間だけ試験デー"
    "タを発行する事ができます。",
    "この機能は、@CTコマンドを使用しています。",
    "試験中は停止する事ができませんので長時間指定する場合は注意して下さい｡",
    "",
    "２、’目的局リセット’ボタンを押すと、目的局をリセットする事ができます。",
    "この機能は、中継機能による@SRコマンドを使用しています。",
    "リセットとは、電源投入時の状態です。EEPROMに固定された内容で起動します。",
};

// Packet arrival-rate test page
inline constexpr char kStep1[] = "(1) 送信文字設定";
// Hint of the step (1) button.
inline constexpr char kStep1Hint[] = "測定のための送信文字とｻｲｽﾞを設定します｡";
inline constexpr char kStep2[] = "(2) ｲﾝﾀｰﾊﾞﾙ取得";
// Two literals split over lines still form one string.
inline constexpr char kStep2Hint[] =
    "ｲﾝﾀｰﾊﾞﾙは目的局までのﾃﾞｰﾀ往復時間に500msの時間を加えたものです。";
// Two prefixes, one ASCII and one in Japanese; which one a hint uses is up to its caller.
inline constexpr char kStep2RouteHint[] = "Route : ";
inline constexpr char kStep2DataHint[] = "ﾙｰﾄ: ";
inline constexpr char kIntervalLabel[] = "ｲﾝﾀｰﾊﾞﾙ";
// One string built from two adjacent literals; the split has no effect at run time.
inline constexpr char kIntervalHint[] =
    "このｲﾝﾀｰﾊﾞﾙが到達率測定に使用されます。ｲﾝﾀｰﾊﾞﾙは目的局までのﾃﾞｰﾀ往復時間に500msを加えたも"
    "のです。";
inline constexpr char kMilliseconds[] = "ms";
inline constexpr char kRoundTripLabel[] = "測定値";
inline constexpr char kRoundTripHint[] = "実際に掛かったﾃﾞｰﾀの往復時間です。";
inline constexpr char kArrivalReset[] = "ﾘｾｯﾄ";
inline constexpr char kArrivalResetHint[] = "ｲﾝﾀｰﾊﾞﾙが取得出来ない場合にﾘｾｯﾄして下さい｡";
inline constexpr char kTransmitGroup[] = " 送信部 ";
inline constexpr char kSentLabel[] = "現在送信数";
inline constexpr char kSentHint[] = "現在までの送信ﾊﾟｹｯﾄ数を表示します｡";
inline constexpr char kPacketCountLabel[] = "(3) ﾊﾟｹｯﾄ数設定";
inline constexpr char kPacketCountHint[] = "測定ﾊﾟｹｯﾄ数を設定して下さい｡";
// Two captions of the same step (4), one per state.
inline constexpr char kStartOff[] = "(4) ｽﾀｰﾄ";
inline constexpr char kStartOn[] = "(4) ｽﾄｯﾌﾟ";
inline constexpr char kStartHint[] = "ﾊﾟｹｯﾄ到達率の測定を開始します｡";
inline constexpr char kReceiveGroup[] = " 受信部  ";
inline constexpr char kReceiveNote[] = "（単向通信分）";
inline constexpr char kReceivedLabel[] = " 受信ﾊﾟｹｯﾄ数";
inline constexpr char kReceivedHint[] = "現在までに受信したﾊﾟｹｯﾄ数を表示します｡";
// The leading spaces are ideographic and ASCII spaces mixed, and they are part of the label.
inline constexpr char kRateLabel[] = "　　　 到達率 (%)";
inline constexpr char kRateHint[] = "ﾊﾟｹｯﾄ到達率を表示します。単向通信分に換算した値です。";
inline constexpr char kPacketDataSelected[] = ">ﾊﾟｹｯﾄﾃﾞｰﾀが選択されました";
// A full sentence with no placeholder, shown as is.
inline constexpr char kCannotTest[] = "ﾃｽﾄできません。ﾙｰﾄ情報をﾁｪｯｸして下さい｡";

// Channel change page
inline constexpr char kNewChannelGroup[] = " 変更後のﾁｬﾝﾈﾙ";
inline constexpr char kNewChannelHint[] = "変更後のﾁｬﾝﾈﾙを指定します。";
// The trailing period is part of the label.
inline constexpr char kChannelHexLabel[] = "Hex.";
inline constexpr char kChannelHexHint[] = "16進表示";
inline constexpr char kChannelDecimalLabel[] = "Decimal";
inline constexpr char kChannelDecimalHint[] = "10進表示";
// ASCII and Japanese mixed in one UTF-8 string.
inline constexpr char kEeprom[] = "EEPROMに固定";
inline constexpr char kEepromHint[] = "チャンネル変更をEEPROMに固定します。";
inline constexpr char kRouteTest[] = "(1) ﾙｰﾄﾃｽﾄ";
inline constexpr char kRouteTestHint[] = "中継ﾙｰﾄの通信状況をﾃｽﾄします。";
inline constexpr char kJudgement[] = "(2) 判定";
inline constexpr char kResultHint[] = "ﾃｽﾄ結果を表示します。";
inline constexpr char kRouteNormal[] = " ﾙｰﾄ正常 ";
inline constexpr char kChangeAll[] = "(3) 全局";
inline constexpr char kChangeAllHint[] = "指定している全ての局のﾁｬﾝﾈﾙを変更します。";
inline constexpr char kChangeDestination[] = "(3) 目的局";
inline constexpr char kChangeDestinationHint[] = "目的局のﾁｬﾝﾈﾙを変更します｡";
inline constexpr char kChangeSource[] = "発信局";
inline constexpr char kChangeSourceHint[] = "発信局のﾁｬﾝﾈﾙを変更します。";
// Caution text shown next to the change buttons.
inline constexpr char kChangeWindowCaution[] = "注意！　ﾎﾞﾀﾝは3秒間有効";

// Other commands page
inline constexpr char kEmissionLabel[] = "発信時間";
// Unit shown after the emission time field; the hint below asks for seconds.
inline constexpr char kEmissionUnit[] = "s";
inline constexpr char kEmissionHint[] = "ﾃﾞｰﾀを発信する時間を秒単位で入力して下さい｡";
inline constexpr char kDestinationTestData[] = "目的局ﾃｽﾄﾃﾞｰﾀ発行";
inline constexpr char kDestinationTestDataHint[] =
    "目的局から連続ﾃｽﾄﾃﾞｰﾀを発行します。ﾙｰﾄ情報を設定して下さい｡";
inline constexpr char kDestinationReset[] = "目的局ﾘｾｯﾄ";
inline constexpr char kDestinationResetHint[] = "目的局をﾘｾｯﾄします｡ﾙｰﾄ情報を設定してください｡";

// RSSI level group of the terminal page
inline constexpr char kRssiGroup[] = " RSSI ﾚﾍﾞﾙ ";
// The RSSI texts are read by RssiLevelGroup through uiText, not directly through
// QString::fromUtf8.
inline constexpr char kRssiGroupHint[] = "ﾀｰｹﾞｯﾄｽﾃｰｼｮﾝのRSSIﾚﾍﾞﾙを取得します。";
inline constexpr char kDestinationLevels[] = "目的局 S,N";
inline constexpr char kDestinationLevelsHint[] =
    "ﾀｰｹﾞｯﾄｽﾃｰｼｮﾝのRSSIﾚﾍﾞﾙ（信号、ﾉｲｽﾞ）を取得します。";
// Contains an ideographic space between the two words.
inline constexpr char kSourceNoise[] = "発信局　 N";
inline constexpr char kSourceNoiseHint[] = "ｿｰｽｽﾃｰｼｮﾝのRSSIﾚﾍﾞﾙ(ﾉｲｽﾞ)を取得します。";

// Settings retrieval page
inline constexpr char kSettingsGridHint[] = "内部設定値を表示します。";
// The trailing spaces are part of the column header and widen the text it shows.
inline constexpr char kSourceColumnHeader[] = "発信局（自局）               ";
inline constexpr char kDestinationColumnHeader[] = "目的局";
inline constexpr char kReadSource[] = "発信局";
inline constexpr char kReadSourceHint[] = "発信局（自局）の設定値を取得します｡";
inline constexpr char kReadDestination[] = "目的局";
inline constexpr char kReadDestinationHint[] = "目的局の設定値を取得します｡";
// Caption of the button wired to SettingsPage::clearAll.
inline constexpr char kClearAll[] = "全消去";

// Seventeen headers for rows 1..17. Each starts with the code that settingsRowCode gives for the
// same row, "CH" first and "CT" last. Nothing checks the count at compile time; SettingsPage pads
// the list to 19 with blanks. One header has two spaces after its colon.
inline constexpr const char *kSettingsRowHeaders[] = {
    "CH : ﾁｬﾝﾈﾙ(Hex)",
    "UI : ﾕｰｻﾞｰID (Hex)",
    "GI : ｸﾞﾙｰﾌﾟID (Hex)",
    "EI : 機器ID (Hex)",
    "DI : 目的局ID (Hex)",
    "RI : ﾙｰﾄ情報出力(ON/OF)",
    "RT : ﾙｰﾄ(Hex)",
    "SN : ｼﾘｱﾙﾅﾝﾊﾞｰ(Decimal)",
    "VR : ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ(Strings)",
    "MD : ﾓｰﾄﾞ(CD,TX,BI)",
    "RM : ﾚｽﾎﾟﾝｽ表示ﾓｰﾄﾞ(CD,TX)",
    "BR : ﾎﾞｰﾚｰﾄ(12,24,...57)",
    "PB : ﾊﾟﾘﾃｨﾋﾞｯﾄ(NO,EV,OD)",
    "SB : ｽﾄｯﾌﾟﾋﾞｯﾄ(01,02)",
    "TC : ｺﾏﾝﾄﾞﾓｰﾄﾞ入力待ち時間(Hex)",
    "TB : ﾊﾞｲﾅﾘ-ﾓｰﾄﾞ無入力時間(Hex)",
    "CT :  ﾃｽﾄﾃﾞｰﾀ送信(ON,OF or Hex)",
};

// Transmit-data composer of the terminal page
inline constexpr char kComposerCaption[] = " 伝送ﾃﾞｰﾀ自動作成 ";
inline constexpr char kComposerHint[] = "DTｺﾏﾝﾄﾞで送信するﾃﾞｰﾀを自動的に生成する事が出来ます｡";
inline constexpr char kComposerByDestinationId[] = "目的局ID";
inline constexpr char kComposerByRouteRegister[] = "ﾙｰﾄ情報ﾚｼﾞｽﾀ";
inline constexpr char kComposerByRouteText[] = "ﾙｰﾄ情報直接記述";
inline constexpr char kUseAck[] = "ACK応答利用";
inline constexpr char kCreateData[] = "送信ﾃﾞｰﾀ作成";
inline constexpr char kCreateDataHint[] = "送信ﾃﾞｰﾀ作成ｳｨﾝﾄﾞｳが開きます。";

// Transmission data generator
inline constexpr char kAssignTitle[] = " Transmission data auto assignment ";
inline constexpr char kNoDataSet[] = "データを設定して下さい";
// The range in the caption is 1...255, while the size slider's caption below gives 0...255.
inline constexpr char kCharacterSlider[] = "ｷｬﾗｸﾀｰ選択(1...255)";
inline constexpr char kCharacterSliderHint[] = "生成するｷｬﾗｸﾀを選択します。";
inline constexpr char kAsciiLabel[] = "ASCII";
inline constexpr char kSelectedCharHint[] = "選択したｷｬﾗｸﾀです。";
inline constexpr char kSelectedCodeHint[] = "選択したｷｬﾗｸﾀのHexｺｰﾄﾞです。";
inline constexpr char kSizeSlider[] = "ﾃﾞｰﾀｻｲｽﾞ(0...255)";
inline constexpr char kSizeSliderHint[] = "生成するｷｬﾗｸﾀのﾃﾞｰﾀｻｲｽﾞです。";
inline constexpr char kSizeHexHint[] = "ﾃﾞｰﾀｻｲｽﾞを16進で表示します｡";
inline constexpr char kSizeDecimalHint[] = "ﾃﾞｰﾀｻｲｽﾞを10進で表示します｡";
inline constexpr char kRandomButton[] = "文字設定（ﾗﾝﾀﾞﾑ文字）";
inline constexpr char kRandomButtonHint[] = "ﾗﾝﾀﾞﾑ文字列をﾃﾞｰﾀｻｲｽﾞ分だけ生成します。";
inline constexpr char kSameButton[] = "文字設定（同一文字）";
inline constexpr char kSameButtonHint[] = "選択した同一ｷｬﾗｸﾀ列をﾃﾞｰﾀｻｲｽﾞ分だけ生成します｡";
inline constexpr char kPreviewHint[] = "生成したｷｬﾗｸﾀを表示します｡";

// Binary-code transmit form
inline constexpr char kHexKeyTitle[] = "バイナリーコード送信フォーム";
inline constexpr char kCharacterRow[] = "文字";
inline constexpr char kCodeRow[] = "HEX";
inline constexpr char kDataSize[] = "Data size";
inline constexpr char kInputMode[] = " 入力 ﾓｰﾄﾞ ";
inline constexpr char kInputModeHint[] = "数値指定ﾓｰﾄﾞを10進あるいは16進に切り替えます｡";
inline constexpr char kDigitKeyHint[] = "10進または16進で指定して下さい｡";
inline constexpr char kHexKeyClear[] = "ｸﾘｱ";
inline constexpr char kHexKeySet[] = "セット";
// Caption of a set button that differs from kHexKeySet only by its "00" prefix.
inline constexpr char kHexKeySet00[] = "00セット";
inline constexpr char kCodeTableCharacter[] = "ASCII文字";
inline constexpr char kCodeTableCode[] = "16進コード";
// Arrow captions of the next and previous buttons.
inline constexpr char kNext[] = "→";
inline constexpr char kPrevious[] = "←";
inline constexpr char kBlankCell[] = "セルブランク";
inline constexpr char kBlankAll[] = "全セルブランク";
inline constexpr char kSendData[] = "データ送信";
inline constexpr char kClose[] = "閉じる";
// %1 is the column number
inline constexpr char kBadCodeCell[] =
    "%1 列目のHEXｺｰﾄﾞが空白か16進数ではありません。データは送信されませんでした。";

// Hex/decimal converter
inline constexpr char kConversionButton[] = "Hex変換";
inline constexpr char kConversionButtonHint[] = "16進-10進変換を行なう事ができます。";
inline constexpr char kConversionTitle[] = "Hex - Decimal conversion";
inline constexpr char kConversionDecimal[] = "Dec.";
// 268435455 is 0xFFFFFFF, 2^28 - 1, so the decimal and hex limits name the same largest value.
inline constexpr char kConversionDecimalHint[] = "Limit: 0..268435455(Dec.)";
inline constexpr char kConversionHex[] = "Hex";
inline constexpr char kConversionHexHint[] = "Limit: 0..FFFFFFF(Hex)";
inline constexpr char kConversionBinary[] = "Bin. ";
// Hint of the binary field; the caption above keeps a trailing space.
inline constexpr char kConversionBinaryHint[] = "ﾊﾞｲﾅﾘ-表示します。";

} // namespace qx7::toolstexts
