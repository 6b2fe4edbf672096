/*
 * Runs the installer window. Its finished signal reaches quit through a queued connection, so a
 * finish emitted inside StartInstaller, before exec starts, is delivered once the loop runs and
 * still ends it.
 */
#include "installerwindow.h"
#include "texts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(qx7::installtexts::kApplicationTitle.toString());

    qx7::install::InstallerWindow window(QCoreApplication::applicationFilePath());
    QObject::connect(&window, &qx7::install::InstallerWindow::finished, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    window.StartInstaller();
    window.show();
    return app.exec();
}
