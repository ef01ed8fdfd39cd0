/*
 * Draws the panel's LED rows in a widget. It keeps the row texts, the brightness and the dark
 * flag, and each setter schedules a repaint. The painting itself is done by LedRowsPainter, which
 * is given these values and the widget's rectangle.
 */
#include "tools/segmo-simulator/LedRowsView.h"

#include "simulator/LedRowsPainter.h"

#include <QPainter>

LedRowsView::LedRowsView(int rows, QWidget* parent) : QWidget(parent), m_rowCount(rows)
{
    setObjectName(QStringLiteral("ledRows"));
    // Tells Qt that the paint event draws every pixel, so Qt skips clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget may shrink to half of the painter's preferred size.
    setMinimumSize(sizeHint() / 2);
}

void LedRowsView::setRows(const QStringList& rows)
{
    // An unchanged list skips the accessible name and the repaint.
    if (rows == m_rows)
        return;
    m_rows = rows;
    // Screen readers get the rows one per line.
    setAccessibleName(rows.join(QLatin1Char('\n')));
    update();
}

void LedRowsView::setBrightness(int level)
{
    // Out-of-range levels are clamped: 0 becomes 1, and 12 becomes 8.
    m_brightness = qBound(1, level, 8);
    update();
}

void LedRowsView::setDark(bool dark)
{
    m_dark = dark;
    update();
}

QSize LedRowsView::sizeHint() const
{
    return LedRowsPainter::sizeHint(m_rowCount);
}

void LedRowsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    LedRowsPainter::paint(painter, rect(), m_rows, m_rowCount, m_brightness, m_dark);
}
