#include "confirmdialog.h"

#include "texts.h"
#include "widgets/warningbeep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

ConfirmDialog::ConfirmDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOKBottomDlg1"));
    setWindowTitle(QString::fromUtf8(mainwindowtexts::kConfirmCaption));
    m_first = new QLabel;
    m_first->setObjectName(QStringLiteral("Label1"));
    m_second = new QLabel;
    m_second->setObjectName(QStringLiteral("Label2"));
    auto *ok = new QPushButton(QString::fromUtf8(mainwindowtexts::kConfirmOk));
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *cancel = new QPushButton(QString::fromUtf8(mainwindowtexts::kConfirmCancel));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ConfirmDialog::setLines(const QString &first, const QString &second)
{
    m_first->setText(first);
    m_second->setText(second);
}

bool ConfirmDialog::confirm(const QString &first, const QString &second)
{
    setLines(first, second);
    warningBeep();
    return exec() == QDialog::Accepted;
}

} // namespace qx7
