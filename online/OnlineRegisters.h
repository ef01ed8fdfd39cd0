#pragma once

#include "online/ModbusAddressMap.h"
#include "online/ModbusCell.h"
#include "simulator/PanelSimulation.h"

#include <QVector>

class CLedProject;

// A register the panel reads, with where the PLC holds it.
struct OnlineRegister
{
    RegisterRef ref; // where the simulation keeps its value
    QString name;    // as the user chose it: "4X100", "2:X17"; "D100" for an image
    int unit = 1;    // the Modbus station asked
    Modbus::Cell cell;
    bool lowOfPair = false; // read as 32 bits: its high word is the next cell
    bool written = false;   // the panel writes it: a key bit, a settable page

    // "4X100 (holding register 100)".
    QString describe() const;
};

// Every register of a simulation, placed in the PLC's Modbus tables.
namespace OnlineRegisters {

// `project` is the project the image was compiled from, whose register
// types the image no longer holds (M or D only); null for an image, whose
// M is read as a bit and D as a word of `scheme`. Registers of station 0
// ask `linkStation`. False, with the reason, for a register the PLC cannot
// hold, or two registers that are one in the image but two in the PLC.
bool build(const PanelSimulation& simulation, const CLedProject* project,
           ModbusAddressMap::Scheme scheme, int linkStation, QVector<OnlineRegister>& out,
           QString* why);

} // namespace OnlineRegisters
