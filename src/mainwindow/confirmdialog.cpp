/*
 * Builds a modal confirmation with two text lines and the buttons OK and Cancel. Cancel is the
 * default button, so Enter declines. confirm() fills the lines, beeps and runs exec(); it returns
 * true only when OK accepted the dialog, and closing the window counts as a rejection.
 */
#include "confirmdialog.h"

#include "mainwindow/objectnames.h"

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
    setObjectName(mainwindownames::kConfirmDialog);
    setWindowTitle(QString::fromUtf8(mainwindowtexts::kConfirmCaption));
    m_first = new QLabel;
    m_first->setObjectName(mainwindownames::kConfirmLine1);
    m_second = new QLabel;
    m_second->setObjectName(mainwindownames::kConfirmLine2);
    auto *ok = new QPushButton(QString::fromUtf8(mainwindowtexts::kConfirmOk));
    ok->setObjectName(mainwindownames::kConfirmOk);
    auto *cancel = new QPushButton(QString::fromUtf8(mainwindowtexts::kConfirmCancel));
    cancel->setObjectName(mainwindownames::kConfirmCancel);
    cancel->setDefault(true);

    auto *buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge of the row.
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
    // The lines can also be changed through this method alone, without the beep and the modal wait
    // of confirm().
    m_first->setText(first);
    m_second->setText(second);
}

bool ConfirmDialog::confirm(const QString &first, const QString &second)
{
    setLines(first, second);
    warningBeep();
    // exec() blocks in a local event loop until a button or the window's close box ends the
    // dialog.
    return exec() == QDialog::Accepted;
}

} // namespace qx7
