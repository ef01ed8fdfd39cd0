#pragma once

#include <QString>

// Where a value lies in a Modbus slave: one of its four tables and a
// zero-based address.
namespace Modbus {

enum class Table
{
    Coils,            // 0X, read with function 1
    DiscreteInputs,   // 1X, function 2
    InputRegisters,   // 3X, function 4
    HoldingRegisters, // 4X, function 3
};

struct Cell
{
    Table table = Table::HoldingRegisters;
    quint16 address = 0;

    bool operator==(const Cell& o) const { return table == o.table && address == o.address; }
};

// The most one read request may ask for.
constexpr int kMaxReadBits = 2000;
constexpr int kMaxReadWords = 125;

inline bool isBitTable(Table table)
{
    return table == Table::Coils || table == Table::DiscreteInputs;
}

inline int readFunction(Table table)
{
    switch (table) {
    case Table::Coils:
        return 1;
    case Table::DiscreteInputs:
        return 2;
    case Table::InputRegisters:
        return 4;
    case Table::HoldingRegisters:
        break;
    }
    return 3;
}

inline int maxRead(Table table)
{
    return isBitTable(table) ? kMaxReadBits : kMaxReadWords;
}

// "coil 5", "holding register 100": how a message names a cell.
inline QString cellName(const Cell& cell)
{
    static const char* const names[] = {"coil", "discrete input", "input register",
                                        "holding register"};
    return QStringLiteral("%1 %2").arg(QLatin1String(names[int(cell.table)])).arg(cell.address);
}

} // namespace Modbus
