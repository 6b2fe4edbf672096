#pragma once

#include <QProgressBar>

namespace qx7 {

/// A progress bar drawn as a row of LED segments lit up to the value, or as a single lit
/// segment at the value's place.
class LedProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    enum class Style { Led, Point };

    explicit LedProgressBar(QWidget *parent = nullptr);

    void setStyle(Style style);
    Style style() const { return m_style; }
    /// Segments wholly done (-1 while nothing is in progress; the point shows the last
    /// one, or the first before any is done) and how many fit.
    int doneSegments() const;
    int segmentCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style = Style::Led;
};

} // namespace qx7
