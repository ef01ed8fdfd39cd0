#include "tools/segmo-simulator/LedRowsView.h"

#include "simulator/PanelDisplay.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
constexpr int kCells = PanelDisplay::kRowCells;
}

LedRowsView::LedRowsView(int rows, QWidget* parent) : QWidget(parent), m_rowCount(rows)
{
    setObjectName(QStringLiteral("ledRows"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(sizeHint() / 2);
}

void LedRowsView::setRows(const QStringList& rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    setAccessibleName(rows.join(QLatin1Char('\n')));
    update();
}

void LedRowsView::setBrightness(int level)
{
    m_brightness = qBound(1, level, 8);
    update();
}

void LedRowsView::setDark(bool dark)
{
    m_dark = dark;
    update();
}

QFont LedRowsView::digitFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    font.setPixelSize(48);
    return font;
}

QSize LedRowsView::sizeHint() const
{
    const QFontMetrics metrics(digitFont());
    return {metrics.horizontalAdvance(QLatin1Char('8')) * (kCells + 1) + 32,
            metrics.height() * m_rowCount + 24};
}

void LedRowsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(12, 12, 12));
    if (m_dark)
        return;
    QFont font = digitFont();
    // The rows fill the view whatever its size.
    const int rowHeight = (height() - 24) / qMax(1, m_rowCount);
    font.setPixelSize(qMax(8, rowHeight * 4 / 5));
    painter.setFont(font);
    QColor lit(255, 40, 20);
    lit.setAlpha(60 + 195 * m_brightness / 8);
    painter.setPen(lit);
    const int cellWidth = (width() - 32) / kCells;
    for (int i = 0; i < m_rows.size() && i < m_rowCount; ++i)
        paintRow(painter, m_rows.at(i), QRect(16, 12 + i * rowHeight, cellWidth, rowHeight));
}

// Cell by cell from the left; a "." lights the point at the right edge of
// the cell before it.
void LedRowsView::paintRow(QPainter& painter, const QString& row, QRect cell)
{
    for (const QChar c : row) {
        if (c == QLatin1Char('.')) {
            painter.drawText(cell.translated(-cell.width() / 2, 0), Qt::AlignCenter, c);
            continue;
        }
        if (cell.left() >= width())
            return;
        painter.drawText(cell, Qt::AlignCenter, c);
        cell.translate(cell.width(), 0);
    }
}
