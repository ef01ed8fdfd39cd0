/*
 * Checks a full list of option texts against the same ranges and character sets the editors use,
 * and returns the first failure as a sentence. Flag and number options are range-checked from the
 * PanelOptionFields table. The screen saver and boot texts are matched against the display
 * characters, and the two dynamic-text lists are checked entry by entry. The character rule takes
 * upper-case letters only, so texts from elsewhere should pass through normalised() before
 * check().
 */
#include "project/PanelOptionRules.h"

#include "project/CLedPanelOptions.h"
#include "project/PanelOptionFields.h"

#include <QRegularExpression>

namespace PanelOptionRules {

namespace {

using Option = CLedPanelOptions::Option;

// Gives, for example, "panel option 14 (bootText)" to start each message.
QString where(Option option, const char* name)
{
    return QStringLiteral("panel option %1 (%2)").arg(int(option)).arg(QLatin1String(name));
}

// Anchored, so the whole text must consist of 0 to kMaxTextLength allowed characters; mayBeEmpty
// alone decides whether "" passes.
bool isDisplayText(const QString& text, bool mayBeEmpty)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(
        QStringLiteral("[ 0-9ABCDEFHLPU-]{0,%1}").arg(kMaxTextLength)));
    return (mayBeEmpty || !text.isEmpty()) && rule.match(text).hasMatch();
}

QString checkNumber(const QString& text, const PanelOptionFields::Field& rule)
{
    // An empty number passes, because read() gives it the field's emptyReads or zeroReads.
    if (text.isEmpty())
        return QString();
    // At most ten digits with no leading zero, read as 64-bit so that "9999999999" is compared
    // against the range rather than wrapped; "007" fails, and "9" fails displayBrightness's 1-8.
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]{0,9})")));
    bool ok = digits.match(text).hasMatch();
    const quint64 value = ok ? text.toULongLong(&ok) : 0;
    if (ok && value >= rule.min && value <= rule.max)
        return QString();
    return QStringLiteral("%1 is \"%2\"; it must be a number from %3 to %4")
        .arg(where(rule.option, rule.name), text)
        .arg(rule.min)
        .arg(rule.max);
}

// "1|2|3|": each entry followed by "|", at most ten of them.
QStringList entries(const QString& text, bool& wellFormed)
{
    // split keeps a trailing empty piece, so "1|2|" gives three pieces with an empty last one and
    // passes. An empty text gives one empty piece, meaning no entries. "1|2" is malformed, and its
    // last piece "2" is dropped unchecked.
    QStringList list = text.split(QLatin1Char('|'));
    wellFormed = list.last().isEmpty() && list.size() - 1 <= kMaxDynamicRows;
    list.removeLast();
    return list;
}

QString checkRows(const QStringList& options)
{
    static const QRegularExpression value(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]{0,4})")));
    bool wellFormed = false;
    const QString valueWhere = where(CLedPanelOptions::DynTextValues, "dynTextValues");
    // Entries are checked before the shape, so a bad value is named before a missing "|" or an
    // eleventh entry; a value has at most five digits and at most 65535.
    for (const QString& entry : entries(options.at(CLedPanelOptions::DynTextValues), wellFormed)) {
        if (!value.match(entry).hasMatch() || entry.toUInt() > 65535)
            return QStringLiteral("%1 has the row value \"%2\"; a row value is a number from 0 "
                                  "to 65535")
                .arg(valueWhere, entry);
    }
    if (!wellFormed)
        return QStringLiteral("%1 must be at most %2 numbers, each followed by \"|\"")
            .arg(valueWhere)
            .arg(kMaxDynamicRows);
    const QString contentWhere = where(CLedPanelOptions::DynTextContents, "dynTextContents");
    // Unlike the screen saver and boot texts, a row text may not be empty.
    for (const QString& entry :
         entries(options.at(CLedPanelOptions::DynTextContents), wellFormed)) {
        if (!isDisplayText(entry, false))
            return QStringLiteral("%1 has the row text \"%2\"; a row text is 1 to %3 of: space, "
                                  "-, 0-9 and A B C D E F H L P U")
                .arg(contentWhere, entry)
                .arg(kMaxTextLength);
    }
    if (!wellFormed)
        return QStringLiteral("%1 must be at most %2 texts, each followed by \"|\"")
            .arg(contentWhere)
            .arg(kMaxDynamicRows);
    return QString();
}

} // namespace

QStringList normalised(QStringList options)
{
    for (const Option text : {CLedPanelOptions::ScreenSaverText, CLedPanelOptions::DynTextContents,
                              CLedPanelOptions::BootText}) {
        // The bound check lets a short list through unchanged; check() reports its wrong length.
        if (text < options.size())
            options[text] = options.at(text).toUpper();
    }
    return options;
}

QString check(const QStringList& options)
{
    // The size is checked first, so every later at() by option position is in range.
    if (options.size() != CLedPanelOptions::kCount)
        return QStringLiteral("a project has %1 panel options, not %2")
            .arg(CLedPanelOptions::kCount)
            .arg(options.size());
    for (const PanelOptionFields::Field* rule = PanelOptionFields::begin();
         rule != PanelOptionFields::end(); ++rule) {
        // Text options, including the lamp and key texts, take no range check here.
        if (rule->kind == PanelOptionFields::Kind::Text)
            continue;
        if (const QString problem = checkNumber(options.at(rule->option), *rule);
            !problem.isEmpty())
            return problem;
    }
    const std::pair<Option, const char*> texts[] = {
        {CLedPanelOptions::ScreenSaverText, "screenSaverText"},
        {CLedPanelOptions::BootText, "bootText"}};
    for (const auto& [option, name] : texts) {
        if (!isDisplayText(options.at(option), true))
            return QStringLiteral("%1 is \"%2\"; it must be at most %3 of: space, -, 0-9 and "
                                  "A B C D E F H L P U")
                .arg(where(option, name), options.at(option))
                .arg(kMaxTextLength);
    }
    // The dynamic-text lists are checked last, after every number and display text has passed.
    return checkRows(options);
}

} // namespace PanelOptionRules
