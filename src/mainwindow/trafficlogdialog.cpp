/*
 * Asks for the traffic log's file and format: a path field with a browse button, a combo box whose
 * items carry TrafficLog::Format values as item data, and OK and Cancel buttons. path() trims the
 * field and format() turns the current item's data back into a Format. OK closes the dialog only
 * when the trimmed path is non-empty, and typing a name ending in .csv switches the format to CSV.
 */
#include "trafficlogdialog.h"

#include "link/uitext.h"

#include "texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

TrafficLogDialog::TrafficLogDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TrafficLogDialog"));
    setWindowTitle(uiText(mainwindowtexts::kTrafficLogCaption));

    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("TrafficLogPath"));
    m_path->setMinimumWidth(320);
    auto *browse = new QPushButton(uiText(mainwindowtexts::kTrafficLogBrowse));
    browse->setObjectName(QStringLiteral("TrafficLogBrowse"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("TrafficLogFormat"));
    // Each item stores its Format as int data, so format() reads the value rather than the index
    // and does not depend on the order of the items.
    m_format->addItem(uiText(mainwindowtexts::kTrafficLogEscaped),
                      static_cast<int>(TrafficLog::Format::Escaped));
    m_format->addItem(uiText(mainwindowtexts::kTrafficLogHex),
                      static_cast<int>(TrafficLog::Format::Hex));
    m_format->addItem(uiText(mainwindowtexts::kTrafficLogCsv),
                      static_cast<int>(TrafficLog::Format::Csv));

    auto *form = new QFormLayout;
    form->addRow(uiText(mainwindowtexts::kTrafficLogFile), pathRow);
    form->addRow(uiText(mainwindowtexts::kTrafficLogFormat), m_format);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok =
        buttons->addButton(uiText(mainwindowtexts::kComOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("TrafficLogOk"));
    ok->setDefault(true);
    buttons->addButton(uiText(mainwindowtexts::kConfirmCancel), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &TrafficLogDialog::browse);
    // OK with an empty or blank path does nothing: for "   " path() is empty, accept() is not
    // called and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!path().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A file named .csv is most likely meant as one.
    connect(m_path, &QLineEdit::textChanged, this, [this](const QString &text) {
        // This only switches to CSV, case-insensitively, so "log.CSV" selects it too. A format
        // picked earlier is overwritten, and removing the extension later does not switch back.
        if (text.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            m_format->setCurrentIndex(
                m_format->findData(static_cast<int>(TrafficLog::Format::Csv)));
    });
}

QString TrafficLogDialog::path() const
{
    // Surrounding spaces are dropped, so " a.log " gives "a.log".
    return m_path->text().trimmed();
}

void TrafficLogDialog::setPath(const QString &path)
{
    m_path->setText(path);
}

TrafficLog::Format TrafficLogDialog::format() const
{
    return static_cast<TrafficLog::Format>(m_format->currentData().toInt());
}

void TrafficLogDialog::browse()
{
    // The save dialog starts at the current path and does not ask before choosing an existing
    // file. Cancelling returns an empty string, which leaves the field unchanged.
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), path(),
                                                        uiText(mainwindowtexts::kTrafficLogFilter),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

} // namespace qx7
