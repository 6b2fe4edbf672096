/*
 * A two-line tool window that stays above other windows. setLines replaces both lines together,
 * and the getters read back the labels' current text.
 */
#include "networknotice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qx7 {

NetworkNotice::NetworkNotice(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NetworkNotice"));
    m_first = new QLabel;
    m_second = new QLabel;
    QFont big = font();
    // Both lines use the widget's font enlarged by four points; for example 9 pt becomes 13 pt.
    big.setPointSize(big.pointSize() + 4);
    m_first->setFont(big);
    m_second->setFont(big);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_first, 0, Qt::AlignHCenter);
    layout->addWidget(m_second, 0, Qt::AlignHCenter);
}

void NetworkNotice::setLines(const QString &first, const QString &second)
{
    m_first->setText(first);
    m_second->setText(second);
}

QString NetworkNotice::firstLine() const
{
    return m_first->text();
}

QString NetworkNotice::secondLine() const
{
    return m_second->text();
}

} // namespace qx7
