/*
 * Scrolls a list of text lines across a grid of dots, one dot column per timer tick. Each line is
 * drawn once into a white image whose other pixels become lit dots. step copies one image column
 * into a ring of dot columns, moves the ring start on, and scrolls the widget left by one cell, so
 * only the new column needs painting. The ring is rebuilt empty whenever the width in cells
 * changes. After ShowEnd, ShowStart begins again at the first line; otherwise it resumes where it
 * stopped. After the last line the display wraps to the first line or stops, depending on the loop
 * setting.
 */
#include "dotmatrixdisplay.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>

namespace qx7 {

namespace {

constexpr int kDefaultInterval = 30;
constexpr int kDot = 2;

// The first of the two preferred families that is installed is used; otherwise the system's
// general font.
QString displayFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family :
         {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}) {
        if (families.contains(family))
            return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

DotMatrixDisplay::DotMatrixDisplay(QWidget *parent)
    : QWidget(parent)
{
    QFont face(displayFamily());
    face.setPixelSize(kFontPixels);
    face.setBold(true);
    // Without antialiasing the glyph edges leave no grey pixels, each of which step would light as
    // a dot.
    face.setStyleStrategy(QFont::NoAntialias);
    setFont(face);
    // A precise timer keeps each step close to the requested millisecond interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kDefaultInterval);
    connect(&m_timer, &QTimer::timeout, this, &DotMatrixDisplay::step);
    // paintEvent fills its whole area with the background, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(m_rows * kCell);
    resizeMatrix();
}

void DotMatrixDisplay::setLightColor(const QColor &color)
{
    m_light = color;
    update();
}

void DotMatrixDisplay::setDarkColor(const QColor &color)
{
    m_dark = color;
    update();
}

void DotMatrixDisplay::setBackColor(const QColor &color)
{
    m_back = color;
    update();
}

void DotMatrixDisplay::setShowFontH(int rows)
{
    // At least one row is kept, because matrixColumns divides by the row count. The height is
    // fixed to rows times the cell size and the ring is rebuilt, empty, for the new count.
    m_rows = qMax(1, rows);
    setFixedHeight(m_rows * kCell);
    resizeMatrix();
    updateGeometry();
}

void DotMatrixDisplay::setShowInterval(int ms)
{
    if (ms > 0)
        m_timer.setInterval(ms);
}

void DotMatrixDisplay::ShowClear()
{
    std::fill(m_cells.begin(), m_cells.end(), 0);
    update();
}

void DotMatrixDisplay::ShowEnd()
{
    m_index = -1;
    m_rewound = true;
    m_line = QImage();
    m_lineColumn = 0;
}

void DotMatrixDisplay::ShowStart()
{
    // An empty list stops any scrolling and leaves the rewind state as it was.
    if (m_lines.isEmpty()) {
        m_timer.stop();
        return;
    }
    if (m_rewound) {
        m_rewound = false;
        loadLine(0);
    }
    if (!m_timer.isActive())
        m_timer.start();
}

bool DotMatrixDisplay::dotLit(int column, int row) const
{
    const int cols = matrixColumns();
    if (column < 0 || column >= cols || row < 0 || row >= m_rows)
        return false;
    // Screen column 0 is the ring's oldest column, at m_first. Example: 5 columns and m_first 2,
    // so screen column 4 reads ring column (2 + 4) % 5 = 1, the newest.
    return m_cells[size_t(((m_first + column) % cols) * m_rows + row)] != 0;
}

void DotMatrixDisplay::step()
{
    if (m_line.isNull() || m_lineColumn >= m_line.width()) {
        // The rewound, empty line has ended: nothing more to show.
        m_timer.stop();
        return;
    }
    syncMatrix();
    const int cols = columns();
    // The new column overwrites the oldest one in the ring, at m_first; any pixel that is not pure
    // white lights its dot.
    quint8 *column = m_cells.data() + size_t(m_first) * size_t(m_rows);
    for (int row = 0; row < m_rows; ++row)
        column[row] = qGray(m_line.pixel(m_lineColumn, row)) < 255 ? 1 : 0;
    m_first = (m_first + 1) % cols;
    ++m_lineColumn;

    // Shift what is on screen and paint only the new column.
    scroll(-kCell, 0, QRect(0, 0, cols * kCell, m_rows * kCell));

    // When a line is used up the next one is loaded at once, so the next step continues without a
    // gap; with looping off, the last line stops the timer.
    if (m_lineColumn >= m_line.width()) {
        if (m_index + 1 < m_lines.size())
            loadLine(m_index + 1);
        else if (m_loop)
            loadLine(0);
        else
            m_timer.stop();
    }
}

void DotMatrixDisplay::loadLine(int index)
{
    // Lines without any width are passed over; a list of nothing but those shows nothing.
    for (int tries = 0; tries < m_lines.size(); ++tries) {
        const int i = (index + tries) % m_lines.size();
        const QString &text = m_lines.at(i);
        const int width = QFontMetrics(font()).horizontalAdvance(text);
        if (width <= 0)
            continue;
        m_index = i;
        m_lineColumn = 0;
        m_line = QImage(width, m_rows, QImage::Format_RGB32);
        m_line.fill(Qt::white);
        QPainter painter(&m_line);
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, width, m_rows), Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    // With no line that has width the image is emptied, so a later step also stops at once.
    m_line = QImage();
    m_timer.stop();
}

void DotMatrixDisplay::syncMatrix()
{
    // step, paintEvent and resizeEvent all call this, so the ring matches the current width before
    // any of them reads it.
    if (matrixColumns() != columns())
        resizeMatrix();
}

void DotMatrixDisplay::resizeMatrix()
{
    const int cols = columns();
    // Every dot goes dark and the ring start resets, so a change of width clears the picture.
    m_cells.assign(size_t(cols) * size_t(m_rows), 0);
    m_first = 0;
}

void DotMatrixDisplay::paintDot(QPainter &painter, int column, int row) const
{
    // Each dot fills kDot pixels of its kCell cell, leaving a one-pixel gap in the background
    // colour.
    painter.fillRect(column * kCell, row * kCell, kDot, kDot,
                     dotLit(column, row) ? m_light : m_dark);
}

void DotMatrixDisplay::paintEvent(QPaintEvent *event)
{
    syncMatrix();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, m_back);
    // Only cells touching the exposed rectangle are painted; after a step's scroll that is the new
    // right-hand column.
    const int firstColumn = qMax(0, area.left() / kCell);
    const int lastColumn = qMin(columns() - 1, area.right() / kCell);
    const int firstRow = qMax(0, area.top() / kCell);
    const int lastRow = qMin(m_rows - 1, area.bottom() / kCell);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row)
            paintDot(painter, column, row);
    }
}

void DotMatrixDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncMatrix();
}

QSize DotMatrixDisplay::sizeHint() const
{
    // Wide enough by default for 150 dot columns.
    return {150 * kCell, m_rows * kCell};
}

} // namespace qx7
