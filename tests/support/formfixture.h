#pragma once

#include "modalanswer.h"

#include "mainwindow/objectnames.h"
#include "pseudoterminal.h"

#include "mainwindow/appfailure.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/consoleview.h"
#include "mainwindow/mainwindowassembly.h"
#include "mainwindow/tmainform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qx7::test {

class ModuleEnd;

/// A program folder in a temporary directory: settings file, icon, and the main window with
/// every feature, built from it as the program builds it, with the failure path recorded
/// instead of ending the test.
class FormFixture
{
public:
    explicit FormFixture(const QByteArray &ini, bool withIcon = true)
    {
        if (withIcon)
            QFile::copy(qEnvironmentVariable("QX7_SOURCE_DIR") + "/dist/QX7Eval/qx7eval.png",
                        m_dir.filePath("qx7eval.png"));
        if (!ini.isNull()) {
            QFile file(settingsPath());
            if (file.open(QIODevice::WriteOnly))
                file.write(ini);
        }
        AppFailure::setHandler([this](const QString &message) { failures << message; });
    }
    ~FormFixture()
    {
        close();
        AppFailure::setHandler({});
    }

    static QByteArray iniFor(const QString &port, const QByteArray &extra = {})
    {
        return "[Application]\nFormCaption=QX-7 Test\nAppTitle=QX-7 title\nAppIcon=qx7eval.png\n"
               "CPUpower=1\n[Information]\ndestination=All\n" +
               extra + "[ComPort1]\nPort=" + port.toUtf8() +
               "\nBaudRate=19200\nStopBits=1\nDataBits=8\nParity=None\nFlowControl=Hardware\n";
    }

    /// The main loop was asked to end (as "閉じる" does); later waits of the test must
    /// still run their loops, so the request is consumed here.
    static void clearQuitRequest()
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    QString programPath() const { return m_dir.filePath("qx7eval"); }
    QString settingsPath() const { return m_dir.filePath("qx7eval.ini"); }

    TMainForm &create(std::unique_ptr<ModulePort> port = {})
    {
        window = std::make_unique<MainWindowAssembly>(programPath(), std::move(port));
        form = &window->form();
        window->show();
        form->cautionDialog()->findChild<QPushButton *>("CautionOkButton")->click();
        return *form;
    }

    /// The window and its features go, as when the program ends.
    void close()
    {
        form = nullptr;
        window.reset();
    }

    QComboBox *modelList() const
    {
        return form->findChild<QComboBox *>(mainwindownames::kModelList);
    }
    QPushButton *button(const char *name) const { return form->findChild<QPushButton *>(name); }

    void chooseModel(const QString &name)
    {
        const int item = modelList()->findText(name);
        QVERIFY2(item >= 0, qPrintable(name));
        modelList()->setCurrentIndex(item);
        form->applyModelChoice(item);
    }

    /// Opens the port of the chosen model and answers the opening lines, so that the
    /// module's channel 0A and equipment ID 01 are captured: the window as a user has it
    /// once the module is connected.
    void openAndCapture(ModuleEnd &module);

    QStringList failures;
    std::unique_ptr<MainWindowAssembly> window;
    TMainForm *form = nullptr;

private:
    QTemporaryDir m_dir;
};

/// The module side of a pseudo-terminal: what arrived, and answers.
class ModuleEnd
{
public:
    explicit ModuleEnd(Pty &pty)
        : m_pty(pty)
    {}

    /// Waits until `line` has arrived next and takes it off the received bytes.
    bool expect(const QByteArray &line, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            m_received += m_pty.readAvailable();
            if (m_received.size() >= line.size()) {
                const bool match = m_received.startsWith(line);
                if (match)
                    m_received.remove(0, line.size());
                else
                    qWarning() << "expected" << line << "got" << m_received;
                return match;
            }
            QTest::qWait(10);
        }
        qWarning() << "expected" << line << "got only" << m_received;
        return false;
    }

    /// True when nothing arrives for `ms` milliseconds.
    bool silentFor(int ms)
    {
        QTest::qWait(ms);
        m_received += m_pty.readAvailable();
        if (!m_received.isEmpty())
            qWarning() << "unexpected" << m_received;
        return m_received.isEmpty();
    }

    void answer(const QByteArray &bytes) { m_pty.write(bytes); }

    QByteArray received()
    {
        m_received += m_pty.readAvailable();
        return m_received;
    }

private:
    Pty &m_pty;
    QByteArray m_received;
};

inline void FormFixture::openAndCapture(ModuleEnd &module)
{
    button("PortButton")->click();
    QVERIFY(module.expect("@MDCD\r\n"));
    module.answer("*MD=CD\r\n");
    QVERIFY(module.expect("@CH\r\n"));
    module.answer("*CH=0A\r\n");
    QVERIFY(module.expect("@EI\r\n"));
    module.answer("*EI=01\r\n");
    QTRY_COMPARE(form->session().SavedEquipmentId, 1);
}

} // namespace qx7::test
