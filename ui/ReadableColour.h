#pragma once

#include <QColor>

class QTableWidgetItem;
class QWidget;

// Colours that stay legible on any desktop theme: a colour that carries
// meaning (a red warning, a blue note) is kept where it stands out enough
// from its background, and is otherwise brought lighter or darker until it
// does.
namespace ReadableColour {

// The least contrast a text needs (WCAG's ratio for normal text).
constexpr double kMinContrast = 4.5;

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

// `wanted`, or the nearest colour on its way to white (on a dark
// background) or black (on a light one) that reaches kMinContrast.
QColor on(const QColor& wanted, const QColor& background);

// The index column of a table (page numbers, row numbers): set apart in the
// palette's button colours, its text legible on them.
void setIndexColours(QTableWidgetItem& item, const QWidget& table);

} // namespace ReadableColour
