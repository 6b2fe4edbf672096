#include "ctl/ctlprogram.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include "qx7version.h"

#include <csignal>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx7ctl"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(qx7::kVersionText));
    // A reader that goes away (| head) ends the run through a failed write, which puts the
    // module back, rather than through the signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Failures are told in one line of the program's own; the link's warnings stay out of it
    // unless QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("qx7.*.warning=false"));

    qx7::CtlProgram program;
    if (!program.prepare(QCoreApplication::arguments(), QCoreApplication::applicationDirPath()))
        return program.exitCode();
    QObject::connect(&program, &qx7::CtlProgram::finished, &app, &QCoreApplication::exit);
    program.start();
    return app.exec();
}
