#pragma once

#include <QStringList>

class CLedProject;
class CPlcModel;

// The register types a PLC offers for each use: bit types for the keys, the
// lamps and the buzzer; word types for the pages, the alarm, the custom
// areas and the dynamic text. The image carries a bit only for the type
// "M" (any other type is a word), which the panel reads as the PLC's own bit
// type, so "M" is a bit type on every PLC.
namespace PlcRegisterTypes {

enum class Use
{
    Bit,
    Word
};

// The names the PLC lists for the use, in the catalogue's order.
QStringList names(const CPlcModel& plc, Use use);

// Empty when `type` is one of them (or "M" for a bit), exactly, case and
// all; else why not, naming the types that are.
QString refusal(const CPlcModel& plc, const QString& type, Use use);

// The type a new page gets: the PLC's own word type (what the panel reads
// the image's D as), else its first; empty for a PLC without word types.
QString newPageType(const CPlcModel& plc);

// A new project's registers as the panel reads them: the keys, the lamps and
// the buzzer "M" (the image's bit, read as the PLC's own bit type), the
// alarm, the custom areas, the dynamic text and the pages in the PLC's own
// word type (which the panel reads the image's words as).
void applyToNewProject(CLedProject& project, const CPlcModel& plc);

// Every register that `project` uses, against the PLC: false with the field
// ("keyRegister", "pages[2].reg") and the reason of the first that fails.
bool check(const CLedProject& project, const CPlcModel& plc, QString* why);

} // namespace PlcRegisterTypes
