#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qx7::test {

/// Clicks the button captioned `caption` in every modal window that opens while it lives,
/// so a test can drive code that asks the user something. Remembers the last window's text.
class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(QString caption, QObject *parent = nullptr)
        : QObject(parent)
        , m_caption(std::move(caption))
    {
        m_clock.start();
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool answered() const { return m_answers > 0; }
    int answers() const { return m_answers; }
    QString text() const { return m_text; }
    /// The texts of every message box answered, in order.
    QStringList texts() const { return m_texts; }

private:
    void poll()
    {
        if (m_clock.elapsed() > 60000) {
            m_timer.stop();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_text = box->text();
            m_texts << m_text;
        }
        for (QAbstractButton *b : modal->findChildren<QAbstractButton *>()) {
            if (QString(b->text()).remove(QLatin1Char('&')) == m_caption) {
                m_last = modal;
                ++m_answers;
                b->click();
                return;
            }
        }
    }

    QString m_caption;
    QString m_text;
    QStringList m_texts;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_last;
    int m_answers = 0;
};

/// Runs `answer` on the next modal window that opens.
inline void onNextModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

} // namespace qx7::test
