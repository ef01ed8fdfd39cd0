#pragma once

#include "online/ModbusCell.h"

#include <QString>
#include <optional>

// Where a PLC register, as a project names it, lies among Modbus's tables.
namespace ModbusAddressMap {

enum class Scheme
{
    // A Modbus slave's own tables: 0X coils, 1X discrete inputs, 3X input
    // registers, 4X holding registers, at the zero-based address given.
    // An image's M is read as a coil and its D as a holding register.
    Tables,
    // Delta DVP's communication addresses: S, X, Y, T, M, C and D each at
    // a base of its own; X and Y are numbered in octal (X17 is the 16th input).
    Delta,
};

// The cell of register `type` `address`; `bitUse` says whether the panel
// uses it as a bit (a key, a lamp) or a word (a page, the alarm), which
// decides for the Delta types that are both (T, C). Nothing, with the
// reason in `why`, for a type the scheme does not know or an address
// outside the type's range.
std::optional<Modbus::Cell> cellOf(Scheme scheme, const QString& type, quint32 address, bool bitUse,
                                   QString* why);

} // namespace ModbusAddressMap
