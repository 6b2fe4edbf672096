#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/appfailure.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/texts.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/toolsintegration.h"

#include <memory>

int main(int argc, char *argv[])
{
    qx7::Qx7Application app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(qx7::ui::kApplicationTitle));

    std::unique_ptr<qx7::TMainForm> form;
    try {
        form = std::make_unique<qx7::TMainForm>(QCoreApplication::applicationFilePath());
    } catch (const qx7::StartupError &e) {
        qx7::AppFailure::failUnhandled(QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        qx7::AppFailure::failUnhandled();
        return 1;
    }
    qx7::ToolsIntegration tools(*form);
    const qx7::AirMonitorIntegration airMonitor(*form, tools.tools());
    // The main window stays disabled until the caution window is acknowledged.
    form->show();
    form->cautionDialog()->show();
    return app.exec();
}
