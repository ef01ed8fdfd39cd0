#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <utility>

// A sysfs tree under `root` in which the tty `tty` hangs below a USB device
// of its own with `vendor`:`product` (four hex digits each; nullptr: a
// device without USB ids), as ZtSerial follows /sys/class/tty/<tty>/device
// up to idVendor and idProduct. Point $ZTSERIAL_SYSFS_ROOT at `root`.
inline bool makeUsbTty(const QString& root, const QString& tty, const char* vendor,
                       const char* product)
{
    const QString usb = root + QStringLiteral("/sys/devices/pci0/usb1/1-") + tty;
    const QString node = usb + QStringLiteral("/1-1:1.0/") + tty;
    const QString classDir = root + QStringLiteral("/sys/class/tty/") + tty;
    if (!QDir().mkpath(node) || !QDir().mkpath(classDir))
        return false;
    if (vendor) {
        for (const auto& [name, id] :
             {std::make_pair("idVendor", vendor), std::make_pair("idProduct", product)}) {
            QFile file(usb + QLatin1Char('/') + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(id) + '\n') < 0)
                return false;
        }
    }
    return QFile::link(node, classDir + QStringLiteral("/device"));
}
