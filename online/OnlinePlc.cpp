/*
 * Says which catalogue PLCs the online simulation can reach and how: of maps a vendor and model
 * index to a framing and an address scheme, and gives nothing for any other pair.
 */
#include "online/OnlinePlc.h"

namespace OnlinePlc {

namespace {

// Positions in the catalogue that Segmo ships (ZtFactory.dll).
constexpr quint32 kDelta = 2;
constexpr quint32 kGenericModbus = 4;

} // namespace

std::optional<Kind> of(quint32 vendorIndex, quint32 modelIndex)
{
    using Framing = PlcTarget::Framing;
    using Scheme = ModbusAddressMap::Scheme;
    // Generic Modbus model 0 speaks RTU and model 1 speaks ASCII, both with the plain table
    // scheme; Delta model 0 uses ASCII with Delta's addresses.
    if (vendorIndex == kGenericModbus && modelIndex == 0)
        return Kind{Framing::Rtu, Scheme::Tables};
    if (vendorIndex == kGenericModbus && modelIndex == 1)
        return Kind{Framing::Ascii, Scheme::Tables};
    if (vendorIndex == kDelta && modelIndex == 0)
        return Kind{Framing::Ascii, Scheme::Delta};
    return std::nullopt;
}

QString supportedNames()
{
    return QStringLiteral("Generic Modbus (Modbus RTU slave, Modbus ASCII slave) and "
                          "Delta DVP-ES/EX/SS/SA/SX");
}

} // namespace OnlinePlc
