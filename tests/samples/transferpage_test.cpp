/*
 * Exercises TransferPage through its widgets and public calls, one test per scenario. Before each
 * test, init makes an empty temporary folder the current one and builds a shown page on the shared
 * LinkEngine and RecordingHost, with a route that always yields "0A,05". Tests then check the send
 * and receive buffers, the working files written into that folder, and the beeps and messages the
 * host recorded. Where packets matter, they also check what the engine queued or what a
 * SilentModule port was given. cleanup takes the port off the engine, destroys the page and goes
 * back to the previous folder, in that order.
 */
#include "link/linkengine.h"

#include "link/portinterface.h"
#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/objectnames.h"
#include "samples/transferpage.h"
#include "widgets/led.h"
#include "widgets/warningbeep.h"

#include "modalanswer.h"
#include "recordinghost.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx7;

namespace {

// A file that cannot be opened reads as an empty array, so checking a working file that was never
// written fails by comparison instead of aborting the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper; the failure is still recorded against the
// running test, but the caller keeps going.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// The data of each packet as the receiving module hands it over.
QList<QByteArray> frames(const QByteArray &file, int type)
{
    // Built with the bare route "/A", so the packets carry no relay list; each packet loses its
    // first 5 and last 4 bytes, e.g. a 109-byte packet yields 100 bytes of data.
    QList<QByteArray> out;
    const QList<QByteArray> packets = *transfer::buildPackets(file, type, "/A");
    for (const QByteArray &p : packets)
        out << p.sliced(5, p.size() - 5 - 4);
    return out;
}

// Repeats a 14-byte CRLF line and cuts the result to exactly size bytes: 600 takes 43 lines (602
// bytes) and drops the last two.
QByteArray textFile(int size)
{
    QByteArray b;
    while (b.size() < size)
        b += "Line of text\r\n";
    return b.left(size);
}

/// A module that takes every line and never answers: no packet is acknowledged.
class SilentModule : public PortInterface
{
public:
    bool isOpen() const override { return true; }
    // Every write counts as accepted, and outputEmpty is queued rather than emitted, so the engine
    // sees the line drained on a later event-loop pass; no reply ever comes back.
    bool write(const QByteArray &bytes) override
    {
        written << bytes;
        QMetaObject::invokeMethod(
            this, [this] { emit outputEmpty(); }, Qt::QueuedConnection);
        return true;
    }
    void discardBuffers() override {}
    bool dsr() const override { return true; }
    bool cts() const override { return true; }
    void setDtr(bool) override {}

    // Every write in order, so tests can count the first send and its resends; the module is a
    // member of the test object and keeps this list across tests unless cleared.
    QList<QByteArray> written;
};

} // namespace

class TransferPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_previous = QDir::currentPath();
        // Working files are written relative to the current folder, so each test starts with none
        // of them and cannot see another test's files.
        QDir::setCurrent(m_dir->path());
        m_page = std::make_unique<TransferPage>(
            m_engine, m_host, TransferPage::Route{[] { return QByteArray("0A,05"); }, {}, {}});
        m_page->resize(500, 600);
        m_page->show();
        // Mouse clicks sent before the window is exposed could miss the widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup()
    {
        // m_silentModule outlives each test, so the engine must not keep pointing at it once the
        // test is over.
        m_engine.setPort(nullptr);
        m_page.reset();
        // The previous folder is restored before the temporary one is deleted, so the folder being
        // removed is not the current one.
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    void sampleLoadsThroughItsWorkingFile()
    {
        TransferPage &page = *m_page;
        // Nothing is loaded yet, so there is nothing to send.
        QVERIFY(!page.sendButton()->isEnabled());
        for (int i = 0; i < TransferPage::kSamplePictures; ++i) {
            QTest::mouseClick(page.samplePicture(i), Qt::LeftButton);
            const QByteArray sample = TransferPage::samplePictureBytes(i);
            QCOMPARE(page.sendBuffer(), sample);
            QCOMPARE(readAll(QStringLiteral("img0.jpg")), sample);
            QCOMPARE(page.sendSize()->text(), QString::number(sample.size()));
            QCOMPARE(page.sendScreen()->toPlainText(),
                     QString::fromLatin1(sample.toHex().toUpper()));
            // In the default (picture) mode temp.txt holds the upper-case hex text, two characters
            // for each byte.
            QCOMPARE(readAll(QStringLiteral("temp.txt")), sample.toHex().toUpper());
            QVERIFY(!page.sendPicture()->pixmap().isNull());
            QVERIFY(page.sendButton()->isEnabled());
            QVERIFY(page.pictureKind());
        }
        // These sizes pin the built-in sample data; 8352, the size of sample 2, is what the
        // text-mode size check further down expects.
        QCOMPARE(TransferPage::samplePictureBytes(0).size(), 2834);
        QCOMPARE(TransferPage::samplePictureBytes(1).size(), 5756);
        QCOMPARE(TransferPage::samplePictureBytes(2).size(), 8352);

        // Text mode: the bytes themselves, in the screen and in its working file.
        page.findChild<QWidget *>(samplesnames::kSendModeGroup)
            ->findChildren<QRadioButton *>()
            .at(1)
            ->click();
        // Switching to text mode rewrites temp.txt with the raw bytes, without reloading the
        // buffer.
        QCOMPARE(readAll(QStringLiteral("temp.txt")), page.sendBuffer());
        QCOMPARE(page.sendSize()->text(), QStringLiteral("8352"));

        // Double-click on the screen clears the send buffer.
        QTest::mouseDClick(page.sendScreen()->viewport(), Qt::LeftButton);
        // Clearing also takes away the picture and the send permission.
        QVERIFY(page.sendBuffer().isEmpty());
        QCOMPARE(page.sendSize()->text(), QStringLiteral("0"));
        QVERIFY(!page.sendButton()->isEnabled());
        QVERIFY(page.sendPicture()->pixmap().isNull());
    }

    void openingRefusesWhatItCannotSend()
    {
        TransferPage &page = *m_page;
        // One byte over the 20000 that limit.txt shows is still accepted.
        writeFile(QStringLiteral("big.jpg"), QByteArray(20001, 'x'));
        writeFile(QStringLiteral("plain.jpg"), QByteArray("no picture in here"));
        writeFile(QStringLiteral("limit.txt"), textFile(20000));
        writeFile(QStringLiteral("big.txt"), textFile(20001));

        page.openPicture(QStringLiteral("big.jpg"));
        // Each refused open adds exactly one beep, and the host keeps the message text.
        QCOMPARE(m_host.beeps, 1);
        QCOMPARE(m_host.messages.last(),
                 QString::fromUtf8("ﾌｧｲﾙｻｲｽﾞが大き過ぎるため開けません。20KB以下として下さい。"));
        QVERIFY(page.sendBuffer().isEmpty());

        page.openPicture(QStringLiteral("plain.jpg"));
        QCOMPARE(m_host.beeps, 2);
        QCOMPARE(m_host.messages.last(),
                 QString::fromUtf8("失敗しました!!  JPEGﾌｧｲﾙではありません"));
        QVERIFY(!page.sendButton()->isEnabled());

        // A file that does not exist is refused with a beep as well.
        page.openPicture(QStringLiteral("missing.jpg"));
        QCOMPARE(m_host.beeps, 3);

        // A text file of the largest size fills the screen with 40000 digits in one go.
        page.openText(QStringLiteral("limit.txt"));
        QCOMPARE(page.sendBuffer().size(), 20000);
        QVERIFY(!page.pictureKind());
        // 20000 bytes at two hex digits each give the 40000 characters.
        QCOMPARE(page.sendScreen()->toPlainText().size(), 40000);
        QCOMPARE(page.sendSize()->text(), QStringLiteral("20000"));

        // A refused open also clears the 20000 bytes loaded just before.
        page.openText(QStringLiteral("big.txt"));
        QCOMPARE(m_host.beeps, 4);
        QVERIFY(page.sendBuffer().isEmpty());
    }

    // The picture dialog names its filter "Jpeg files (*.jpg)" and still takes every
    // spelling of the extension (the patterns are the filter's last parenthesis).
    void pictureDialogOffersJpegFiles()
    {
        QStringList filters;
        // The handler reads the filters and rejects the dialog, so the click returns without a
        // file being chosen.
        qx7::test::onNextModal([&filters](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            dialog->reject();
        });
        QTest::mouseClick(m_page->findChild<QPushButton *>(samplesnames::kJpegButton),
                          Qt::LeftButton);
        QCOMPARE(filters.size(), 1);
        const QString filter = filters.first();
        // The full filter reads as a label that itself ends in "(*.jpg)", followed by a second
        // parenthesis holding the patterns; splitting at the last '(' separates the two.
        const qsizetype patterns = filter.lastIndexOf(QLatin1Char('('));
        QCOMPARE(filter.left(patterns).trimmed(), QStringLiteral("Jpeg files (*.jpg)"));
        // chopped(1) drops the closing parenthesis before the patterns are split on spaces.
        QCOMPARE(filter.mid(patterns + 1).chopped(1).split(QLatin1Char(' ')),
                 QStringList({"*.jpg", "*.JPG", "*.jpeg", "*.JPEG"}));
        QVERIFY(m_page->sendBuffer().isEmpty());
    }

    void sendPreparesEveryPacketAndClearsAbandon()
    {
        TransferPage &page = *m_page;
        writeFile(QStringLiteral("a.txt"), textFile(600));
        page.openText(QStringLiteral("a.txt"));
        // SendFile is called directly and no port is set, so the packets are only queued in the
        // engine's session.
        page.SendFile();
        const TSession &s = m_engine.session();
        QVERIFY(s.BulkActive);
        QCOMPARE(m_engine.expectedFrame(), FrameKind::FileTransfer);
        // The expected list uses the same route as the page, "/A" plus the route callback's
        // "0A,05".
        QCOMPARE(s.BulkList,
                 *transfer::buildPackets(textFile(600), sampleframe::TextFile, "/A0A,05"));
        // Sending with an empty buffer sends nothing but ends the running transfer.
        page.ClearSendBuffer();
        page.SendFile();
        QVERIFY(!s.BulkActive);
        // The sender goes back to Idle as well as the engine session.
        QCOMPARE(page.sender().state(), TransferSender::State::Idle);
    }

    void unacknowledgedPacketStopsTheTransferWithABeepAndAMessage()
    {
        TransferPage &page = *m_page;
        SilentModule &module = m_silentModule;
        m_engine.setPort(&module);
        int beeps = 0;
        // The previous sound comes back, and the scope guard puts it back even when a QCOMPARE
        // returns early.
        const auto sound = setWarningBeepSound([&beeps] { ++beeps; });
        auto restore = qScopeGuard([&] { setWarningBeepSound(sound); });
        // The shortest time-out, shortened further: 100 ms a try.
        page.setAirSpeedUp(30);
        QTest::mouseClick(page.samplePicture(0), Qt::LeftButton);
        const QList<QByteArray> packets = *transfer::buildPackets(
            TransferPage::samplePictureBytes(0), sampleframe::Picture, "/A0A,05");
        QSignalSpy ended(&page, &TransferPage::transferEnded);
        // The host may already hold messages, so only the ones added by this transfer are counted.
        const qsizetype messages = m_host.messages.size();
        QTest::mouseClick(page.sendButton(), Qt::LeftButton);
        // The progress text is set as the first packet goes out, before any event-loop pass.
        QCOMPARE(page.sendProgress()->text(),
                 QString::fromUtf8("ﾊﾟｹｯﾄ送信中: 1 / %1").arg(packets.size()));
        QTRY_COMPARE(ended.size(), 1);

        // transferEnded's first argument is false for a transfer that failed.
        QCOMPARE(ended.first().first().toBool(), false);
        // The first packet, and each of its resends; nothing after it.
        QCOMPARE(module.written,
                 QList<QByteArray>(TransferSender::kMaxResends + 1, packets.first()));
        const QString failed =
            QString::fromUtf8("送信を中止しました。ﾊﾟｹｯﾄ 1 / %1 のACKを受信できませんでした。")
                .arg(packets.size());
        QCOMPARE(page.sendProgress()->text(), failed);
        // The user has looked away: a beep and a message box, once.
        QCOMPARE(beeps, 1);
        QCOMPARE(m_host.messages.size(), messages + 1);
        QCOMPARE(m_host.messages.last(), failed);
        QVERIFY(!m_engine.session().BulkActive);
        QVERIFY(page.sendButton()->isEnabled());

        // Another transmission that takes over is the user's doing: no beep, no box.
        QTest::mouseClick(page.sendButton(), Qt::LeftButton);
        // One write more than the kMaxResends + 1 left by the first transfer means the new
        // transfer's first packet is on the line.
        QTRY_COMPARE(module.written.size(), TransferSender::kMaxResends + 2);
        // Abandoning from the engine ends the transfer with the interrupted text, not the failure
        // text.
        m_engine.abandonBulk();
        QTRY_COMPARE(ended.size(), 2);
        QCOMPARE(page.sendProgress()->text(), QString::fromUtf8("送信を中断しました。"));
        QCOMPARE(beeps, 1);
        QCOMPARE(m_host.messages.size(), messages + 1);
    }

    void dataFrameTooSoonForThePacketIsNoAcknowledgement()
    {
        TransferPage &page = *m_page;
        // The module's list still holds writes from earlier tests.
        m_silentModule.written.clear();
        m_engine.setPort(&m_silentModule);
        // Ten relays at 4800 bit/s: the header cannot be answered within a second.
        page.setRoute({[] { return QByteArray("0A,05"); }, [] { return 10; },
                       [] {
                           return 4800;
                       }});
        QTest::mouseClick(page.samplePicture(0), Qt::LeftButton);
        QTest::mouseClick(page.sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_silentModule.written.size(), 1);
        // Called as soon as the first packet is written, this comes sooner than the route allows
        // an answer, so it is ignored.
        page.AcknowledgePacket();
        QVERIFY(!page.ackLed()->isOn());
        QCOMPARE(page.sender().current(), 0);
        QVERIFY(page.sender().sending());
        // The bulk list was not started again from the next packet.
        QCOMPARE(m_engine.session().BulkIndex, 1);
        QVERIFY(!m_engine.session().AckReceived);
    }

    void receptionWritesOnlyCompleteFiles()
    {
        TransferPage &page = *m_page;
        const QByteArray text = textFile(600);
        // 600 bytes of text come to four packets, a header and three more, so the status below
        // counts to 4.
        const QList<QByteArray> packets = frames(text, sampleframe::TextFile);
        // 0, 1, 3: the gap abandons the reception; nothing is written.
        for (int i : {0, 1, 3, 2})
            page.ReceiveFilePacket(packets.at(i));
        QVERIFY(!QFile::exists(QStringLiteral("RXtemp.txt")));
        // Packets are counted from the header, as on the sending side: sequence 2 is packet 3.
        QCOMPARE(page.receiveStatus()->text(),
                 QString::fromUtf8("受信を中止しました。ﾊﾟｹｯﾄ 3 / 4 が届いていません。"));

        // 0, 1, 1, 2, 3: the repeat is ignored and the file is whole.
        for (int i : {0, 1, 1, 2, 3})
            page.ReceiveFilePacket(packets.at(i));
        QCOMPARE(page.receiveBuffer(), text);
        QCOMPARE(page.receiveSize()->text(), QStringLiteral("600"));
        // In the default mode RXtemp.txt holds upper-case hex, and the screen shows 1200
        // characters for the 600 bytes.
        QCOMPARE(readAll(QStringLiteral("RXtemp.txt")), text.toHex().toUpper());
        QCOMPARE(page.receiveScreen()->toPlainText().size(), 1200);

        // Switching the receive side to text mode rewrites RXtemp.txt with the raw bytes.
        page.findChild<QWidget *>(samplesnames::kReceiveModeGroup)
            ->findChildren<QRadioButton *>()
            .at(1)
            ->click();
        QCOMPARE(page.receiveSize()->text(), QStringLiteral("600"));
        QCOMPARE(readAll(QStringLiteral("RXtemp.txt")), text);
        QVERIFY(
            page.receiveScreen()->toPlainText().startsWith(QStringLiteral("Line of text\nLine")));

        // Double-clicking the received picture clears the receive buffer too.
        QTest::mouseDClick(page.receivedPicture(), Qt::LeftButton);
        QVERIFY(page.receiveBuffer().isEmpty());
        QCOMPARE(page.receiveSize()->text(), QStringLiteral("0"));
    }

    void workingFilesGoToTheDataFolderWhenTheCurrentOneIsGone()
    {
        TransferPage &page = *m_page;
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QByteArray previousData = qgetenv("XDG_DATA_HOME");
        // The working folder falls back under the data location, which honours XDG_DATA_HOME; the
        // guard restores the variable or unsets it if it was not set.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        auto restore = qScopeGuard([&] {
            if (previousData.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", previousData);
        });
        // The folder the tool was started in was removed while it ran: nothing can be
        // written there, whoever runs the tool.
        QVERIFY(QDir().mkdir(QStringLiteral("gone")));
        QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
        // The process still sits in "gone" after it is removed from its parent, so every relative
        // write fails.
        QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("gone")));

        const QByteArray text = textFile(600);
        QSignalSpy received(&page, &TransferPage::fileReceived);
        for (const QByteArray &f : frames(text, sampleframe::TextFile))
            page.ReceiveFilePacket(f);
        QCOMPARE(received.size(), 1);
        const QString path = received.first().first().toString();
        // The signal carries the full path actually written, which must lie under the redirected
        // data folder.
        QVERIFY2(path.startsWith(data.path() + u'/'), qPrintable(path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("RXtemp.txt"));
        QCOMPARE(readAll(path), text.toHex().toUpper());
        QVERIFY(page.receiveStatus()->text().contains(QDir::toNativeSeparators(path)));
        // The send side's working files follow.
        QTest::mouseClick(page.samplePicture(0), Qt::LeftButton);
        // Once moved, the send side writes img0.jpg into the same fallback folder as RXtemp.txt.
        QCOMPARE(readAll(QFileInfo(path).dir().filePath(QStringLiteral("img0.jpg"))),
                 TransferPage::samplePictureBytes(0));
    }

    void receivedPictureThatCannotBeShown()
    {
        TransferPage &page = *m_page;
        const QByteArray sample = TransferPage::samplePictureBytes(0);
        for (const QByteArray &f : frames(sample, sampleframe::Picture))
            page.ReceiveFilePacket(f);
        // A received picture is saved as test.jpg in the current folder, raw and not as hex.
        QCOMPARE(readAll(QStringLiteral("test.jpg")), sample);
        QVERIFY(!page.receivedPicture()->pixmap().isNull());
        QVERIFY(page.receiveStatus()->text().contains(QDir::currentPath()));

        // 700 identical bytes cannot be shown as a picture, yet they are saved and sized like any
        // other file.
        const QByteArray garbage(700, '\x5A');
        for (const QByteArray &f : frames(garbage, sampleframe::Picture))
            page.ReceiveFilePacket(f);
        QCOMPARE(readAll(QStringLiteral("test.jpg")), garbage);
        QCOMPARE(page.receiveSize()->text(), QStringLiteral("700"));
        QCOMPARE(page.receiveScreen()->toPlainText().size(), 1400);
        QVERIFY(page.receiveStatus()->text().endsWith(
            QString::fromUtf8("に保存しました。JPEG画像として表示できません。")));
    }

    void receiveOnlyDisablesTheSendPanel()
    {
        TransferPage &page = *m_page;
        // Only the send side is switched off: sample clicks change nothing, while the receive
        // screen and the acknowledgement LED keep working.
        page.setSendEnabled(false);
        QVERIFY(!page.sendPanel()->isEnabled());
        QTest::mouseClick(page.samplePicture(0), Qt::LeftButton);
        QVERIFY(page.sendBuffer().isEmpty());
        QVERIFY(page.receiveScreen()->isEnabled());
        page.setAckIndicator(true);
        QVERIFY(page.ackLed()->isOn());
    }

private:
    // The engine and the host are shared by every test in this object; the page is given both in
    // init.
    LinkEngine m_engine;
    SilentModule m_silentModule;
    test::RecordingHost m_host;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
    // Declared after the engine and the host, so if cleanup never ran the page would still be
    // destroyed before them.
    std::unique_ptr<TransferPage> m_page;
};

// The page needs a widget application, and QTEST_MAIN creates one when the test is built with Qt
// Widgets.
QTEST_MAIN(TransferPageTest)
#include "transferpage_test.moc"
