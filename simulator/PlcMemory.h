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

// The simulated PLC's memory: every register reads 0 until it is set; a bit
// register holds 0 or 1.
class PlcMemory
{
public:
    qint64 value(const RegisterRef& reg) const { return m_values.value(reg, 0); }
    void setValue(const RegisterRef& reg, qint64 value);
    bool bitSet(const RegisterRef& reg) const { return value(reg) != 0; }

private:
    QMap<RegisterRef, qint64> m_values;
};
