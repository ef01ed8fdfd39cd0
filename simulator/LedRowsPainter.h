#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>

class QPainter;

// How the panel's LED rows of eight cells look: red digits on black, dimmed
// by the brightness (1..8), dark when the backlight is off. The simulator's
// window and the project report draw them alike.
namespace LedRowsPainter {

QFont digitFont();
// The size that shows `rowCount` rows at the digit font's size.
QSize sizeHint(int rowCount);
// Fills `area` with the rows; a "." lights the point at the right edge of
// the cell before it.
void paint(QPainter& painter, const QRect& area, const QStringList& rows, int rowCount,
           int brightness = 8, bool dark = false);
// The rows as a picture at sizeHint().
QImage picture(const QStringList& rows, int rowCount);

} // namespace LedRowsPainter
