#pragma once

#include <QString>

// How the page label (PageRules::isLabel) and value look on the panel.
namespace ParamText {

// The preview of a page on the panel's digits: the first two label
// characters, "-" for a signed value or " ", then "8" for every integer digit
// and "." plus "8" for every decimal; "ERROR" when decimals >= total.
QString preview(const QString& label, bool isSigned, int totalDigits, int decimals);

} // namespace ParamText
