/*
 * Turns a panel simulation's register uses into the Modbus cells that the online simulation reads
 * and writes. build puts the high-word uses last and asks for each use's register type. It then
 * maps each use to a cell under the chosen scheme and merges uses of the same register into one
 * entry. It fails, with a reason, when a type cannot be mapped or when one register would fall on
 * two different cells or stations.
 */
#include "online/OnlineRegisters.h"

#include "simulator/ChosenRegister.h"

#include <QMap>
#include <algorithm>

QString OnlineRegister::describe() const
{
    return QStringLiteral("%1 (%2)").arg(name, Modbus::cellName(cell));
}

namespace OnlineRegisters {

namespace {

using Use = PanelSimulation::Use;

bool isBitUse(const Use& use)
{
    // Bit registers, keys, lamps and clock points are bit uses and all others are word uses; under
    // the Delta scheme this choice picks the table for T and C.
    return use.reg.bit || use.kind == Use::Key || use.kind == Use::FLamp ||
           use.kind == Use::TLamp || use.kind == Use::ClockPoint;
}

} // namespace

bool build(const PanelSimulation& simulation, const CLedProject* project,
           ModbusAddressMap::Scheme scheme, int linkStation, QVector<OnlineRegister>& out,
           QString* why)
{
    QMap<RegisterRef, OnlineRegister> placed;
    // High words come last: a register read both ways is named by its own use.
    QVector<Use> uses = simulation.uses();
    // stable_partition keeps each group's own order, so the types from ChosenRegister::types still
    // line up with the uses by index.
    std::stable_partition(uses.begin(), uses.end(),
                          [](const Use& use) { return use.kind != Use::HighWord; });
    const QStringList types = ChosenRegister::types(uses, project);
    for (int i = 0; i < uses.size(); ++i) {
        const Use& use = uses.at(i);
        const QString& type = types.at(i);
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
        reg.name = ChosenRegister::name(type, use.reg);
        // Station 0 means the register is reached at the link's own station.
        reg.unit = use.reg.station != 0 ? int(use.reg.station) : linkStation;
        reg.cell = *cell;
        // A word register that the simulation reads as two words is marked as the low word of a
        // pair.
        reg.lowOfPair = !use.reg.bit && simulation.wordsOf(use.reg) == 2;
        reg.written = use.written;
        auto found = placed.find(use.reg);
        if (found == placed.end()) {
            placed.insert(use.reg, reg);
            continue;
        }
        // A second use of the same register must land on the same cell and unit; otherwise two
        // panel names would share one image register.
        if (!(found->cell == reg.cell) || found->unit != reg.unit) {
            if (why)
                *why = QStringLiteral("%1 and %2 are both %3 in the panel's image, so the panel "
                                      "cannot show both: give them different addresses")
                           .arg(found->describe(), reg.describe(), use.reg.name(true));
            return false;
        }
        // The merged register counts as written if any of its uses writes it.
        found->written = found->written || reg.written;
    }
    // QMap keeps its keys sorted, so the result is in register order, not in the order of the
    // uses.
    out = placed.values().toVector();
    return true;
}

} // namespace OnlineRegisters
