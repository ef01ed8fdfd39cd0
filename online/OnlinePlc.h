#pragma once

#include "online/ModbusAddressMap.h"
#include "online/PlcTarget.h"

#include <optional>

// The PLCs of the catalogue that the online simulation reaches: those that
// speak Modbus. A project names its PLC by catalogue vendor and model.
namespace OnlinePlc {

struct Kind
{
    PlcTarget::Framing framing = PlcTarget::Framing::Rtu; // on a serial line
    ModbusAddressMap::Scheme scheme = ModbusAddressMap::Scheme::Tables;
};

std::optional<Kind> of(quint32 vendorIndex, quint32 modelIndex);

// For the message that refuses another PLC.
QString supportedNames();

} // namespace OnlinePlc
