#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

class QPainter;

namespace qx7 {

/// A scrolling dot-matrix text display. Each dot is a 3 x 3 pixel cell holding a 2 x 2
/// square; each step shifts the picture one dot column to the left and draws the next
/// column of the current line at the right edge, so a step repaints one column only.
class DotMatrixDisplay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCell = 3;
    static constexpr int kFontPixels = 18;

    explicit DotMatrixDisplay(QWidget *parent = nullptr);

    QStringList ShowStrings() const { return m_lines; }
    void setShowStrings(const QStringList &lines) { m_lines = lines; }
    QColor LightColor() const { return m_light; }
    void setLightColor(const QColor &color);
    QColor DarkColor() const { return m_dark; }
    void setDarkColor(const QColor &color);
    QColor BackColor() const { return m_back; }
    void setBackColor(const QColor &color);
    int ShowFontH() const { return m_rows; }
    void setShowFontH(int rows);
    int ShowInterval() const { return m_timer.interval(); }
    /// 0 is ignored: the old interval stays.
    void setShowInterval(int ms);
    bool ShowLoop() const { return m_loop; }
    void setShowLoop(bool loop) { m_loop = loop; }
    int ShowIndex() const { return m_index; }

    void ShowClear();
    void ShowEnd();
    void ShowStart();
    void ShowStop() { m_timer.stop(); }
    bool isScrolling() const { return m_timer.isActive(); }

    int columns() const { return qMax(1, width() / kCell); }
    /// Whether the dot at a column and row is lit.
    bool dotLit(int column, int row) const;
    /// One scroll step, as the timer makes it.
    void step();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadLine(int index);
    void resizeMatrix();
    /// The dot matrix follows the width also while the display is hidden.
    void syncMatrix();
    int matrixColumns() const { return int(m_cells.size()) / m_rows; }
    void paintDot(QPainter &painter, int column, int row) const;

    QStringList m_lines;
    QColor m_light{Qt::green};
    QColor m_dark{0, 128, 128};
    QColor m_back{Qt::black};
    int m_rows = kFontPixels;
    bool m_loop = true;
    int m_index = -1;
    bool m_rewound = true;
    QImage m_line; ///< the current line, one pixel per dot
    int m_lineColumn = 0;
    std::vector<quint8> m_cells; ///< lit dots, column by column from m_first (a ring)
    int m_first = 0;
    QTimer m_timer;
};

} // namespace qx7
