#pragma once

#include "project/CLedPanelOptions.h"

// Every panel option's rule in one place: what a new project holds, how an
// empty text (and for some a 0) reads, the range the editors and the import
// take, and whether the image holds it in a byte. The option texts, the
// import's check, the compile check and the dialogs read it from here.
namespace PanelOptionFields {

enum class Kind
{
    Flag,   // "1" or "0"; the image holds a bit (any value but 0 is on)
    Number, // decimal; the image holds a byte
    Text    // the texts and lists, with rules of their own
};

struct Field
{
    CLedPanelOptions::Option option;
    const char* name; // as import and compile name it
    Kind kind;
    const char* initial; // a new project's text
    quint32 min;         // the editors' range (numbers and flags)
    quint32 max;
    quint32 emptyReads; // what an empty text reads as
    // Non-zero: an empty text or 0 reads as this, and is stored as it.
    quint32 zeroReads;
};

// The field of an option (the 21 positions in order).
const Field& of(CLedPanelOptions::Option option);
const Field* begin();
const Field* end();

// The smallest value a dialog offers: 1 where a 0 reads as another value.
quint32 firstChoice(const Field& field);

// The value `text` reads as, by the option's rule.
quint32 read(const Field& field, const QString& text);

// The text stored for `text`: the value a 0 or empty text reads as where
// the rule turns it (speeds, the boot time); any other text as it is.
QString stored(const Field& field, const QString& text);

} // namespace PanelOptionFields
