/*
 * Picks the serial port name in a fixed order of preference; both currentPortName overloads pass
 * it the cable port the transport reports and the stored port setting.
 */
#include "app/PortSelection.h"

#include "serial/SerialTransport.h"
#include "settings/SettingsFiles.h"

QString choosePortName(int cablePort, const QString& storedPort, const QList<SystemPort>& ports)
{
    if (cablePort >= 0)
        return QStringLiteral("COM%1").arg(cablePort);
    // A stored port is used only while it still appears in `ports`; an empty setting is skipped.
    if (!storedPort.isEmpty()) {
        for (const SystemPort& port : ports) {
            if (port.name == storedPort)
                return storedPort;
        }
    }
    for (const SystemPort& port : ports) {
        if (port.isFree())
            return port.name;
    }
    return QStringLiteral("COM1");
}

QString currentPortName(SerialTransport& transport)
{
    return currentPortName(transport, systemPorts());
}

QString currentPortName(SerialTransport& transport, const QList<SystemPort>& ports)
{
    // Without a bound transport library there is no cable to ask for (-1).
    return choosePortName(transport.cablePort(), portSetting(), ports);
}
