/*
 * Gathers what the machine shows of the download cable. check takes the transport's COM number
 * (negative for none) and looks up that port. It then searches the rule folders in order and keeps
 * the first rule file found. pluggedInPorts names every COM port whose USB device has the cable's
 * vendor and product id.
 */
#include "serial/CableStatus.h"

#include "platform/UsbPortFinder.h"
#include "serial/SerialTransport.h"

#include <QDir>
#include <QFileInfo>

CableStatus CableStatus::check(int cableComNumber)
{
    CableStatus status;
    status.pluggedIn = cableComNumber >= 0;
    if (status.pluggedIn)
        status.port = systemPort(cableComNumber);
    for (const QString& folder : ruleFolders()) {
        const QString file = QDir(folder).filePath(QLatin1String(kRuleName));
        if (QFileInfo(file).isFile()) {
            status.ruleFile = file;
            break;
        }
    }
    return status;
}

QStringList CableStatus::pluggedInPorts()
{
    QStringList ports;
    for (int number : UsbPortFinder::comNumbersOf(SerialTransport::kCableVendorId,
                                                  SerialTransport::kCableProductId))
        ports << QStringLiteral("COM%1").arg(number);
    return ports;
}

QStringList CableStatus::ruleFolders()
{
    // When the variable is set, its folders replace the system ones entirely. Empty parts, as in
    // "a::b", are dropped.
    const QString custom = qEnvironmentVariable("SEGMO_UDEV_RULES_PATH");
    if (!custom.isEmpty())
        return custom.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {QStringLiteral("/etc/udev/rules.d"), QStringLiteral("/usr/lib/udev/rules.d"),
            QStringLiteral("/lib/udev/rules.d"), QStringLiteral("/usr/local/lib/udev/rules.d")};
}
