/*
 * Builds the text the panel's digits show for a page label and a value format.
 */
#include "editor/ParamText.h"

#include "project/PageRules.h"

namespace ParamText {

QString preview(const QString& label, bool isSigned, int totalDigits, int decimals)
{
    QString digits;
    if (decimals >= totalDigits) {
        digits = QStringLiteral("ERROR");
    } else {
        // The integer digits are the total minus the decimals: a total of 5 with 2 decimals gives
        // 888.88.
        digits = QString(totalDigits - decimals, QLatin1Char('8'));
        if (decimals > 0)
            digits = QStringLiteral("%1.%2").arg(digits, QString(decimals, QLatin1Char('8')));
    }
    return label.left(PageRules::kMaxLabelLength) +
           (isSigned ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace ParamText
