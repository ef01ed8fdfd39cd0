#pragma once

#include "project/CLedRegister.h"

#include <QMap>
#include <QString>
#include <optional>
#include <tuple>

// A PLC register as a panel image names it: station, "M" (a bit) or "D"
// (a word) and address.
struct RegisterRef
{
    quint32 station = 0;
    bool bit = false;
    quint32 address = 0;

    // "D102", "M100", or with a station "2:D102" (always when `withStation`).
    QString name(bool withStation = false) const;
    // Reads a name as name() writes it; nothing for any other text.
    static std::optional<RegisterRef> parse(const QString& text);
    // A register of a panel image: "M" is a bit, any other type a word
    // (as the compiler writes it), the station its low byte.
    static RegisterRef of(const CLedRegister& reg);

    bool operator<(const RegisterRef& o) const
    {
        return std::tie(station, bit, address) < std::tie(o.station, o.bit, o.address);
    }
    bool operator==(const RegisterRef& o) const
    {
        return station == o.station && bit == o.bit && address == o.address;
    }
};

// The simulated PLC's memory, as a PLC has it: 16-bit words ("D") and bits
// ("M"), each 0 until it is set.
class PlcMemory
{
public:
    // `words` words from `reg` on, the first the lowest (D100 low, D101
    // high); a bit register reads 0 or 1.
    quint32 read(const RegisterRef& reg, int words = 1) const;
    // Writes `value` over `words` words from `reg` on, the lowest first, in
    // two's complement, dropping the bits beyond; a bit register keeps the
    // lowest bit.
    void write(const RegisterRef& reg, qint64 value, int words = 1);
    bool bitSet(const RegisterRef& reg) const { return read(reg) != 0; }

private:
    QMap<RegisterRef, quint16> m_cells;
};
