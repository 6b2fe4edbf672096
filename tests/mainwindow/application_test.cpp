/*
 * Checks that an exception thrown from a timer slot under Qx7Application is caught and turned into
 * AppFailure's one fixed message for the handler. Afterwards AppFailure reports ending, and
 * further fail calls reach the handler no more.
 */
#include "mainwindow/appfailure.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/texts.h"

#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace qx7;

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void exceptionEscapingAHandlerEndsWithTheMessage()
    {
        QStringList messages;
        AppFailure::setHandler([&](const QString &m) { messages << m; });
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [] { throw std::runtime_error("boom"); });
        timer.start(0);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.front(),
                 QStringLiteral("     ｱﾌﾟﾘｹｰｼｮﾝｴﾗｰが発生しました。ﾌﾟﾛｸﾞﾗﾑを終了します"));
        QVERIFY(AppFailure::ending());
        // Later failures during the same ending are not shown again.
        AppFailure::fail(QStringLiteral("again"));
        QCOMPARE(messages.size(), 1);
        // The handler is cleared because its lambda captures the local list, which dies when this
        // slot returns.
        AppFailure::setHandler({});
    }
};

int main(int argc, char *argv[])
{
    Qx7Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
