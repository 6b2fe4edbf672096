#include "csvreader.h"
#include "ctlpath.h"
#include "samplesstation.h"

#include "mainwindow/objectnames.h"

#include "samples/boardframe.h"
#include "samples/filetransfer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr char kModel[] = "QX7-USB    429MHz";
constexpr char kRoute[] = "0A,0B,05";
/// The simulated air runs this many times faster than a real one; qx7ctl is told so.
constexpr int kSimSpeed = 10;
constexpr int kTransferTimeoutMs = 120000;
/// How long the receiving window may take to take in the last frame after its
/// acknowledgement.
constexpr int kDeliveryTimeoutMs = 20000;

/// A text file with every byte value in it, line ends and NULs included.
QByteArray textOf(int size)
{
    QByteArray text;
    for (int i = 0; i < size; ++i)
        text.append(char((i * 7) & 0xFF));
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

/// qx7ctl sends from station 01 (PC A); the window on station 05 (PC B), two relays away,
/// receives as it receives from another window.
class CtlTransferEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_previous = QDir::currentPath();
        // The receiving window writes its files into the current folder.
        QDir::setCurrent(m_dir.path());
        QFile ini(m_dir.filePath(QStringLiteral("qx7ctl.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Information]\r\ndestination=All\r\n");
    }
    void cleanupTestCase() { QDir::setCurrent(m_previous); }

    void cleanup()
    {
        m_b.reset();
        if (m_sim.isRunning())
            QVERIFY(m_sim.stop());
        QFile::remove(QStringLiteral("test.jpg"));
        QFile::remove(QStringLiteral("RXtemp.txt"));
    }

    void fileArrivesWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("control");
        QTest::addColumn<bool>("resent");

        const QByteArray largest = pictureOf(transfer::kMaxFileBytes);
        const QByteArray small = TransferPage::samplePictureBytes(0);
        QTest::newRow("the largest picture")
            << "picture.jpg" << largest << QList<QByteArray>{} << false;
        // The last packet carries no file bytes.
        QTest::newRow("a text file of whole packets")
            << "whole.txt" << textOf(2 * transfer::kPayloadBytes) << QList<QByteArray>{} << false;
        QTest::newRow("a packet and an acknowledgement lost")
            << "lossy.txt" << textOf(1500)
            << QList<QByteArray>{"lose 01 0A data 3", "lose 0A 01 ack 5"} << true;
        // The third acknowledgement comes after its packet went again, and a later packet is
        // lost: taken for the later packet's, it would make a hole in the file.
        QTest::newRow("an acknowledgement held back past its resend")
            << "late.jpg" << small
            << QList<QByteArray>{"delay 0A 01 ack 3 3600", "lose 01 0A data 7"} << true;
        QTest::newRow("the link dropping frames")
            << "dropped.jpg" << small << QList<QByteArray>{"drop 0A 0B 2"} << true;
    }

    void fileArrivesWhole()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, control);
        QFETCH(bool, resent);

        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        start();
        for (const QByteArray &command : std::as_const(control))
            QCOMPARE(m_sim.control(command), QByteArray("ok"));

        QSignalSpy received(m_b->transfer(), &TransferPage::fileReceived);
        QProcess ctl;
        QSignalSpy ended(&ctl, &QProcess::finished);
        ctl.start(QString::fromUtf8(kCtlPath),
                  {QStringLiteral("--settings"), m_dir.filePath(QStringLiteral("qx7ctl.ini")),
                   QStringLiteral("--port"), m_sim.portPath(QStringLiteral("A")),
                   QStringLiteral("--model"), QString::fromLatin1(kModel), QStringLiteral("--csv"),
                   QStringLiteral("transfer"), file.fileName(), QStringLiteral("--route"),
                   QString::fromLatin1(kRoute), QStringLiteral("--sim-speed"),
                   QString::number(kSimSpeed)});
        // The window answers the simulator while qx7ctl runs: the events go on.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTransferTimeoutMs);
        const QByteArray err = ctl.readAllStandardError();
        QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
        QVERIFY2(ctl.exitCode() == 0, err.constData());
        QVERIFY2(err.isEmpty(), "no progress line where standard error is no terminal");

        // A row per packet, in order, with the file bytes each carried.
        const int total = transfer::packetCount(bytes.size());
        const auto rows = readCsv(ctl.readAllStandardOutput());
        QVERIFY(rows);
        QCOMPARE(rows->size(), total + 1);
        QCOMPARE(rows->at(0), (QStringList{"time", "packet", "bytes", "resends", "ack_ms"}));
        int carried = 0;
        int resends = 0;
        for (int p = 1; p <= total; ++p) {
            const QStringList &row = rows->at(p);
            QCOMPARE(row.at(1).toInt(), p);
            carried += row.at(2).toInt();
            resends += row.at(3).toInt();
            QVERIFY(row.at(4).toInt() >= 0);
        }
        QCOMPARE(rows->at(1).at(2), QStringLiteral("0"));
        QCOMPARE(carried, bytes.size());
        QCOMPARE(resends > 0, resent);
        QCOMPARE(m_sim.stateValue("01", "sent.0A").toInt(), total + resends);

        // The far window saved what was sent, byte for byte.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kDeliveryTimeoutMs);
        QCOMPARE(m_b->transfer()->receiveBuffer(), bytes);
        if (name.endsWith(QLatin1String(".jpg")))
            QCOMPARE(readAll(received.first().first().toString()), bytes);
        QCOMPARE(m_b->transfer()->receiver().type(), name.endsWith(QLatin1String(".jpg"))
                                                         ? sampleframe::Picture
                                                         : sampleframe::TextFile);
    }

private:
    void start()
    {
        SimStart options;
        options.speed = kSimSpeed;
        QVERIFY2(m_sim.start(options), qPrintable(m_sim.errorString()));
        m_b = openStation(m_sim, "B", kModel);
        // The receiving user has the transfer page in front.
        m_b->activate();
        m_b->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
        m_b->clickTab(mainwindownames::kSamplesPages, TMainForm::TransferPage);
    }

    QTemporaryDir m_dir;
    QString m_previous;
    SimFixture m_sim;
    std::unique_ptr<Station> m_b;
};

QTEST_MAIN(CtlTransferEndToEndTest)
#include "ctl_transfer_e2e_test.moc"
