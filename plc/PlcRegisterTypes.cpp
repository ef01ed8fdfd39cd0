/*
 * Decides which register type names a PLC model accepts for bit and word uses, gives a new project
 * its default types, and checks a project against them. names reads the model's bit or word list,
 * and allowed adds "M" for bits. refusal and check build on allowed, while applyToNewProject and
 * newPageType build on ownWordType. The kFields table ties each of the seven fixed registers to
 * its use flag and its use, so applyToNewProject and check walk the same fields.
 */
#include "plc/PlcRegisterTypes.h"

#include "plc/CPlcModel.h"
#include "project/CLedProject.h"

namespace PlcRegisterTypes {

namespace {

const QList<const CPlcAddrType*>& typesOf(const CPlcModel& plc, Use use)
{
    // Any use other than Bit takes the word list.
    return use == Use::Bit ? plc.bitTypes() : plc.wordTypes();
}

// The image carries a bit only for the type "M", which the panel reads as
// the PLC's own bit type: it is a bit register on every PLC.
const QString kImageBit = QStringLiteral("M");

// The types a use takes: the PLC's, and for a bit "M" as well.
QStringList allowed(const CPlcModel& plc, Use use)
{
    QStringList list = names(plc, use);
    // "M" is added only when the PLC does not already list it, so the refusal text names it once.
    if (use == Use::Bit && !list.contains(kImageBit))
        list << kImageBit;
    return list;
}

// The PLC's own word type where it lists it, else its first.
QString ownWordType(const CPlcModel& plc)
{
    const QStringList listed = names(plc, Use::Word);
    // Example: word types {"D", "R"} with defWord "R" give "R"; with defWord "W" they give "D"; an
    // empty list gives empty text through QStringList::value.
    return listed.contains(plc.defWord()) ? plc.defWord() : listed.value(0);
}

// The member pointers let one loop read or write a register and its use flag on any project.
struct Field
{
    const char* name;
    CLedRegister CLedProject::*reg;
    bool CLedProject::*used;
    Use use;
};

constexpr Field kFields[] = {
    {"keyRegister", &CLedProject::keyRegister, &CLedProject::useKeyAddress, Use::Bit},
    {"keyLampRegister", &CLedProject::keyLampRegister, &CLedProject::useKeyLampAddress, Use::Bit},
    {"tLampRegister", &CLedProject::tLampRegister, &CLedProject::useTLampAddress, Use::Bit},
    {"buzzerRegister", &CLedProject::buzzerRegister, &CLedProject::useBuzzer, Use::Bit},
    {"alarmRegister", &CLedProject::alarmRegister, &CLedProject::useAlarm, Use::Word},
    {"leftRegister", &CLedProject::leftRegister, &CLedProject::useCustomLeft, Use::Word},
    {"rightRegister", &CLedProject::rightRegister, &CLedProject::useCustomRight, Use::Word}};

} // namespace

QStringList names(const CPlcModel& plc, Use use)
{
    QStringList list;
    for (const CPlcAddrType* type : typesOf(plc, use))
        list << type->name();
    return list;
}

QString refusal(const CPlcModel& plc, const QString& type, Use use)
{
    const QStringList listed = allowed(plc, use);
    // contains compares case-sensitively, so "m" is refused for a bit even though "M" is allowed.
    if (listed.contains(type))
        return QString();
    const QString kind = use == Use::Bit ? QStringLiteral("bit") : QStringLiteral("word");
    const QString shown =
        type.isEmpty() ? QStringLiteral("no type") : QStringLiteral("type \"%1\"").arg(type);
    return QStringLiteral("%1 is not a %2 type of %3; use one of: %4")
        .arg(shown, kind, plc.nameFor(1), listed.join(QStringLiteral(", ")));
}

QString newPageType(const CPlcModel& plc)
{
    return ownWordType(plc);
}

void applyToNewProject(CLedProject& project, const CPlcModel& plc)
{
    for (const Field& field : kFields)
        (project.*field.reg).type = field.use == Use::Bit ? kImageBit : ownWordType(plc);
    // extraRegisters[0] is the register that check tests only when the project has dynamic text
    // rows.
    project.extraRegisters[0].type = ownWordType(plc);
    for (int i = 0; i < project.pageCount(); ++i)
        project.setPageRegType(i, newPageType(plc));
}

bool check(const CLedProject& project, const CPlcModel& plc, QString* why)
{
    // Only the first failure is reported, and why may be null when the caller wants just the
    // answer. Example: a refused page 2 gives "\"pages[2].reg.type\": " followed by the refusal
    // text.
    auto fail = [why](const QString& field, const QString& reason) {
        if (why)
            *why = QStringLiteral("\"%1.type\": %2").arg(field, reason);
        return false;
    };
    // Every page is checked, with no use flag to skip it, and pages come before the fixed fields.
    for (int i = 0; i < project.pageCount(); ++i) {
        if (const QString no = refusal(plc, project.pageRegType(i), Use::Word); !no.isEmpty())
            return fail(QStringLiteral("pages[%1].reg").arg(i), no);
    }
    for (const Field& field : kFields) {
        // A field whose flag is off is skipped, so a type left there from earlier does not fail
        // the check.
        if (!(project.*field.used))
            continue;
        if (const QString no = refusal(plc, (project.*field.reg).type, field.use); !no.isEmpty())
            return fail(QString::fromLatin1(field.name), no);
    }
    if (project.options().dynTextRows() > 0) {
        if (const QString no = refusal(plc, project.extraRegisters[0].type, Use::Word);
            !no.isEmpty())
            return fail(QStringLiteral("extraRegisters[0]"), no);
    }
    return true;
}

} // namespace PlcRegisterTypes
