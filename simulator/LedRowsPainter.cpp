/*
 * Draws the LED rows with a bold fixed-pitch system font. sizeHint and picture work at the fixed
 * 48-pixel font, while paint rescales the font to the area it is given. paint keeps the same
 * 16-pixel side margins and 12-pixel top and bottom margins, so a window of any size and a report
 * picture share one drawing path.
 */
#include "simulator/LedRowsPainter.h"

#include "simulator/PanelDisplay.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace LedRowsPainter {

namespace {

constexpr int kCells = PanelDisplay::kRowCells;

// Cell by cell from the left, up to the area's right edge.
void paintRow(QPainter& painter, const QString& row, QRect cell, int right)
{
    // A "." is drawn half a cell to the left, centred on the edge between the previous cell and
    // this one, and does not advance the cell.
    for (const QChar c : row) {
        if (c == QLatin1Char('.')) {
            painter.drawText(cell.translated(-cell.width() / 2, 0), Qt::AlignCenter, c);
            continue;
        }
        if (cell.left() >= right)
            return;
        painter.drawText(cell, Qt::AlignCenter, c);
        cell.translate(cell.width(), 0);
    }
}

} // namespace

QFont digitFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    font.setPixelSize(48);
    return font;
}

QSize sizeHint(int rowCount)
{
    const QFontMetrics metrics(digitFont());
    return {metrics.horizontalAdvance(QLatin1Char('8')) * (kCells + 1) + 32,
            metrics.height() * rowCount + 24};
}

void paint(QPainter& painter, const QRect& area, const QStringList& rows, int rowCount,
           int brightness, bool dark)
{
    painter.fillRect(area, QColor(12, 12, 12));
    if (dark)
        return;
    QFont font = digitFont();
    // The rows fill the area whatever its size.
    const int rowHeight = (area.height() - 24) / qMax(1, rowCount);
    // A 100-pixel-high area with two rows gives rows of (100 - 24) / 2 = 38 pixels and a 30-pixel
    // font.
    font.setPixelSize(qMax(8, rowHeight * 4 / 5));
    painter.setFont(font);
    QColor lit(255, 40, 20);
    // Brightness 8 gives full alpha 255; brightness 1 gives 60 + 195 / 8 = 84 in integer
    // arithmetic.
    lit.setAlpha(60 + 195 * qBound(1, brightness, 8) / 8);
    painter.setPen(lit);
    const int cellWidth = (area.width() - 32) / kCells;
    for (int i = 0; i < rows.size() && i < rowCount; ++i)
        paintRow(painter, rows.at(i),
                 QRect(area.left() + 16, area.top() + 12 + i * rowHeight, cellWidth, rowHeight),
                 area.right() + 1);
}

QImage picture(const QStringList& rows, int rowCount)
{
    QImage image(sizeHint(rowCount), QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, image.rect(), rows, rowCount);
    return image;
}

} // namespace LedRowsPainter
