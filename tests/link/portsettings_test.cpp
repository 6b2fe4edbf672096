/*
 * Checks PortSettings defaults, device naming, custom baud selection and status text, then loads
 * and saves it through loadPortSettings and savePortSettings against an INI file in a temporary
 * directory. Loading must give the defaults for a missing file or section, and fall back for
 * values the choice lists do not offer. Saving must keep other sections intact and round-trip.
 */
#include "link/portsettings.h"
#include "link/portsettingsfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qx7;

TEST(PortSettings, DefaultsAndDeviceNames)
{
    PortSettings s;
    EXPECT_EQ(s.statusText(), QStringLiteral("Port: COM1 / Rate: 19200 bps"));
    // The default flow control maps to hardware handshaking.
    EXPECT_EQ(s.qtFlowControl(), QSerialPort::HardwareControl);
#ifdef Q_OS_LINUX
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyS0"));
    s.port = QStringLiteral("COM3");
    // On Linux COMn names the serial device numbered one lower, so COM3 becomes ttyS2; a full path
    // is passed through on any platform.
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyS2"));
#endif
    s.port = QStringLiteral("/dev/pts/7");
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/pts/7"));
    // Selecting the custom entry makes customBaudRate the effective rate, and a custom rate of 0
    // gives a rate that tests false.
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
    // Each test gets a fresh empty directory, removed with the fixture, so write and read never
    // see another test's file.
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
    // Data bits 9 and parity "Strange" are not offered, so they fall back to 8 and None, while
    // stop bits 2 and flow control None are kept.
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
    ASSERT_EQ(savePortSettings(path(), s), SettingsFile::Status::Ok);
    const QByteArray text = read();
    // The existing section survives byte for byte, CR LF line endings included.
    EXPECT_TRUE(text.startsWith("[Application]\r\nAppIcon=x.png\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("CustomBaudRate=31250")) << text.constData();
    EXPECT_EQ(loadPortSettings(path()), s);

    s.baudRate = QStringLiteral("38400");
    ASSERT_EQ(savePortSettings(path(), s), SettingsFile::Status::Ok);
    // Switching back to a listed rate removes the CustomBaudRate key rather than leaving a stale
    // value.
    EXPECT_FALSE(read().contains("CustomBaudRate"));
    EXPECT_EQ(loadPortSettings(path()).baudRate, QStringLiteral("38400"));
}
