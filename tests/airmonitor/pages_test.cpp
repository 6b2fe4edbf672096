#include "airmonitor/airmonitorset.h"
#include "airmonitor/channelplan.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/texts.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"

#include "link/linkengine.h"

#include "recordinghost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace qx7;

/// The pages on their own, with a 429 MHz model and no module behind the link.
class AirMonitorPages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_models.FillModelList(QStringLiteral("All"));
        m_models.SelectModel(0);
        m_page = std::make_unique<FrequencyPage>(m_engine, m_host, m_models);
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
    }

    void cleanup() { m_page.reset(); }

    void rangeCheckWarnsAndKeepsBothValues()
    {
        auto *start = m_page->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
        auto *end = m_page->findChild<QComboBox *>(QStringLiteral("ComboBox3"));
        QCOMPARE(start->count(), 40);
        QCOMPARE(start->currentText(), QStringLiteral("7"));
        QCOMPARE(end->currentText(), QStringLiteral("46"));

        end->setCurrentIndex(end->findText(QStringLiteral("10")));
        start->setFocus();
        start->lineEdit()->selectAll();
        QTest::keyClicks(start, QStringLiteral("20"));
        QTest::keyClick(start, Qt::Key_Enter);
        QCOMPARE(m_host.messages.size(), 1);
        QCOMPARE(m_host.messages.last(), QString::fromUtf8(airtexts::kStartAboveEnd));
        QCOMPARE(start->currentText(), QStringLiteral("20"));
        QCOMPARE(end->currentText(), QStringLiteral("10"));

        // Text that names no channel of the list gives way to the last valid choice.
        start->lineEdit()->selectAll();
        QTest::keyClicks(start, QStringLiteral("99"));
        QTest::keyClick(start, Qt::Key_Enter);
        QCOMPARE(start->currentText(), QStringLiteral("20"));
    }

    void thresholdColoursAndReadout()
    {
        FrequencySweep &sweep = m_page->sweep();
        auto *end = m_page->findChild<QComboBox *>(QStringLiteral("ComboBox3"));
        end->setCurrentIndex(end->findText(QStringLiteral("8")));
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("AbColBitBtn15")),
                          Qt::LeftButton);
        QVERIFY(sweep.running());
        sweep.levelAnswer(100);
        sweep.levelAnswer(101);
        FrequencyChart *chart = m_page->chart();
        QCOMPARE(chart->level(7), -100.0);
        const QColor over = chart->levelColor(7);
        // -100 is over a threshold of -100, -101 is not.
        QVERIFY(over != chart->levelColor(8));

        auto *slider = m_page->findChild<QSlider *>(QString::fromUtf8(airtexts::kThreshold));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Down);
        QCOMPARE(slider->value(), -101);
        QCOMPARE(chart->levelColor(8), over);

        emit chart->barClicked(FrequencyChart::kLevelSeries, 8);
        QCOMPARE(chart->titleLine(2), QStringLiteral("     Freq.: 429.2625 MHz   /   Level: -101"));
        QCOMPARE(chart->toolTip(), QStringLiteral("429.2625  -101"));
        QVERIFY(!sweep.running());
        QVERIFY(chart->crossHair());
    }

    void aMeasurementAndATransferEndEachOtherVisibly()
    {
        // Both need the link: a picture or file transfer waiting for its next
        // acknowledgement would hold the measurement's lines back, and the measurement's
        // lines would be taken for acknowledgements. Whoever starts last ends the other.
        TimePage timePage(m_engine, m_host, m_models);
        QStringList ended;
        connect(&m_engine, &LinkEngine::operationEnded, this,
                [&](const QString &name) { ended << name; });
        for (QPushButton *start :
             {m_page->findChild<QPushButton *>(QStringLiteral("AbColBitBtn15")),
              timePage.findChild<QPushButton *>(QStringLiteral("AbColBitBtn1"))}) {
            ended.clear();
            const ClaimId transfer = m_engine.takeOver(
                LinkClaim::operation(FrameKind::FileTransfer, "transfer", nullptr, {}));
            QVERIFY(m_engine.startBulk(transfer, {"P0\r\n", "P1\r\n"}));
            QTest::mouseClick(start, Qt::LeftButton);
            QVERIFY(start->isChecked());
            QVERIFY(!m_engine.session().BulkActive);
            QCOMPARE(ended, QStringList{"transfer"});

            const ClaimId next = m_engine.takeOver(
                LinkClaim::operation(FrameKind::FileTransfer, "transfer", nullptr, {}));
            QVERIFY(!start->isChecked());
            QCOMPARE(ended.size(), 2);
            m_engine.release(next);
        }
        disconnect(&m_engine, &LinkEngine::operationEnded, this, nullptr);
    }

    void sampleCountBlanksTheGraphButKeepsTheSamples()
    {
        TimePage page(m_engine, m_host, m_models);
        TimeChart *chart = page.chart();
        QCOMPARE(chart->sampleRange().upper, 30.0);
        page.sampling().setLevel(5, -90);
        auto *slider = page.findChild<QSlider *>(QString::fromUtf8(airtexts::kThreshold));
        slider->setValue(-95);
        QCOMPARE(chart->sample(5), -90.0);
        page.findChild<QSpinBox *>(QStringLiteral("AbNumSpin3"))->setValue(40);
        QCOMPARE(chart->sampleRange().upper, 40.0);
        QCOMPARE(chart->sample(5), -140.0);
        slider->setValue(-96);
        QCOMPARE(chart->sample(5), -90.0);
    }

    void startupHeadersAndTheAverageTrace()
    {
        AirMonitorSet set(m_engine, m_host, m_models);
        for (AirChart *chart : {static_cast<AirChart *>(set.frequencyPage()->chart()),
                                static_cast<AirChart *>(set.timePage()->chart())}) {
            QCOMPARE(chart->titleLine(0),
                     QStringLiteral("< Air monitor >   Model name:     File name:     Date: "));
            QCOMPARE(chart->titleLine(1), QStringLiteral("User Memo:"));
        }
        set.initGraphs();
        QCOMPARE(set.timePage()->chart()->titleLine(1), QStringLiteral("User Memo: "));

        // The mean of every level since the last peak clear; the clear starts it again.
        FrequencySweep &sweep = set.frequencyPage()->sweep();
        FrequencyChart *chart = set.frequencyPage()->chart();
        auto *start =
            set.frequencyPage()->findChild<QPushButton *>(QStringLiteral("AbColBitBtn15"));
        set.frequencyPage()
            ->findChild<QComboBox *>(QStringLiteral("ComboBox3"))
            ->setCurrentIndex(0);
        for (int value : {90, 100, 80}) {
            start->click();
            sweep.levelAnswer(value);
            start->click();
        }
        QCOMPARE(chart->average(7), std::optional<double>(-90.0));
        QCOMPARE(chart->average(8), std::nullopt);
        QTest::mouseClick(
            set.frequencyPage()->findChild<QToolButton *>(QStringLiteral("SpeedButton17")),
            Qt::LeftButton);
        QCOMPARE(chart->average(7), std::nullopt);
        start->click();
        sweep.levelAnswer(70);
        QCOMPARE(chart->average(7), std::optional<double>(-70.0));
    }

private:
    LinkEngine m_engine;
    test::RecordingHost m_host;
    ChannelPlan m_models;
    std::unique_ptr<FrequencyPage> m_page;
};

QTEST_MAIN(AirMonitorPages)
#include "pages_test.moc"
