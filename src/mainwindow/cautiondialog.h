#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

namespace qx7 {

/// The notice shown at start (and when the port is asked for before a model is chosen):
/// while it is up, the main window cannot be used.
class CautionDialog : public QDialog
{
    Q_OBJECT
public:
    CautionDialog(const QString &region, QWidget *mainWindow);

    QString destinationLine() const;

signals:
    void acknowledged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void acknowledge();

    QPointer<QWidget> m_mainWindow;
    QLabel *m_destination = nullptr;
};

} // namespace qx7
