/*
 * Holds the table of parameter buttons and builds the module's command texts from it and from
 * fixed lists. commandForTag searches the table by tag and puts "@" before the caption, so tag 6
 * gives "@CH". The remaining functions return fixed commands: the link-parameter reads, the
 * initialisation sequence that ends on the lowest channel, the test-data switch, and the user-ID
 * write with its code. The SI and RR buttons are offered only when the model name passes
 * modelOffersHighBandButtons.
 */
#include "commandtable.h"

#include "link/protocol.h"

#include <QString>

#include <algorithm>

namespace qx7 {

namespace {

// The module takes a new user ID only with this code after the comma.
constexpr QByteArrayView kUserIdWriteCode = "A55A";

// Rows follow panel order, not tag order; tags 9 and 10 are absent. The tag is the lookup key, so
// each tag must appear once or only its first row is found.
constexpr ParameterButton kButtons[] = {
    {7, "RSSI", "RA", "RSSI絶対ﾚﾍﾞﾙを取得します｡"},
    {8, "RSSI", "CS", "ﾁｬﾝﾈﾙ状況を取得します。"},
    {1, "ﾘﾝｸ", "UI", "ﾕｰｻﾞｰIDを取得設定します｡"},
    {2, "ﾘﾝｸ", "GI", "ｸﾞﾙｰﾌﾟIDを取得設定します｡"},
    {3, "ﾘﾝｸ", "EI", "ｲｸｲｯﾌﾟﾒﾝﾄIDを取得設定します｡"},
    {4, "ﾘﾝｸ", "DI", "ﾃﾞｽﾃｨﾈｰｼｮﾝIDを取得設定します｡"},
    {5, "ﾘﾝｸ", "RT", "ﾙｰﾄ情報を取得設定します｡"},
    {6, "ﾘﾝｸ", "CH", "ﾁｬﾝﾈﾙを取得設定します｡"},
    {14, "ｼﾘｱﾙ", "BR", "ﾎﾞｰﾚｰﾄを取得設定します｡"},
    {15, "ｼﾘｱﾙ", "PB", "ﾊﾟﾘﾃｨﾋﾞｯﾄを取得設定します｡"},
    {16, "ｼﾘｱﾙ", "SB", "ｽﾄｯﾌﾟﾋﾞｯﾄを取得設定します｡"},
    {11, "ﾓｰﾄﾞ", "MD", "ﾓｰﾄﾞを取得設定します｡"},
    {12, "ﾓｰﾄﾞ", "RM", "ﾚｽﾎﾟﾝｽﾓｰﾄﾞを取得設定します｡"},
    {13, "ﾓｰﾄﾞ", "RI", "ﾙｰﾄ情報を表示するかどうかを設定します。"},
    {24, "ﾓｰﾄﾞ", "SI", "RSSI情報を付加するかどうかを設定します。"},
    {25, "ﾓｰﾄﾞ", "RR", "受信ﾙｰﾄ情報をルートレジスタに書き込むかどうかを設定します。"},
    {17, "その他", "TB", "ﾊﾞｲﾅﾘｰﾓｰﾄﾞ無入力時間を取得設定します｡"},
    {18, "その他", "TC", "ｺﾏﾝﾄﾞﾓｰﾄﾞ入力待ち時間を取得設定します｡"},
    {19, "その他", "CT", "ﾃｽﾄﾃﾞｰﾀ連続送信ﾓｰﾄﾞを取得設定します｡"},
    {20, "その他", "SN", "ｼﾘｱﾙﾅﾝﾊﾞｰを取得します｡"},
    {21, "その他", "VR", "ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝを取得します｡"},
    {22, "CPU", "SR", "CPUをﾘｾｯﾄします。"},
    {kInitialiseTag, "CPU", "IZ", "CPUを初期化します。"},
};

} // namespace

std::span<const ParameterButton> parameterButtons()
{
    return kButtons;
}

QByteArray commandForTag(int tag)
{
    const auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [tag](const ParameterButton &b) { return b.tag == tag; });
    // A tag no row carries, such as 9, yields an empty array.
    if (it == std::end(kButtons))
        return {};
    return QByteArray("@") + it->caption;
}

bool isHighBandOnly(int tag)
{
    return tag == 24 || tag == 25;
}

bool modelOffersHighBandButtons(const QString &modelName)
{
    // This is a plain substring test: any list name with "12" anywhere in it qualifies.
    return modelName.contains(QLatin1String("12"));
}

QList<QByteArray> linkParameterReadCommands()
{
    return {"@UI", "@GI", "@EI", "@DI", "@RT", "@CH"};
}

QList<QByteArray> linkParameterInitCommands(int lowestChannel)
{
    // The channel command comes last and uses the value given to the panel's setLowestChannel; the
    // user ID goes through userIdWriteCommand so that it carries the write code.
    return {"@RTNA", "@EI01", userIdWriteCommand(0),
            "@GI00", "@DI01", "@CH" + hexByte(lowestChannel)};
}

QByteArray userIdWriteCommand(int userId)
{
    return userIdWrite(userId, kUserIdWriteCode);
}

QByteArray testDataCommand(bool on)
{
    return on ? QByteArrayLiteral("@CTON") : QByteArrayLiteral("@CTOF");
}

} // namespace qx7
