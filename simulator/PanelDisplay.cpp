#include "simulator/PanelDisplay.h"

#include <QtGlobal>

namespace PanelDisplay {

namespace {

QString withPoint(QString cells, int decimals)
{
    if (decimals > 0 && decimals < cells.size())
        cells.insert(cells.size() - decimals, QLatin1Char('.'));
    return cells;
}

} // namespace

QString number(qint64 value, int digits, int decimals, bool isSigned, bool leadingZero)
{
    digits = qMax(1, digits);
    decimals = qBound(0, decimals, digits);
    const bool negative = isSigned && value < 0;
    const QChar sign = negative ? QLatin1Char('-') : QLatin1Char(' ');
    const quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    QString shown = QString::number(magnitude).rightJustified(decimals + 1, QLatin1Char('0'));
    if (shown.size() > digits)
        return sign + withPoint(QString(digits, QLatin1Char('-')), decimals);
    shown = shown.rightJustified(digits, leadingZero ? QLatin1Char('0') : QLatin1Char(' '));
    return sign + withPoint(shown, decimals);
}

QString pageRow(const QString& label, qint64 value, int digits, int decimals, bool isSigned,
                bool leadingZero)
{
    return label.leftJustified(2, QLatin1Char(' '), true) +
           number(value, digits, decimals, isSigned, leadingZero);
}

QString slide(const QString& text, int width, qint64 step)
{
    if (text.size() <= width || width <= 0)
        return text;
    const QString blank(width, QLatin1Char(' '));
    const QString track = blank + text;
    const int start = int(step % track.size());
    return (track + blank).mid(start, width);
}

qint64 registerReading(qint64 stored, int words, bool isSigned)
{
    const int bits = qBound(1, words, 2) * 16;
    const quint64 mask = (quint64(1) << bits) - 1;
    const quint64 raw = quint64(stored) & mask;
    if (!isSigned)
        return qint64(raw);
    const quint64 signBit = quint64(1) << (bits - 1);
    return (raw & signBit) ? qint64(raw) - qint64(mask) - 1 : qint64(raw);
}

} // namespace PanelDisplay
