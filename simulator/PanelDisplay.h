#pragma once

#include <QString>

// How the panel's LED digits show a number and how a row of cells is laid
// out. A row has eight cells; a "." lights the point of the cell before it
// and takes no cell of its own.
namespace PanelDisplay {

constexpr int kRowCells = 8;
// The widest number field: a page of six digits, or six-digit mode.
constexpr int kMaxDigits = 6;

// A field of 1-5 digits: a sign cell ("-" when the number is signed and
// negative, else " "), then `digits` digit cells. A field of six digits has
// no sign cell: a minus takes its first digit cell, leaving five for the
// digits. The absolute value shows with "." before the last `decimals`
// digits and at least one digit before the ".", padded on the left with "0"
// (leading zeros) or spaces; a value that does not fit shows "-" in every
// cell, the "." staying where it is.
QString number(qint64 value, int digits, int decimals, bool isSigned, bool leadingZero);

// The cells a text takes: every character but ".".
int cells(const QString& text);

// A row: `left` from the first cell on, `right` ending in the last cell,
// blank cells between; blank cells at the end are left out.
QString row(const QString& left, const QString& right = QString());

// A text cut to the first `count` cells.
QString cut(const QString& text, int count);

// What a row of `width` characters shows of a sliding text `step` steps
// after it started: the text runs in from the right and out to the left,
// then again. A text that fits does not slide.
QString slide(const QString& text, int width, qint64 step);

// The value `raw` (`words` 16-bit words, the first the lowest) as the panel
// reads it: one word as 16 bits, two or more as 32; a signed reading wraps
// into the signed range, an unsigned one into the unsigned range.
qint64 registerReading(qint64 raw, int words, bool isSigned);

} // namespace PanelDisplay
