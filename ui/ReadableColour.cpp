/*
 * Computes relative luminance and the contrast ratio as WCAG defines them. These pick whether a
 * wanted text colour should move toward white or black, and it is moved step by step until it
 * reaches kMinContrast on its background. setIndexColours applies this to a table's index cells on
 * the palette's button colour.
 */
#include "ui/ReadableColour.h"

#include <QPalette>
#include <QTableWidgetItem>
#include <QWidget>
#include <QtMath>

namespace ReadableColour {

namespace {

double channel(double value)
{
    // Turns a 0..1 sRGB channel into linear light; at or below the threshold the curve is a
    // straight line.
    return value <= 0.03928 ? value / 12.92 : qPow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor blend(const QColor& from, const QColor& to, double share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adding 0.05 to both luminances keeps the division finite for black: white on black gives
    // 1.05 / 0.05 = 21, and equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor on(const QColor& wanted, const QColor& background)
{
    // Toward whichever end stands out more from the background: one of them
    // always reaches the ratio.
    const QColor end = contrast(Qt::white, background) > contrast(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    // There are 21 candidates, 5% apart. Step 0 is `wanted` itself, so a colour that already
    // reaches the ratio comes back unchanged; step 20 is `end`.
    for (int step = 0; step <= 20; ++step) {
        const QColor candidate = blend(wanted, end, step / 20.0);
        if (contrast(candidate, background) >= kMinContrast)
            return candidate;
    }
    return end;
}

void setIndexColours(QTableWidgetItem& item, const QWidget& table)
{
    const QPalette& palette = table.palette();
    const QColor background = palette.color(QPalette::Button);
    item.setBackground(background);
    item.setForeground(on(palette.color(QPalette::ButtonText), background));
}

} // namespace ReadableColour
