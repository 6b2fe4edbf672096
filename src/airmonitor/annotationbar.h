#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace qx7 {

/// A line edit that reports clicks and double-clicks.
class ClickEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_doubleClicking = false;
};

/// The operating-hour counter: the time since start-up or the last click, as "1h 2m 3s".
class OpHourCounter : public QLabel
{
    Q_OBJECT
public:
    explicit OpHourCounter(QWidget *parent = nullptr);
    /// Whole seconds counted.
    qint64 seconds() const;
    void reset();
    static QString format(qint64 seconds);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showCount();

    QElapsedTimer m_running;
    QTimer m_tick;
};

/// The air monitor's fields of the top panel: memo, date and time, file name, their clear
/// buttons, "書込み" and the operating-hour counter.
class AnnotationBar : public QWidget
{
    Q_OBJECT
public:
    explicit AnnotationBar(QWidget *parent = nullptr);

    QString memo() const { return m_memo->text(); }
    QString date() const { return m_date->text(); }
    QString fileName() const { return m_fileName->text(); }
    void setMemo(const QString &text) { m_memo->setText(text); }
    void setDate(const QString &text) { m_date->setText(text); }
    void setFileName(const QString &text) { m_fileName->setText(text); }
    OpHourCounter *counter() const { return m_counter; }

    /// The current date in the short date format, a space and the time in the long one.
    static QString now();

signals:
    /// "書込み" was pressed.
    void writeRequested();

private:
    ClickEdit *m_memo = nullptr;
    ClickEdit *m_date = nullptr;
    ClickEdit *m_fileName = nullptr;
    OpHourCounter *m_counter = nullptr;
};

} // namespace qx7
