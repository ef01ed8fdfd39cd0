#pragma once

#include <QRegularExpression>
#include <QString>

// What a page may hold: the ranges and the label rule of the page editor,
// which the importers (JSON, the page sheet) apply to the same fields.
namespace PageRules {

struct Range
{
    qint64 min;
    qint64 max;

    bool holds(qint64 value) const { return value >= min && value <= max; }
};

constexpr Range kStation{0, 255};
constexpr Range kAddress{0, 99999};
// One word (16 bits) or two (32 bits).
constexpr Range kWords{1, 2};
constexpr Range kDigits{1, 6};
constexpr Range kMinimum{-32768, 32767};
constexpr Range kMaximum{-32768, 65535};
// A lamp or key number; 0 is none.
constexpr Range kLampOrKey{1, 10};
// The longest description the editor's line edit takes.
constexpr int kMaxDescription = 32767;
constexpr int kMaxLabelLength = 2;

// Decimals run from 0 to one less than the total digits.
inline Range decimals(qint64 totalDigits)
{
    return {0, totalDigits > 0 ? totalDigits - 1 : 0};
}

// The label the panel shows in front of a value: up to two characters, each
// a digit, "-", or one of the letters A B C D E F H L P U in either case
// (stored upper-cased). The pattern of the editors' validators.
QRegularExpression labelPattern();
bool isLabel(const QString& text);

} // namespace PageRules
