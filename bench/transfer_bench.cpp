// The 20000-byte picture transfer over a one-relay route of qx7sim, without loss, against
// the simulator's own time for the same 81 packets. The baseline is a bare client on the
// source station's port that sends each packet the moment the acknowledgement of the last
// one has arrived: what is left is the air time and the serial pacing of the simulator.
// The tool is then timed from the send key to the acknowledgement of the last packet; the
// file the receiving window writes is checked after that, outside the time.
//
//   transfer_bench [speed]        (QX7_BENCH_SPEED also sets it; default 10, runs 3)
#include "samplesstation.h"

#include "mainwindow/objectnames.h"

#include "ptyclient.h"
#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/transferpage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr int kRuns = 3;
// How long the receiving window may take to hand over the file after the sender's last
// acknowledgement; not part of the time reported.
constexpr int kDeliveryTimeoutMs = 20000;
constexpr QByteArrayView kAck = "*DR=00\r\n";

int speed()
{
    const int s = qEnvironmentVariableIntValue("QX7_BENCH_SPEED");
    return s > 0 ? s : 10;
}

QByteArray pictureOf(int size)
{
    QByteArray jpeg = TransferPage::samplePictureBytes(2);
    const int padding = size - int(jpeg.size()) - 4;
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char((padding + 2) >> 8)).append(char((padding + 2) & 0xFF));
    comment.append(QByteArray(padding, 'x'));
    jpeg.insert(2, comment);
    return jpeg;
}

} // namespace

class TransferBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        m_picture = pictureOf(transfer::kMaxFileBytes);
        QFile f(QStringLiteral("picture.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_picture);
        QFile n(QStringLiteral("net.ini"));
        QVERIFY(n.open(QIODevice::WriteOnly));
        n.write("[network]\ndeviceserver = none\n[station 01]\npc = A\n[station 0A]\n"
                "[station 05]\npc = B\n[link 01 0A]\n[link 0A 05]\n");
    }

    void transferAgainstTheSimulatorsOwnTime()
    {
        const auto packets = *transfer::buildPackets(m_picture, sampleframe::Picture, "/A0A,05");
        QList<double> baseline;
        QList<double> tool;
        for (int run = 0; run < kRuns; ++run) {
            startSim();
            baseline << bareClient(packets);
            QVERIFY(m_sim.stop());
            startSim();
            tool << toolTransfer();
            m_a.reset();
            m_b.reset();
            QVERIFY(m_sim.stop());
        }
        std::sort(baseline.begin(), baseline.end());
        std::sort(tool.begin(), tool.end());
        const double b = baseline.at(kRuns / 2);
        const double t = tool.at(kRuns / 2);
        std::printf("transfer of %d bytes in %lld packets, qx7sim --speed %d with pacing\n",
                    transfer::kMaxFileBytes, static_cast<long long>(packets.size()), speed());
        std::printf("  simulator's own time (bare client): median %.0f ms (min %.0f, max %.0f)\n",
                    b, baseline.first(), baseline.last());
        std::printf("  qx7eval:                            median %.0f ms (min %.0f, max %.0f)\n",
                    t, tool.first(), tool.last());
        std::printf("  ratio %.3f (goal at most 1.05)\n", t / b);
        std::printf("  at the real air rate that is about %.1f s against %.1f s\n",
                    t * speed() / 1000.0, b * speed() / 1000.0);
    }

private:
    void startSim()
    {
        SimStart options;
        options.speed = speed();
        options.pacing = true;
        options.networkFile = m_dir.filePath(QStringLiteral("net.ini"));
        QVERIFY2(m_sim.start(options), qPrintable(m_sim.errorString()));
    }

    double bareClient(const QList<QByteArray> &packets)
    {
        PtyClient a;
        PtyClient b;
        if (!a.open(m_sim.portPath(QStringLiteral("A"))) ||
            !b.open(m_sim.portPath(QStringLiteral("B"))))
            return 0;
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray &p : packets) {
            a.write(p);
            if (a.readUntil(kAck, 10000).isEmpty()) {
                qWarning() << "bare client: no acknowledgement";
                return 0;
            }
            b.discard(0);
        }
        return double(clock.nsecsElapsed()) / 1e6;
    }

    double toolTransfer()
    {
        m_a = openStation(m_sim, "A", "QX7-KTA    429MHz");
        m_b = openStation(m_sim, "B", "QX7-KTA    429MHz");
        setRoute(*m_a, {QStringLiteral("0A"), QStringLiteral("05")});
        for (Station *s : {m_b.get(), m_a.get()}) {
            s->activate();
            s->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
            s->clickTab(mainwindownames::kSamplesPages, TMainForm::TransferPage);
        }
        TransferPage *sender = m_a->transfer();
        sender->openPicture(QStringLiteral("picture.jpg"));
        QSignalSpy ended(sender, &TransferPage::transferEnded);
        QSignalSpy received(m_b->transfer(), &TransferPage::fileReceived);
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        sender->SendFile();
        if (!ended.wait(600000) || !ended.first().first().toBool()) {
            qWarning() << "transfer did not complete:" << sender->sendProgress()->text();
            return 0;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // The far module acknowledges the last packet before its tool has taken it in.
        if (received.isEmpty() && !received.wait(kDeliveryTimeoutMs)) {
            qWarning() << "the receiving window did not take in the picture";
            return ms;
        }
        QFile file(received.first().first().toString());
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != m_picture)
            qWarning() << "the picture was not written as sent:" << file.fileName();
        return ms;
    }

    QTemporaryDir m_dir;
    QByteArray m_picture;
    SimFixture m_sim;
    std::unique_ptr<Station> m_a;
    std::unique_ptr<Station> m_b;
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' program folders take the icon from the source tree, as in the tests.
    if (qEnvironmentVariableIsEmpty("QX7_SOURCE_DIR"))
        qputenv("QX7_SOURCE_DIR", QX7_SOURCE_DIR);
    if (argc > 1)
        qputenv("QX7_BENCH_SPEED", argv[1]);
    QApplication app(argc, argv);
    TransferBench bench;
    char *args[] = {argv[0], nullptr};
    return QTest::qExec(&bench, 1, args);
}

#include "transfer_bench.moc"
