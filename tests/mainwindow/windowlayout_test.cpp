#include "fakeport.h"

#include "formfixture.h"
#include "mainwindow/objectnames.h"

#include "mainwindow/texts.h"
#include "mainwindow/toolsintegration.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

namespace {

/// Visible controls of the window that are squeezed below their height or whose caption
/// does not fit their width, or that lie outside the window.
QStringList clippedControls(QWidget &window)
{
    QStringList clipped;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Qt's own parts (a dock's title buttons) are drawn by Qt as it chooses.
        if (!w->isVisible() || w->isWindow() || w->window() != &window ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString caption;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text().remove(QLatin1Char('&'));
        else if (auto *l = qobject_cast<QLabel *>(w))
            caption = l->text();
        else if (!qobject_cast<QGroupBox *>(w) && !qobject_cast<QComboBox *>(w))
            continue;
        const QRect place(w->mapTo(&window, QPoint(0, 0)), w->size());
        const bool squeezed = w->height() < w->minimumSizeHint().height();
        const bool captionCut = w->fontMetrics().horizontalAdvance(caption) > w->width();
        if (squeezed || captionCut || !window.rect().contains(place))
            clipped << QStringLiteral("%1 \"%2\" %3x%4")
                           .arg(w->objectName(), caption)
                           .arg(w->width())
                           .arg(w->height());
    }
    return clipped;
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
    void noControlOfAnyPageIsClippedAtTheDefaultSize()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = openWithTools(f);
        QCOMPARE(form.size(), QSize(TMainForm::kStartWidth, TMainForm::kStartHeight));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *pages = form.findChild<QTabWidget *>(mainwindownames::kPages);
        auto *samples = form.findChild<QTabWidget *>(mainwindownames::kSamplesPages);
        auto *air = form.findChild<QTabWidget *>(mainwindownames::kAirMonitorPages);
        auto *extended = form.findChild<QPushButton *>("ExtendedSwitch");

        struct Step
        {
            const char *page;
            std::function<void()> reach;
        };
        const Step steps[] = {
            {"console",
             [] {
             }},
            {"console with the command panel",
             [&] {
                 QTest::keyClick(&form, Qt::Key_F5);
             }},
            {"console and tools",
             [&] {
                 extended->click();
             }},
            {"message board",
             [&] {
                 pages->setCurrentIndex(TMainForm::SamplesPage);
             }},
            {"transfer",
             [&] {
                 samples->setCurrentIndex(TMainForm::TransferPage);
             }},
            {"frequency domain",
             [&] {
                 pages->setCurrentIndex(TMainForm::AirMonitorPage);
             }},
            {"time domain",
             [&] {
                 air->setCurrentIndex(TMainForm::TimeDomainPage);
             }},
        };
        for (const Step &step : steps) {
            step.reach();
            QApplication::processEvents();
            const QStringList clipped = clippedControls(form);
            QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                            step.page, clipped.join(QStringLiteral(", ")))));
        }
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
