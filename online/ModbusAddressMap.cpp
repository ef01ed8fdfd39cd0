/*
 * Maps a register type and number, as a project names them, to a Modbus table and address under
 * one of two schemes. cellOf picks the scheme. tablesCell looks the type up among fixed names and
 * keeps the number as the address if it fits in 16 bits. deltaCell walks Delta's stretches,
 * reading octal-numbered types first, and offsets the number from its stretch's base. Every
 * refusal goes through fail, which fills the optional reason and returns nothing.
 */
#include "online/ModbusAddressMap.h"

namespace ModbusAddressMap {

namespace {

using Modbus::Cell;
using Modbus::Table;

// why may be null; the caller then gets only the empty result.
std::optional<Cell> fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

std::optional<Cell> tablesCell(const QString& type, quint32 address, QString* why)
{
    static const struct
    {
        const char* type;
        Table table;
    } kTypes[] = {{"0X", Table::Coils},          {"1X", Table::DiscreteInputs},
                  {"3X", Table::InputRegisters}, {"4X", Table::HoldingRegisters},
                  {"M", Table::Coils},           {"D", Table::HoldingRegisters}};
    for (const auto& known : kTypes) {
        if (type != QLatin1String(known.type))
            continue;
        // The number is the zero-based address itself, so 4X70000 is refused rather than wrapped
        // to 16 bits.
        if (address > 0xFFFF)
            return fail(
                why,
                QStringLiteral("%1%2 is beyond Modbus's addresses 0-65535").arg(type).arg(address));
        return Cell{known.table, quint16(address)};
    }
    return fail(why, QStringLiteral("%1%2: a Modbus slave has no register type \"%1\" "
                                    "(0X, 1X, 3X and 4X)")
                         .arg(type)
                         .arg(address));
}

// The address's decimal digits read as octal ones, as Delta prints X and Y.
std::optional<quint32> octal(quint32 address)
{
    quint32 value = 0;
    quint32 scale = 1;
    // Each decimal digit is weighted by a power of 8: 12 gives 2 + 1×8 = 10, and 18 is refused for
    // its digit 8. Zero gives 0.
    for (quint32 rest = address; rest > 0; rest /= 10, scale *= 8) {
        if (rest % 10 > 7)
            return std::nullopt;
        value += (rest % 10) * scale;
    }
    return value;
}

// One stretch of a Delta type: numbers [first, last] from `base` on.
struct Stretch
{
    const char* type;
    bool octalNumbers;
    quint32 first;
    quint32 last;
    quint16 base;
    Table bitTable;  // the table a bit use reads
    Table wordTable; // the table a word use reads
};

// From Delta's DVP-ES/EX/SS/SA/SX communication address list.
constexpr Stretch kDelta[] = {
    {"S", false, 0, 1023, 0x0000, Table::Coils, Table::Coils},
    {"X", true, 0, 0377, 0x0400, Table::DiscreteInputs, Table::DiscreteInputs},
    {"Y", true, 0, 0377, 0x0500, Table::Coils, Table::Coils},
    {"T", false, 0, 255, 0x0600, Table::Coils, Table::HoldingRegisters},
    {"M", false, 0, 1535, 0x0800, Table::Coils, Table::Coils},
    {"M", false, 1536, 4095, 0xB000, Table::Coils, Table::Coils},
    {"C", false, 0, 255, 0x0E00, Table::Coils, Table::HoldingRegisters},
    {"D", false, 0, 4095, 0x1000, Table::HoldingRegisters, Table::HoldingRegisters},
    {"D", false, 4096, 9999, 0x9000, Table::HoldingRegisters, Table::HoldingRegisters},
};

std::optional<Cell> deltaCell(const QString& type, quint32 address, bool bitUse, QString* why)
{
    bool knownType = false;
    for (const Stretch& s : kDelta) {
        if (type != QLatin1String(s.type))
            continue;
        knownType = true;
        // The octal check comes before the range check, so X18 is refused as not octal even though
        // X is a known type.
        const std::optional<quint32> number = s.octalNumbers ? octal(address) : address;
        if (!number)
            return fail(why, QStringLiteral("%1%2 is no Delta address: %1 is numbered in octal "
                                            "(digits 0-7)")
                                 .arg(type)
                                 .arg(address));
        // A number outside this stretch may still fit a later stretch of the same type; D5000
        // skips the first D stretch and lands in the second.
        if (*number < s.first || *number > s.last)
            continue;
        // The address is the base plus the offset into the stretch: D5000 gives 0x9000 + 904 =
        // 0x9388, and Y17 (octal 15) gives 0x050F.
        return Cell{bitUse ? s.bitTable : s.wordTable, quint16(s.base + (*number - s.first))};
    }
    // The type matched but no stretch held the number, so the message names the range rather than
    // an unknown type.
    if (knownType)
        return fail(why, QStringLiteral("%1%2 is outside the range of Delta DVP's %1 registers")
                             .arg(type)
                             .arg(address));
    return fail(why, QStringLiteral("%1%2: Delta DVP has no register type \"%1\" "
                                    "(S, X, Y, T, M, C, D)")
                         .arg(type)
                         .arg(address));
}

} // namespace

std::optional<Modbus::Cell> cellOf(Scheme scheme, const QString& type, quint32 address, bool bitUse,
                                   QString* why)
{
    if (scheme == Scheme::Delta)
        return deltaCell(type, address, bitUse, why);
    return tablesCell(type, address, why);
}

} // namespace ModbusAddressMap
