/*
 * Keeps one rule row per panel option in a table whose positions are the options themselves, and
 * answers lookups, iteration and the reading of option texts from it. A compile-time check keeps
 * each row at its option's position, so of() can index the table directly. read() turns a text
 * into a value by the row's empty and zero rules. stored() rewrites a number whose 0 is remapped,
 * so that it is saved as the value it reads as.
 */
#include "project/PanelOptionFields.h"

namespace PanelOptionFields {

namespace {

using O = CLedPanelOptions;
// A zeroReads equal to this means a 0 or empty text is not remapped.
constexpr quint32 kNone = 0;

// The editors' ranges: brightness 1-8, dynamic text speed 1-10 and rows
// 0-10, the slide speeds 1-8, the boot time 1-255 seconds; a speed or boot
// time of 0 reads as its smallest useful value, so files that hold it load.
// Empty flags read as off, whatever a new project holds.
constexpr Field kFields[O::kCount] = {
    {O::SixDigitMode, "sixDigitMode", Kind::Flag, "0", 0, 1, 0, kNone},
    {O::ScreenSaverText, "screenSaverText", Kind::Text, "", 0, 0, 0, kNone},
    {O::DisplayBrightness, "displayBrightness", Kind::Number, "4", 1, 8, 4, kNone},
    {O::DynTextSlide, "dynTextSlide", Kind::Flag, "1", 0, 1, 0, kNone},
    {O::DynTextSpeed, "dynTextSpeed", Kind::Number, "1", 0, 10, 1, 1},
    {O::DynTextRows, "dynTextRows", Kind::Number, "0", 0, 10, 0, kNone},
    {O::DynTextValues, "dynTextValues", Kind::Text, "", 0, 0, 0, kNone},
    {O::DynTextContents, "dynTextContents", Kind::Text, "", 0, 0, 0, kNone},
    {O::ScreenSaverSlide, "screenSaverSlide", Kind::Flag, "1", 0, 1, 0, kNone},
    {O::ScreenSaverSpeed, "screenSaverSpeed", Kind::Number, "1", 0, 8, 1, 1},
    {O::BootTextEnabled, "bootTextEnabled", Kind::Flag, "0", 0, 1, 0, kNone},
    {O::BootTextSlide, "bootTextSlide", Kind::Flag, "1", 0, 1, 0, kNone},
    {O::BootTextSpeed, "bootTextSpeed", Kind::Number, "1", 0, 8, 1, 1},
    {O::BootTextTime, "bootTextTime", Kind::Number, "5", 0, 255, 5, 5},
    {O::BootText, "bootText", Kind::Text, "-", 0, 0, 0, kNone},
    {O::TLampPageText, "tLampPage", Kind::Text, "", 0, 0, 0, kNone},
    {O::FLampPageText, "fLampPage", Kind::Text, "", 0, 0, 0, kNone},
    {O::FKeyPageText, "fKeyPage", Kind::Text, "", 0, 0, 0, kNone},
    {O::TLampFlickerText, "tLampFlicker", Kind::Text, "", 0, 0, 0, kNone},
    {O::FLampFlickerText, "fLampFlicker", Kind::Text, "", 0, 0, 0, kNone},
    {O::NavLampsOff, "navLampsOff", Kind::Flag, "", 0, 1, 0, kNone},
};

// Walks every row and fails at the first whose option is not its index, so a reordered or missing
// row stops the build.
constexpr bool inOptionOrder()
{
    for (int i = 0; i < O::kCount; ++i) {
        if (kFields[i].option != i)
            return false;
    }
    return true;
}
static_assert(inOptionOrder(), "a field's position is its option's");

} // namespace

const Field& of(CLedPanelOptions::Option option)
{
    return kFields[option];
}

const Field* begin()
{
    return kFields;
}

const Field* end()
{
    return kFields + O::kCount;
}

quint32 firstChoice(const Field& field)
{
    // Where a 0 is remapped it is no real choice, so the start rises to at least 1: dynTextSpeed
    // has min 0 and offers 1, while dynTextRows keeps 0.
    return field.zeroReads != kNone ? qMax<quint32>(field.min, 1) : field.min;
}

quint32 read(const Field& field, const QString& text)
{
    // For example, an empty bootTextTime reads 5 through zeroReads, and an empty displayBrightness
    // reads 4 through emptyReads.
    if (text.isEmpty())
        return field.zeroReads != kNone ? field.zeroReads : field.emptyReads;
    // toUInt gives 0 for text that is not a number, so such text takes the same path as "0".
    const quint32 value = text.toUInt();
    return value == 0 && field.zeroReads != kNone ? field.zeroReads : value;
}

QString stored(const Field& field, const QString& text)
{
    // Flags, texts and numbers without a remapped 0 are stored exactly as given.
    if (field.zeroReads == kNone || field.kind != Kind::Number)
        return text;
    // For example, bootTextTime "0" or "" is stored as "5", and "007" as "7".
    return QString::number(read(field, text));
}

} // namespace PanelOptionFields
