#pragma once

#include <QProgressBar>
#include <QTimer>

namespace qx7 {

/// A progress bar drawn as a row of LED segments lit up to the value, or as a single lit
/// segment at the value's place.
class LedProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    enum class Style { Led, Point };

    explicit LedProgressBar(QWidget *parent = nullptr);

    /// How often a bar whose value changes quickly is drawn at most.
    static constexpr int kRefreshMs = 33;

    /// Hides QProgressBar::setValue (call it through this class), which repaints at once on
    /// every change: during a fast scan that costs more than the scan's own work. A change is
    /// shown at once unless another was shown less than kRefreshMs ago; then the latest one
    /// is shown when that time is up.
    void setValue(int value);
    /// Shows "nothing in progress" at once; a change still waiting to be shown is dropped.
    void reset();

    void setStyle(Style style);
    Style style() const { return m_style; }
    /// Segments wholly done (-1 while nothing is in progress; the point shows the last
    /// one, or the first before any is done) and how many fit.
    int doneSegments() const;
    int segmentCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPending();

    Style m_style = Style::Led;
    QTimer m_refreshTimer;
    int m_pending = 0;
    bool m_hasPending = false;
};

} // namespace qx7
