#include "samplesstation.h"

#include "mainwindow/objectnames.h"
#include "modalanswer.h"

#include "samples/filetransfer.h"
#include "widgets/led.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr char kModel[] = "QX7-KTA    429MHz";
/// The simulated air runs this many times faster than a real one; the tools are told so.
constexpr int kSimSpeed = 10;
constexpr int kTransferTimeoutMs = 120000;
/// How long the receiving tool may take to take in the last frame after its acknowledgement.
constexpr int kDeliveryTimeoutMs = 20000;

/// Station 01 (PC A), relay 0A and station 05 (PC B).
QByteArray oneRelayNetwork(int lossPercent)
{
    return "[network]\ndeviceserver = none\n[station 01]\npc = A\n[station 0A]\n"
           "[station 05]\npc = B\n[link 01 0A]\nloss = " +
           QByteArray::number(lossPercent) +
           "\n[link 0A 05]\nloss = " + QByteArray::number(lossPercent) + "\n";
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

/// Two tools on two stations of a simulated network with one relay between them.
class TransferEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_picture = pictureOf(transfer::kMaxFileBytes);
        QFile f(QStringLiteral("picture.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_picture);
    }
    void cleanupTestCase() { QDir::setCurrent(m_previous); }

    void cleanup()
    {
        m_a.reset();
        m_b.reset();
        if (m_sim.isRunning())
            QVERIFY(m_sim.stop());
        QFile::remove(QStringLiteral("test.jpg"));
    }

    void pictureArrivesWhole()
    {
        start(1, 0);
        TransferPage *sender = m_a->transfer();
        sender->openPicture(QStringLiteral("picture.jpg"));
        QCOMPARE(sender->sendSize()->text(), QStringLiteral("20000"));
        QSignalSpy ended(sender, &TransferPage::transferEnded);
        QSignalSpy acks(&m_a->form->engine(), &LinkEngine::ackReceived);
        QSignalSpy received(m_b->transfer(), &TransferPage::fileReceived);
        // F9 from the window: the page's popup keys are the window's.
        QTest::mouseClick(sender->sendScreen()->viewport(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTransferTimeoutMs);
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(acks.size(), transfer::kMaxPackets);
        // The last acknowledgement comes from the far module, which may pass the frame on to
        // its tool a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kDeliveryTimeoutMs);

        TransferPage *receiver = m_b->transfer();
        QCOMPARE(readAll(QStringLiteral("test.jpg")), m_picture);
        QCOMPARE(receiver->receiveBuffer(), m_picture);
        QCOMPARE(receiver->receiveSize()->text(), QStringLiteral("20000"));
        QCOMPARE(receiver->receiveScreen()->toPlainText().size(), 40000);
        QVERIFY(!receiver->receivedPicture()->pixmap().isNull());
        QVERIFY(receiver->receiveStatus()->text().contains(QDir::currentPath()));
        QCOMPARE(m_sim.stateValue("01", "sent.0A").toInt(), transfer::kMaxPackets);

        // F7 and F8 from the window: F7 empties the receiving side, F8 the sending side.
        m_a->activate();
        QTest::mouseClick(sender->sendScreen()->viewport(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(sender->sendBuffer(), m_picture);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QVERIFY(sender->sendBuffer().isEmpty());
        QCOMPARE(sender->sendSize()->text(), QStringLiteral("0"));
        QVERIFY(!sender->sendButton()->isEnabled());
        m_b->activate();
        QTest::mouseClick(receiver->receiveScreen()->viewport(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(receiver->receiveBuffer(), m_picture);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QVERIFY(receiver->receiveBuffer().isEmpty());
        QCOMPARE(receiver->receiveSize()->text(), QStringLiteral("0"));
        QVERIFY(receiver->receivedPicture()->pixmap().isNull());
    }

    void lostAckAndLostPacketAreSentAgain()
    {
        start(1, 0);
        // The third acknowledgement on its way back and the 40th data frame on its way out.
        QVERIFY(m_sim.control("lose 0A 01 ack 3").startsWith("ok"));
        QVERIFY(m_sim.control("lose 01 0A data 40").startsWith("ok"));
        TransferPage *sender = m_a->transfer();
        sender->openPicture(QStringLiteral("picture.jpg"));
        QSignalSpy ended(sender, &TransferPage::transferEnded);
        QSignalSpy received(m_b->transfer(), &TransferPage::fileReceived);
        QTest::mouseClick(sender->sendButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTransferTimeoutMs);
        QCOMPARE(ended.first().first().toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kDeliveryTimeoutMs);
        QCOMPARE(readAll(QStringLiteral("test.jpg")), m_picture);
        // Two packets went out again (more when the machine is slow to answer); the repeat
        // of the one whose ack was lost was ignored.
        QVERIFY(m_sim.stateValue("01", "sent.0A").toInt() >= transfer::kMaxPackets + 2);
        QCOMPARE(m_sim.stateValue("01", "lost.0A").toInt(), 1);
        QCOMPARE(m_sim.stateValue("0A", "lost.01").toInt(), 1);
    }

    void lateAcknowledgementNeverTurnsALossIntoSent()
    {
        // The third acknowledgement is held back until its packet has been sent again (the
        // air times here are 1/10 of these), and a later packet is lost on its way out. An
        // acknowledgement taken for the wrong packet makes the tool report the transfer sent
        // while the far tool abandoned it.
        const QByteArray picture = TransferPage::samplePictureBytes(0);
        const int total = transfer::packetCount(picture.size());
        for (const int delayMs : {3000, 3600, 4500}) {
            const QByteArray trace = "acknowledgement held back " + QByteArray::number(delayMs);
            start(1, 0);
            QCOMPARE(m_sim.control("delay 0A 01 ack 3 " + QByteArray::number(delayMs)),
                     QByteArray("ok"));
            QCOMPARE(m_sim.control("lose 01 0A data 7"), QByteArray("ok"));
            TransferPage *sender = m_a->transfer();
            TransferPage *receiver = m_b->transfer();
            QTest::mouseClick(sender->samplePicture(0), Qt::LeftButton);
            QSignalSpy ended(sender, &TransferPage::transferEnded);
            QSignalSpy received(receiver, &TransferPage::fileReceived);
            ModalAnswer ok(QStringLiteral("OK"));
            QTest::mouseClick(sender->sendButton(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTransferTimeoutMs);
            const bool sent = ended.first().first().toBool();
            // The far module acknowledged the last packet: its tool has made of the transfer
            // what it will once it collects no more.
            QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty() || !receiver->receiver().collecting(),
                                     kDeliveryTimeoutMs);
            QVERIFY2(sent == !received.isEmpty(), trace.constData());
            QVERIFY2(sent, trace.constData());
            QCOMPARE(readAll(QStringLiteral("test.jpg")), picture);
            QCOMPARE(
                sender->sendProgress()->text(),
                QString::fromUtf8("送信完了: %1 ﾊﾟｹｯﾄ、%2 ﾊﾞｲﾄ").arg(total).arg(picture.size()));
            // Packet 3 went out again for its late acknowledgement, packet 6 for its loss.
            QVERIFY(m_sim.stateValue("01", "sent.0A").toInt() >= total + 2);
            QVERIFY(!ok.answered());
            cleanup();
        }
    }

    void randomLossNeverGivesADifferentFile()
    {
        // A smaller picture keeps twenty runs short; every run ends one way or the other.
        const QByteArray picture = TransferPage::samplePictureBytes(0);
        int delivered = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            start(seed, 10);
            TransferPage *sender = m_a->transfer();
            QTest::mouseClick(sender->samplePicture(0), Qt::LeftButton);
            QSignalSpy ended(sender, &TransferPage::transferEnded);
            QSignalSpy received(m_b->transfer(), &TransferPage::fileReceived);
            // A transfer that stops says so in a message box.
            ModalAnswer ok(QStringLiteral("OK"));
            QTest::mouseClick(sender->sendButton(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTransferTimeoutMs);
            if (ended.first().first().toBool()) {
                ++delivered;
                QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kDeliveryTimeoutMs);
            } else {
                QVERIFY(sender->sendProgress()->text().contains(QString::fromUtf8("のACKを受信")));
                QVERIFY(sender->sendButton()->isEnabled());
                QCOMPARE(ok.answers(), 1);
            }
            if (QFile::exists(QStringLiteral("test.jpg")))
                QCOMPARE(readAll(QStringLiteral("test.jpg")), picture);
            QVERIFY(received.size() <= 1);
            cleanup();
        }
        qInfo() << delivered << "of 20 transfers delivered at 10 % loss on both links";
        QVERIFY(delivered > 0);
    }

private:
    void start(int seed, int lossPercent)
    {
        const QString network = m_dir.filePath(QStringLiteral("net.ini"));
        QFile f(network);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(oneRelayNetwork(lossPercent));
        f.close();
        SimStart options;
        options.seed = quint64(seed);
        options.speed = kSimSpeed;
        options.networkFile = network;
        QVERIFY2(m_sim.start(options), qPrintable(m_sim.errorString()));
        m_a = openStation(m_sim, "A", kModel);
        m_b = openStation(m_sim, "B", kModel);
        setRoute(*m_a, {QStringLiteral("0A"), QStringLiteral("05")});
        for (Station *s : {m_b.get(), m_a.get()}) {
            s->activate();
            s->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
            s->clickTab(mainwindownames::kSamplesPages, TMainForm::TransferPage);
            s->transfer()->setAirSpeedUp(kSimSpeed);
        }
    }

    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_picture;
    SimFixture m_sim;
    std::unique_ptr<Station> m_a;
    std::unique_ptr<Station> m_b;
};

QTEST_MAIN(TransferEndToEndTest)
#include "transfer_e2e_test.moc"
