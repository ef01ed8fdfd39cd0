#pragma once

#include "online/OnlineRegisters.h"

#include <QVector>

// One read request: `count` cells of one table of one station.
struct PollBlock
{
    int unit = 1;
    Modbus::Table table = Modbus::Table::HoldingRegisters;
    quint16 start = 0;
    int count = 1;

    bool holds(int u, const Modbus::Cell& cell) const
    {
        return u == unit && cell.table == table && cell.address >= start &&
               cell.address < start + count;
    }
};

// The fewest read requests that fetch every register: the cells of each
// station and table in runs of neighbouring addresses, each run cut at
// Modbus's limit per request (2000 bits, 125 words) but never between the
// two words of a register read as 32 bits. Cells that no register names
// are never asked for, since a PLC may refuse them.
namespace PollPlan {

QVector<PollBlock> blocks(const QVector<OnlineRegister>& registers);

} // namespace PollPlan
