#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/appfailure.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/presentationintegration.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/samplesintegration.h"
#include "mainwindow/texts.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/toolsintegration.h"
#include "presentation/tversion.h"

#include <cstdio>
#include <cstring>

#include <memory>

int main(int argc, char *argv[])
{
    // Answered before any window or settings file is touched, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qx7eval %s\n", qPrintable(qx7::TVersion::program().StringVersion));
            return 0;
        }
    }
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
    const qx7::PresentationIntegration presentation(*form);
    const qx7::SamplesIntegration samples(*form, tools.tools());
    const qx7::AirMonitorIntegration airMonitor(*form, tools.tools());
    // The main window stays disabled until the caution window is acknowledged.
    form->show();
    form->cautionDialog()->show();
    return app.exec();
}
