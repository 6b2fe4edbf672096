#include "formfixture.h"

#include "mainwindow/consoleview.h"
#include "mainwindow/presentationintegration.h"
#include "presentation/optionswindow.h"
#include "presentation/tversion.h"
#include "presentation/versionbox.h"

#include <QColorDialog>
#include <QLabel>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

/// The options window and the version box inside the main window.
class PresentationIntegrationTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpLeavesTheFileAndOptionsRecolourTheConsole()
    {
        const QByteArray ini = FormFixture::iniFor(QStringLiteral("/dev/null"),
                                                   "[Graph setting]\nClipBoardImageType=1\n"
                                                   "[HelpResource]\nHelpLabel1=QX-7\n");
        FormFixture fixture(ini);
        TMainForm &form = fixture.create();
        PresentationIntegration presentation(form);
        QFile file(fixture.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ini);
        QCOMPARE(presentation.options()->clipboardImageType(), 1);
        QCOMPARE(presentation.versionBox()->label(7)->text(), TVersion::program().StringVersion);

        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(presentation.options()->isVisible());

        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog->accept();
        });
        presentation.options()->PickColour(QStringLiteral("Font"));
        QCOMPARE(form.colorSetting(QStringLiteral("Font")), 0x302010);
        QCOMPARE(form.console()->textColor(), QColor(0x10, 0x20, 0x30));
    }
};

QTEST_MAIN(PresentationIntegrationTest)
#include "presentationintegration_test.moc"
