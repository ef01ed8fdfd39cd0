/*
 * Collects the machine's COM-numbered serial ports from two sources: the port folder's entries and
 * Qt's QSerialPortInfo list. Numbers the folder already supplied are dropped from Qt's list. Each
 * port is probed for whether it can be opened now, and the result is sorted by number.
 */
#include "serial/SystemPorts.h"

#include "platform/ComPortNames.h"
#include "platform/PortProbe.h"
#include "serial/PortFailure.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace {

bool hasNumber(const QList<SystemPort>& ports, int number)
{
    return std::any_of(ports.begin(), ports.end(),
                       [number](const SystemPort& p) { return p.number == number; });
}

// Whether the device can be opened now, and why not.
void probePort(SystemPort& port)
{
    const PortProbe::State state = PortProbe::probe(port.device.toStdString());
    // busy is set only for the Busy status, but every non-Free status, Busy included, gets a
    // problem text; isFree therefore tests both.
    port.busy = state.status == PortProbe::State::Busy;
    port.problem = state.status == PortProbe::State::Free
                       ? QString()
                       : PortFailure::reason(port.device, state.error, state.holder,
                                             QString::fromStdString(state.lockFile));
}

SystemPort port(int number, const QString& device)
{
    SystemPort port;
    port.name = QStringLiteral("COM%1").arg(number);
    port.number = number;
    port.device = device;
    probePort(port);
    return port;
}

} // namespace

SystemPort systemPort(int number)
{
    // The device path is derived from the number, and the port is then probed like the listed
    // ones.
    return port(number, QString::fromStdString(ComPortNames::devicePath(number)));
}

QList<SystemPort> systemPorts()
{
    QList<SystemPort> ports;
    // A port-folder entry decides its number, so it comes first.
    for (const ComPortNames::PortEntry& entry : ComPortNames::folderPorts())
        ports.append(port(entry.number, QString::fromStdString(entry.device)));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // A location that maps to no COM number gives a negative value and is skipped.
        const int number = ComPortNames::comNumber(info.systemLocation().toStdString());
        if (number >= 0 && !hasNumber(ports, number))
            ports.append(port(number, info.systemLocation()));
    }
    // If the folder gives COM5 and the system lists COM3 and COM5, the result is COM3 then COM5,
    // with the folder's device for COM5.
    std::sort(ports.begin(), ports.end(),
              [](const SystemPort& a, const SystemPort& b) { return a.number < b.number; });
    return ports;
}
