#pragma once

#include <QWidget>

class QLabel;

namespace qx7 {

/// A small window with two lines telling the user what the network connection is doing.
class NetworkNotice : public QWidget
{
    Q_OBJECT
public:
    explicit NetworkNotice(QWidget *parent = nullptr);

    void setLines(const QString &first, const QString &second);
    QString firstLine() const;
    QString secondLine() const;

private:
    QLabel *m_first = nullptr;
    QLabel *m_second = nullptr;
};

} // namespace qx7
