// Two measurements of the picture transfer between two windows on qx7sim.
//
// 1. The 20000-byte picture over a one-relay route, without loss, against the simulator's
//    own time for the same 81 packets. The baseline is a bare client on the source
//    station's port that sends each packet the moment the acknowledgement of the last one
//    has arrived: what is left is the air time and the serial pacing of the simulator.
//
// 2. Recovery from loss at the real air pace: the 5100-byte picture (22 packets) over the
//    two-relay route, without loss and with 10 % of the frames on the link between the
//    relays lost, for three seeds; the two medians and their ratio.
//
// The tool is timed from the send key to the acknowledgement of the last packet; the file
// the receiving window writes is checked after that, outside the time.
//
//   transfer_bench [speed] [function...]
//       speed: of the first measurement (QX7_BENCH_SPEED also sets it; default 10, runs 3);
//       QX7_BENCH_LOSS_SPEED sets that of the second (default 1, the real air pace).
#include "samplesstation.h"

#include "mainwindow/objectnames.h"

#include "ptyclient.h"
#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/transferpage.h"
#include "spread.h"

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
constexpr int kLossSeeds = 3;
constexpr int kLossFileBytes = 5100;
constexpr int kLossPercent = 10;
constexpr double kLossGoal = 1.3;
// How long the receiving window may take to hand over the file after the sender's last
// acknowledgement; not part of the time reported.
constexpr int kDeliveryTimeoutMs = 20000;
constexpr QByteArrayView kAck = "*DR=00\r\n";

int speed()
{
    const int s = qEnvironmentVariableIntValue("QX7_BENCH_SPEED");
    return s > 0 ? s : 10;
}

int lossSpeed()
{
    const int s = qEnvironmentVariableIntValue("QX7_BENCH_LOSS_SPEED");
    return s > 0 ? s : 1;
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
        m_small = pictureOf(kLossFileBytes);
        writeFile(QStringLiteral("picture.jpg"), m_picture);
        writeFile(QStringLiteral("small.jpg"), m_small);
        writeFile(QStringLiteral("net.ini"),
                  "[network]\ndeviceserver = none\n[station 01]\npc = A\n[station 0A]\n"
                  "[station 05]\npc = B\n[link 01 0A]\n[link 0A 05]\n");
        for (const int loss : {0, kLossPercent})
            writeFile(QStringLiteral("relays%1.ini").arg(loss),
                      "[network]\ndeviceserver = none\n[station 01]\npc = A\n[station 0A]\n"
                      "[station 0B]\n[station 05]\npc = B\n[link 01 0A]\n[link 0A 0B]\nloss = " +
                          QByteArray::number(loss) + "\n[link 0B 05]\n");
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
            tool << toolTransfer(QStringLiteral("picture.jpg"), m_picture, {"0A", "05"}, speed());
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
        std::printf("result transfer-clean %.3f %.3f %.3f\n", t / b, tool.first() / b,
                    tool.last() / b);
        std::printf("  at the real air rate that is about %.1f s against %.1f s\n",
                    t * speed() / 1000.0, b * speed() / 1000.0);
    }

    void lossRecoveryAtTheRealAirPace()
    {
        QList<double> clean;
        QList<double> lossy;
        QList<int> sent;
        const QStringList route{QStringLiteral("0A"), QStringLiteral("0B"), QStringLiteral("05")};
        for (int seed = 1; seed <= kLossSeeds; ++seed) {
            for (const int loss : {0, kLossPercent}) {
                startSim(QStringLiteral("relays%1.ini").arg(loss), lossSpeed(), quint64(seed));
                const double ms =
                    toolTransfer(QStringLiteral("small.jpg"), m_small, route, lossSpeed());
                (loss == 0 ? clean : lossy) << ms;
                if (loss != 0)
                    sent << m_sim.stateValue("01", "sent.0A").toInt();
                m_a.reset();
                m_b.reset();
                QVERIFY(m_sim.stop());
            }
        }
        const qsizetype packets = transfer::packetCount(kLossFileBytes);
        const double c = bench::spread(clean).median;
        const double l = bench::spread(lossy).median;
        std::printf("transfer of %d bytes in %lld packets over two relays, qx7sim --speed %d "
                    "with pacing, seeds 1..%d\n",
                    kLossFileBytes, static_cast<long long>(packets), lossSpeed(), kLossSeeds);
        auto runs = [](const QList<double> &v) {
            QByteArray out;
            for (double ms : v)
                out.append(out.isEmpty() ? "" : ", ")
                    .append(QByteArray::number(ms / 1000.0, 'f', 1));
            return out;
        };
        std::printf("  without loss:                median %.1f s (runs %s s)\n", c / 1000.0,
                    runs(clean).constData());
        std::printf("  %d %% loss between the relays: median %.1f s (runs %s s)\n", kLossPercent,
                    l / 1000.0, runs(lossy).constData());
        QByteArray counts;
        for (int n : sent)
            counts.append(counts.isEmpty() ? "" : ", ").append(QByteArray::number(n));
        std::printf("  packets sent under loss: %s (%lld without)\n", counts.constData(),
                    static_cast<long long>(packets));
        std::printf("  ratio of the medians %.3f (goal at most %.1f)\n", c > 0 ? l / c : 0.0,
                    kLossGoal);
        if (c > 0 && !lossy.isEmpty()) {
            const bench::Spread spread = bench::spread(lossy);
            std::printf("result transfer-lossy %.3f %.3f %.3f\n", l / c, spread.low / c,
                        spread.high / c);
        }
    }

private:
    static void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void startSim(const QString &network = QStringLiteral("net.ini"), int simSpeed = speed(),
                  quint64 seed = 1)
    {
        SimStart options;
        options.seed = seed;
        options.speed = simSpeed;
        options.pacing = true;
        options.networkFile = m_dir.filePath(network);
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

    double toolTransfer(const QString &file, const QByteArray &picture, const QStringList &route,
                        int simSpeed)
    {
        m_a = openStation(m_sim, "A", "QX7-KTA    429MHz");
        m_b = openStation(m_sim, "B", "QX7-KTA    429MHz");
        setRoute(*m_a, route);
        for (Station *s : {m_b.get(), m_a.get()}) {
            s->activate();
            s->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
            s->clickTab(mainwindownames::kSamplesPages, TMainForm::TransferPage);
            s->transfer()->setAirSpeedUp(simSpeed);
        }
        TransferPage *sender = m_a->transfer();
        sender->openPicture(file);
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
        QFile written(received.first().first().toString());
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != picture)
            qWarning() << "the picture was not written as sent:" << written.fileName();
        return ms;
    }

    QTemporaryDir m_dir;
    QByteArray m_picture;
    QByteArray m_small;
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
    // What follows the speed names the measurements to make (all when none).
    QList<char *> args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args << argv[i];
    return QTest::qExec(&bench, int(args.size()), args.data());
}

#include "transfer_bench.moc"
