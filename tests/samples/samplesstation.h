#pragma once

#include "formfixture.h"
#include "simfixture.h"

#include "mainwindow/samplesintegration.h"
#include "mainwindow/toolsintegration.h"
#include "samples/designkitpage.h"
#include "samples/messageboardpage.h"
#include "samples/transferpage.h"
#include "tools/hexkeypaddialog.h"
#include "tools/routepanel.h"
#include "tools/stationbox.h"

#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace qx7::test {

inline constexpr int kAirTimeoutMs = 15000;

/// A picture of exactly `size` bytes: the largest sample picture that fits, with a comment
/// segment making up the rest.
inline QByteArray pictureOf(int size)
{
    int sample = TransferPage::kSamplePictures - 1;
    while (sample > 0 && TransferPage::samplePictureBytes(sample).size() + 4 > size)
        --sample;
    QByteArray jpeg = TransferPage::samplePictureBytes(sample);
    const int padding = size - int(jpeg.size()) - 4;
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char((padding + 2) >> 8)).append(char((padding + 2) & 0xFF));
    comment.append(QByteArray(padding, 'x'));
    jpeg.insert(2, comment);
    return jpeg;
}

/// One running tool: its window, tools and samples, with the port open on a station.
struct Station
{
    std::unique_ptr<FormFixture> fixture;
    TMainForm *form = nullptr;

    ToolsSet &tools() const { return fixture->window->tools(); }
    MessageBoardPage *board() const { return fixture->window->samples().messageBoard(); }
    DesignKitPage *kit() const { return fixture->window->samples().designKit(); }
    TransferPage *transfer() const { return fixture->window->samples().transfer(); }
    QTabWidget *tabs(const char *name) const { return form->findChild<QTabWidget *>(name); }

    void activate() const
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void clickTab(const char *pages, int index) const
    {
        QTabBar *bar = tabs(pages)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(tabs(pages)->currentIndex(), index);
    }
};

/// A tool on PC port `port` of the simulator, the model chosen and the port open.
inline std::unique_ptr<Station> openStation(SimFixture &sim, const char *port, const char *model)
{
    auto s = std::make_unique<Station>();
    s->fixture =
        std::make_unique<FormFixture>(FormFixture::iniFor(sim.portPath(QString::fromLatin1(port))));
    s->form = &s->fixture->create();
    s->fixture->chooseModel(QString::fromLatin1(model));
    s->fixture->button("PortButton")->click();
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(s->form->session().PortOpen, kAirTimeoutMs);
    }();
    [&] {
        QTRY_COMPARE_WITH_TIMEOUT(s->tools().routePanel()->sourceBox()->text(),
                                  sim.stationOf(QString::fromLatin1(port)), kAirTimeoutMs);
    }();
    return s;
}

/// Types the route into the route panel's boxes: relays, then the destination.
inline void setRoute(Station &s, const QStringList &stations)
{
    ToolsSet *set = &s.tools();
    RoutePanel *panel = set->routePanel();
    for (int i = 0; i < stations.size(); ++i) {
        StationBox *box = i + 1 < stations.size() ? panel->relayBox(i) : panel->destinationBox();
        const QString typed = stations.at(i);
        QTimer::singleShot(0, set, [set, typed] {
            for (QChar k : typed)
                set->keypadDialog()->pressKey(k);
            set->keypadDialog()->accept();
        });
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QCOMPARE(set->RouteString(), stations.join(QLatin1Char(',')).toLatin1());
}

} // namespace qx7::test
