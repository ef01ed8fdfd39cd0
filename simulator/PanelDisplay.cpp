/*
 * Formats numbers and texts for the eight-cell rows. row and cut count cells through cells(), so a
 * "." rides along with the cell before it, while slide counts plain characters.
 */
#include "simulator/PanelDisplay.h"

#include <QtGlobal>

namespace PanelDisplay {

namespace {

QString withPoint(QString cells, int decimals)
{
    // A point is only inserted with at least one character before it; number pads to decimals + 1
    // digits so that this holds.
    if (decimals > 0 && decimals < cells.size())
        cells.insert(cells.size() - decimals, QLatin1Char('.'));
    return cells;
}

quint64 magnitudeOf(qint64 value)
{
    // The value is negated as value + 1 first, so the lowest qint64 does not overflow. An unsigned
    // field given a negative value therefore shows its magnitude without a sign.
    return value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
}

} // namespace

QString number(qint64 value, int digits, int decimals, bool isSigned, bool leadingZero)
{
    digits = qBound(1, digits, kMaxDigits);
    decimals = qBound(0, decimals, digits);
    const bool negative = isSigned && value < 0;
    const bool signCell = digits < kMaxDigits;
    const int digitCells = negative && !signCell ? digits - 1 : digits;
    const QString sign =
        signCell ? QString(negative ? QLatin1Char('-') : QLatin1Char(' ')) : QString();
    QString shown =
        QString::number(magnitudeOf(value)).rightJustified(decimals + 1, QLatin1Char('0'));
    // Trace: -5 on 4 digits with 1 decimal, signed, no leading zero: sign "-", shown "05", padded
    // to "  05", result "-  0.5". rightJustified does not truncate, so a value that is too long is
    // caught here.
    if (shown.size() > digitCells)
        return sign + withPoint(QString(digits, QLatin1Char('-')), decimals);
    shown = shown.rightJustified(digitCells, leadingZero ? QLatin1Char('0') : QLatin1Char(' '));
    if (!signCell && negative)
        shown.prepend(QLatin1Char('-'));
    return sign + withPoint(shown, decimals);
}

int cells(const QString& text)
{
    return text.size() - text.count(QLatin1Char('.'));
}

QString row(const QString& left, const QString& right)
{
    const int blanks = qMax(0, kRowCells - cells(left) - cells(right));
    QString shown = left + QString(blanks, QLatin1Char(' ')) + right;
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    return shown;
}

QString cut(const QString& text, int count)
{
    int taken = 0;
    for (int i = 0; i < text.size(); ++i) {
        // "123.4" cut to 3 gives "123.", keeping a point that follows the last cell kept.
        if (text.at(i) != QLatin1Char('.') && ++taken > count)
            return text.left(i);
    }
    return text;
}

QString slide(const QString& text, int width, qint64 step)
{
    if (text.size() <= width || width <= 0)
        return text;
    const QString blank(width, QLatin1Char(' '));
    const QString track = blank + text;
    // For a 10-character text and width 8 the track is 18 long. Step 0 shows eight blanks, step 8
    // the first eight characters, step 17 the last character alone, and step 18 starts over.
    const int start = int(step % track.size());
    return (track + blank).mid(start, width);
}

qint64 registerReading(qint64 raw, int words, bool isSigned)
{
    const int bits = qBound(1, words, 2) * 16;
    const quint64 mask = (quint64(1) << bits) - 1;
    const quint64 masked = quint64(raw) & mask;
    if (!isSigned)
        return qint64(masked);
    const quint64 signBit = quint64(1) << (bits - 1);
    return (masked & signBit) ? qint64(masked) - qint64(mask) - 1 : qint64(masked);
}

} // namespace PanelDisplay
