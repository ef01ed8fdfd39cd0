#include "online/OnlineRegisters.h"

#include "project/CLedProject.h"

#include <QMap>
#include <algorithm>

QString OnlineRegister::describe() const
{
    return QStringLiteral("%1 (%2)").arg(name, Modbus::cellName(cell));
}

namespace OnlineRegisters {

namespace {

using Use = PanelSimulation::Use;

// The register whose type a use has: the page's, or the special register
// its bits or words start at.
const CLedRegister* sourceOf(const CLedProject& p, const Use& use)
{
    switch (use.kind) {
    case Use::Page:
        return p.page(use.number) ? &p.page(use.number)->reg : nullptr;
    case Use::Key:
        return &p.keyRegister;
    case Use::FLamp:
        return &p.keyLampRegister;
    case Use::TLamp:
    case Use::ClockPoint:
        return &p.tLampRegister;
    case Use::Alarm:
        return &p.alarmRegister;
    case Use::CustomLeft:
        return &p.leftRegister;
    case Use::CustomRight:
        return &p.rightRegister;
    case Use::Buzzer:
        return &p.buzzerRegister;
    case Use::DynamicText:
        return &p.extraRegisters[0];
    case Use::HighWord:
        break;
    }
    return nullptr;
}

bool isBitUse(const Use& use)
{
    return use.reg.bit || use.kind == Use::Key || use.kind == Use::FLamp ||
           use.kind == Use::TLamp || use.kind == Use::ClockPoint;
}

QString nameOf(const QString& type, const RegisterRef& ref)
{
    const QString plain = type + QString::number(ref.address);
    return ref.station != 0 ? QStringLiteral("%1:%2").arg(ref.station).arg(plain) : plain;
}

} // namespace

bool build(const PanelSimulation& simulation, const CLedProject* project,
           ModbusAddressMap::Scheme scheme, int linkStation, QVector<OnlineRegister>& out,
           QString* why)
{
    QMap<RegisterRef, OnlineRegister> placed;
    QMap<RegisterRef, QString> typeOf;
    // High words come last: they take their low word's type.
    QVector<Use> uses = simulation.uses();
    std::stable_partition(uses.begin(), uses.end(),
                          [](const Use& use) { return use.kind != Use::HighWord; });
    for (const Use& use : uses) {
        QString type = use.reg.bit ? QStringLiteral("M") : QStringLiteral("D");
        if (project) {
            if (use.kind == Use::HighWord) {
                RegisterRef low = use.reg;
                --low.address;
                type = typeOf.value(low, type);
            } else if (const CLedRegister* source = sourceOf(*project, use);
                       source && !source->type.isEmpty()) {
                // A register without a type (a new page) is what the image
                // reads: a word.
                type = source->type;
            }
        }
        QString reason;
        const std::optional<Modbus::Cell> cell =
            ModbusAddressMap::cellOf(scheme, type, use.reg.address, isBitUse(use), &reason);
        if (!cell) {
            if (why)
                *why = QStringLiteral("%1: %2").arg(use.role, reason);
            return false;
        }
        OnlineRegister reg;
        reg.ref = use.reg;
        reg.name = nameOf(type, use.reg);
        reg.unit = use.reg.station != 0 ? int(use.reg.station) : linkStation;
        reg.cell = *cell;
        reg.lowOfPair = !use.reg.bit && simulation.wordsOf(use.reg) == 2;
        reg.written = use.written;
        auto found = placed.find(use.reg);
        if (found == placed.end()) {
            placed.insert(use.reg, reg);
            typeOf.insert(use.reg, type);
            continue;
        }
        if (!(found->cell == reg.cell) || found->unit != reg.unit) {
            if (why)
                *why = QStringLiteral("%1 and %2 are both %3 in the panel's image, so the panel "
                                      "cannot show both: give them different addresses")
                           .arg(found->describe(), reg.describe(), use.reg.name(true));
            return false;
        }
        found->written = found->written || reg.written;
    }
    out = placed.values().toVector();
    return true;
}

} // namespace OnlineRegisters
