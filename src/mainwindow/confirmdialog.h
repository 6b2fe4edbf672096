#pragma once

#include <QDialog>

class QLabel;

namespace qx7 {

/// The "Caution !" confirmation with two message lines, "OK" and "キャンセル".
class ConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmDialog(QWidget *parent = nullptr);

    void setLines(const QString &first, const QString &second);
    /// Sets the lines, beeps and asks; true only for "OK".
    bool confirm(const QString &first, const QString &second);

private:
    QLabel *m_first = nullptr;
    QLabel *m_second = nullptr;
};

} // namespace qx7
