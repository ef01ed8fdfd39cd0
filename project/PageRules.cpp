/*
 * Builds the anchored label pattern from kMaxLabelLength and matches text against one copy
 * compiled once per process.
 */
#include "project/PageRules.h"

namespace PageRules {

QRegularExpression labelPattern()
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-fA-FhHlLpPuU-]{0,%1}").arg(kMaxLabelLength)));
}

bool isLabel(const QString& text)
{
    static const QRegularExpression rule = labelPattern();
    return rule.match(text).hasMatch();
}

} // namespace PageRules
