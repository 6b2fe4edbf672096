#include "fakeport.h"

#include "formfixture.h"
#include "mainwindow/objectnames.h"

#include "mainwindow/texts.h"
#include "mainwindow/toolsintegration.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

namespace {

/// The lowest the widget's layout may make it: its own minimum, else its hint where its size
/// policy lets it shrink that far.
int leastHeight(const QWidget *w)
{
    if (w->minimumHeight() > 0)
        return w->minimumHeight();
    const QSizePolicy::Policy policy = w->sizePolicy().verticalPolicy();
    if (policy == QSizePolicy::Ignored)
        return 0;
    return (policy & QSizePolicy::ShrinkFlag) ? w->minimumSizeHint().height()
                                              : w->sizeHint().height();
}

bool isScrolledViewport(const QWidget *w)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

/// The ancestor (up to the window) that cuts off part of `w`, if any. What lies in a scroll
/// area's viewport is reached by scrolling, so the walk ends there.
const QWidget *clippingAncestor(const QWidget *w, const QWidget *window)
{
    QRect place(w->pos(), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (isScrolledViewport(p))
            return nullptr;
        if (!p->rect().contains(place))
            return p;
        if (p == window)
            return nullptr;
        place.translate(p->pos());
    }
    return nullptr;
}

/// Visible controls of the window that are squeezed below the size their layout promises,
/// whose caption does not fit, that an ancestor cuts off, or tabs that do not fit their bar.
QStringList clippedControls(QWidget &window)
{
    QStringList clipped;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Qt's own parts (a dock's title buttons) are drawn by Qt as it chooses.
        if (!w->isVisible() || w->isWindow() || w->window() != &window ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The parts of a scroll area (viewport, scroll bars, a table's headers) and of a
        // combo box (its text field) are their own.
        if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()) ||
            qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        QString caption;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text().remove(QLatin1Char('&'));
        else if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap())
            caption = l->text();
        QStringList why;
        // Narrower than its hint is fine while the caption fits (checked below); lower cuts
        // the text.
        if (const int least = leastHeight(w); w->height() < least)
            why << QStringLiteral("lower than %1").arg(least);
        if (w->fontMetrics().horizontalAdvance(caption) > w->width())
            why << QStringLiteral("caption cut");
        if (const QWidget *cut = clippingAncestor(w, &window))
            why << QStringLiteral("cut off by %1 (%2)")
                       .arg(cut->objectName(), QString::fromLatin1(cut->metaObject()->className()));
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
                    why << QStringLiteral("tab \"%1\" cut").arg(bar->tabText(i));
        }
        if (!why.isEmpty())
            clipped << QStringLiteral("%1 %2 \"%3\" %4x%5: %6")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                caption)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(why.join(QStringLiteral(", ")));
    }
    return clipped;
}

/// A click on the tab of `tabs` that shows page `index`, as the user makes it.
void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

} // namespace

class WindowLayoutTest : public QObject
{
    Q_OBJECT

private:
    TMainForm &openWithTools(FormFixture &f)
    {
        TMainForm &form = f.create(std::make_unique<FakePort>());
        f.chooseModel("QX7-USB    429MHz");
        f.button("PortButton")->click();
        [&] {
            QTRY_VERIFY(form.session().PortOpen);
        }();
        return form;
    }

private slots:
    void everyPageFitsTheDefaultSizeOrScrolls()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        // The model with every page (the design kit's too).
        f.chooseModel("QX7-KTB    429MHz");
        f.button("PortButton")->click();
        QTRY_VERIFY(form.session().PortOpen);
        // A 1366 x 768 screen holds the window with its title bar and a desktop panel
        // (together about 78 px on the common desktops).
        constexpr int kScreenHeight = 768;
        constexpr int kTitleBarAndPanel = 78;
        QCOMPARE(form.size(), QSize(TMainForm::kStartWidth, TMainForm::kStartHeight));
        QVERIFY(form.height() + kTitleBarAndPanel <= kScreenHeight);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *pages = form.findChild<QTabWidget *>(mainwindownames::kPages);
        auto *samples = form.findChild<QTabWidget *>(mainwindownames::kSamplesPages);
        auto *air = form.findChild<QTabWidget *>(mainwindownames::kAirMonitorPages);
        auto *tools = form.findChild<QTabWidget *>("ToolsPages");
        auto *extended = form.findChild<QPushButton *>("ExtendedSwitch");
        auto *route = form.findChild<QDockWidget *>("RouteSettingDock");
        auto *commands = form.findChild<QDockWidget *>("CommandPanelDock");
        QVERIFY(pages && samples && air && tools && extended && route && commands);

        struct Step
        {
            const char *page;
            std::function<void()> reach;
            int width;
            bool routePanel;
            bool commandPanel;
        };
        const int narrow = TMainForm::kNarrowWidth;
        const int wide = TMainForm::kWideWidth;
        auto toolsPage = [&](int index) {
            return [&, index] {
                clickTab(tools, index);
            };
        };
        const Step steps[] = {
            {"console", [] {}, TMainForm::kStartWidth, true, false},
            {"console with the command panel", [&] { QTest::keyClick(&form, Qt::Key_F5); },
             TMainForm::kStartWidth, true, true},
            {"console and the arrival-rate test",
             [&] { QTest::mouseClick(extended, Qt::LeftButton); }, wide, true, true},
            {"console and the settings page", toolsPage(1), wide, true, true},
            {"console and the channel change", toolsPage(2), wide, true, true},
            {"console and the other commands", toolsPage(3), wide, true, true},
            {"console and tools without the command panel",
             [&] { QTest::keyClick(&form, Qt::Key_F5); }, wide, true, false},
            {"message board", [&] { clickTab(pages, TMainForm::SamplesPage); }, narrow, true,
             false},
            {"transfer", [&] { clickTab(samples, TMainForm::TransferPage); }, narrow, true, false},
            {"design kit", [&] { clickTab(samples, TMainForm::DesignKitPage); }, narrow, true,
             false},
            {"frequency domain", [&] { clickTab(pages, TMainForm::AirMonitorPage); }, wide, true,
             false},
            {"time domain", [&] { clickTab(air, TMainForm::TimeDomainPage); }, wide, false, false},
        };
        // QX7_LAYOUT_SHOTS names a folder for a picture of each step, to look at.
        const QString shots = qEnvironmentVariable("QX7_LAYOUT_SHOTS");
        int shot = 0;
        QStringList problems;
        for (const Step &step : steps) {
            step.reach();
            // A layout that changes posts the change to the layouts around it in turn.
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            const QString where = QString::fromLatin1(step.page);
            QVERIFY2(form.size() == QSize(step.width, TMainForm::kStartHeight), qPrintable(where));
            QVERIFY2(route->isVisible() == step.routePanel, qPrintable(where));
            QVERIFY2(commands->isVisible() == step.commandPanel, qPrintable(where));
            if (!shots.isEmpty())
                form.grab().save(QDir(shots).filePath(
                    QStringLiteral("%1-%2.png")
                        .arg(++shot, 2, 10, QLatin1Char('0'))
                        .arg(QString(where).replace(QLatin1Char(' '), QLatin1Char('-')))));
            const QStringList clipped = clippedControls(form);
            if (!clipped.isEmpty())
                problems << QString::fromLatin1(step.page) + QStringLiteral(":\n  ") +
                                clipped.join(QStringLiteral("\n  "));
        }
        for (const QString &problem : std::as_const(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), "controls are cut off (listed above)");
    }

    void panelsFloatDockBackAndKeepTheirPlace()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        {
            TMainForm &form = openWithTools(f);
            auto *route = form.findChild<QDockWidget *>("RouteSettingDock");
            auto *commands = form.findChild<QDockWidget *>("CommandPanelDock");
            QCOMPARE(route->windowTitle(), QStringLiteral("Route setting"));
            QCOMPARE(commands->windowTitle(), QStringLiteral("Command panel"));
            QVERIFY(route->isVisible() && !route->isFloating());
            QVERIFY(!commands->isVisible());

            auto floatButton = [](QDockWidget *dock) {
                return dock->findChild<QAbstractButton *>("qt_dockwidget_floatbutton");
            };
            QTest::mouseClick(floatButton(route), Qt::LeftButton);
            QVERIFY(route->isFloating());
            QTest::mouseClick(floatButton(route), Qt::LeftButton);
            QVERIFY(!route->isFloating());
            QTest::mouseClick(floatButton(route), Qt::LeftButton);
            QVERIFY(route->isFloating());

            // Nothing is written while the tool runs.
            QFile ini(f.settingsPath());
            QVERIFY(ini.open(QIODevice::ReadOnly));
            QVERIFY(!ini.readAll().contains("[Panels]"));
            ini.close();

            f.button("PortButton")->click();
            form.close();
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QByteArray saved = ini.readAll();
            QVERIFY(saved.contains("[Panels]\nRouteSetting="));
            QVERIFY(saved.contains("\nCommandPanel="));
            QVERIFY(saved.startsWith("[Application]\nFormCaption=QX-7 Test\n"));
            f.close();
        }
        TMainForm &again = openWithTools(f);
        auto *route = again.findChild<QDockWidget *>("RouteSettingDock");
        QVERIFY(route->isVisible());
        QVERIFY(route->isFloating());
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "windowlayout_test.moc"
