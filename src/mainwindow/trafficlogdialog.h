#pragma once

#include "link/trafficlog.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace qx7 {

/// Asks where the traffic log goes and in which form.
class TrafficLogDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TrafficLogDialog(QWidget *parent = nullptr);

    QString path() const;
    void setPath(const QString &path);
    TrafficLog::Format format() const;

private:
    void browse();

    QLineEdit *m_path = nullptr;
    QComboBox *m_format = nullptr;
};

} // namespace qx7
