#pragma once

#include <QString>

// How the panel's LED digits show a number: a sign cell, then `digits` digit
// cells with "." before the last `decimals` digits (the "." takes no cell).
namespace PanelDisplay {

// "-" in the sign cell when the number is signed and negative, else " ";
// the absolute value with at least one digit before the ".", padded on the
// left with "0" (leading zeros) or spaces; a value that does not fit shows
// "-" in every digit cell, the "." staying where it is.
QString number(qint64 value, int digits, int decimals, bool isSigned, bool leadingZero);

// A page: its two-character label, then the number.
QString pageRow(const QString& label, qint64 value, int digits, int decimals, bool isSigned,
                bool leadingZero);

// What a row of `width` characters shows of a sliding text `step` steps
// after it started: the text runs in from the right and out to the left,
// then again. A text that fits does not slide.
QString slide(const QString& text, int width, qint64 step);

// The value a register of `words` 16-bit words holds as the panel reads it:
// a signed reading wraps into the signed range, an unsigned one into the
// unsigned range.
qint64 registerReading(qint64 stored, int words, bool isSigned);

} // namespace PanelDisplay
