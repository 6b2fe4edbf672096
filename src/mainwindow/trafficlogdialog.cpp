#include "trafficlogdialog.h"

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

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TrafficLogDialog::TrafficLogDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TrafficLogDialog"));
    setWindowTitle(u8(ui::kTrafficLogCaption));

    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("TrafficLogPath"));
    m_path->setMinimumWidth(320);
    auto *browse = new QPushButton(u8(ui::kTrafficLogBrowse));
    browse->setObjectName(QStringLiteral("TrafficLogBrowse"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("TrafficLogFormat"));
    m_format->addItem(u8(ui::kTrafficLogEscaped), static_cast<int>(TrafficLog::Format::Escaped));
    m_format->addItem(u8(ui::kTrafficLogHex), static_cast<int>(TrafficLog::Format::Hex));
    m_format->addItem(u8(ui::kTrafficLogCsv), static_cast<int>(TrafficLog::Format::Csv));

    auto *form = new QFormLayout;
    form->addRow(u8(ui::kTrafficLogFile), pathRow);
    form->addRow(u8(ui::kTrafficLogFormat), m_format);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(u8(ui::kComOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("TrafficLogOk"));
    ok->setDefault(true);
    buttons->addButton(u8(ui::kConfirmCancel), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &TrafficLogDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!path().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A file named .csv is most likely meant as one.
    connect(m_path, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            m_format->setCurrentIndex(
                m_format->findData(static_cast<int>(TrafficLog::Format::Csv)));
    });
}

QString TrafficLogDialog::path() const
{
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
    const QString chosen =
        QFileDialog::getSaveFileName(this, windowTitle(), path(), u8(ui::kTrafficLogFilter),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

} // namespace qx7
