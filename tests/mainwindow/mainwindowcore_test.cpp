#include "mainwindow/modelchoice.h"
#include "mainwindow/pincontrol.h"
#include "mainwindow/portsettings.h"
#include "mainwindow/portsettingsfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qx7;

TEST(ModelChoice, LinkKindCaptionAndExtraButtonsFollowTheEntryText)
{
    struct Case
    {
        const char *entry;
        const char *linkKind;
        const char *caption;
        bool extra;
    };
    const Case cases[] = {
        {"QX7-LAN    429MHz", "TCP/IP", "Cap for QX7-LAN    429MHz ( Uses TCP/IP )", false},
        {"QX7R-USB   434MHz", "Normal", "Cap for QX7R-USB   434MHz", false},
        {"QX7-KTB   1252MHz", "Normal", "Cap for QX7-KTB   1252MHz", true},
        {"QX7R-LAN  1216MHz", "TCP/IP", "Cap for QX7R-LAN  1216MHz ( Uses TCP/IP )", true},
        // The tests are plain case-sensitive substring tests.
        {"my lan model", "Normal", "Cap for my lan model", false},
    };
    for (const Case &c : cases) {
        const ModelChoice choice = ModelChoice::forEntry("Cap", QString::fromLatin1(c.entry));
        EXPECT_EQ(choice.linkKind, QString::fromLatin1(c.linkKind)) << c.entry;
        EXPECT_EQ(choice.caption, QString::fromLatin1(c.caption)) << c.entry;
        EXPECT_EQ(choice.extraCommandButtons, c.extra) << c.entry;
    }
}

TEST(PinControl, PacketCarriesThePinInBitOne)
{
    EXPECT_EQ(PinControlPacket(true), QByteArray::fromHex("1B0200000002000000"));
    EXPECT_EQ(PinControlPacket(false), QByteArray::fromHex("1B0200000000000000"));
}

TEST(PinControl, ReplyLinesShowHexAndDecimalAndZeroBeyondTheData)
{
    EXPECT_EQ(deviceReplyLines(QByteArray::fromHex("1BFF"), 3),
              (QStringList{"1B  27", "FF  255", "00  0"}));
    EXPECT_TRUE(deviceReplyLines({}, 0).isEmpty());
}

TEST(PortSettings, DefaultsAndDeviceNames)
{
    PortSettings s;
    EXPECT_EQ(s.statusText(), QStringLiteral("Port: COM1 / Rate: 19200 bps"));
    EXPECT_EQ(s.qtFlowControl(), QSerialPort::HardwareControl);
#ifdef Q_OS_LINUX
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyS0"));
    s.port = QStringLiteral("COM3");
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyS2"));
#endif
    s.port = QStringLiteral("/dev/pts/7");
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/pts/7"));
    s.baudRate = PortSettings::customBaudEntry();
    s.customBaudRate = 250000;
    EXPECT_EQ(s.effectiveBaudRate(), 250000);
    EXPECT_EQ(s.statusText(), QStringLiteral("Port: /dev/pts/7 / Rate: 250000 bps"));
    s.customBaudRate = 0;
    EXPECT_FALSE(s.effectiveBaudRate());
}

class PortSettingsFile : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath("qx7eval.ini"); }
    void write(const QByteArray &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(PortSettingsFile, MissingFileOrSectionGivesTheDefaults)
{
    EXPECT_EQ(loadPortSettings(path()), PortSettings());
    write("[Application]\nAppIcon=x.png\n");
    EXPECT_EQ(loadPortSettings(path()), PortSettings());
}

TEST_F(PortSettingsFile, ValuesTheListsCannotShowFallBack)
{
    write("[ComPort1]\nPort=ttyUSB0\nBaudRate=9600\nDataBits=9\nStopBits=2\nParity=Strange\n"
          "FlowControl=None\n");
    const PortSettings s = loadPortSettings(path());
    EXPECT_EQ(s.port, QStringLiteral("ttyUSB0"));
    EXPECT_EQ(s.baudRate, QStringLiteral("9600"));
    EXPECT_EQ(s.dataBits, QStringLiteral("8"));
    EXPECT_EQ(s.stopBits, QStringLiteral("2"));
    EXPECT_EQ(s.parity, QStringLiteral("None"));
    EXPECT_EQ(s.flowControl, QStringLiteral("None"));
}

TEST_F(PortSettingsFile, SaveKeepsOtherSectionsAndRoundTrips)
{
    write("[Application]\r\nAppIcon=x.png\r\n");
    PortSettings s;
    s.port = QStringLiteral("/dev/pts/3");
    s.baudRate = PortSettings::customBaudEntry();
    s.customBaudRate = 31250;
    s.parity = QStringLiteral("Even");
    ASSERT_TRUE(savePortSettings(path(), s));
    const QByteArray text = read();
    EXPECT_TRUE(text.startsWith("[Application]\r\nAppIcon=x.png\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("CustomBaudRate=31250")) << text.constData();
    EXPECT_EQ(loadPortSettings(path()), s);

    s.baudRate = QStringLiteral("38400");
    ASSERT_TRUE(savePortSettings(path(), s));
    EXPECT_FALSE(read().contains("CustomBaudRate"));
    EXPECT_EQ(loadPortSettings(path()).baudRate, QStringLiteral("38400"));
}
