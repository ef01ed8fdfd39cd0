#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// A sysfs tree under `root` in which the tty `tty` belongs to the USB device
// `vendor`:`product` (four hex digits each), as ZtSerial follows
// /sys/class/tty/<tty>/device up to idVendor and idProduct. Point
// $ZTSERIAL_SYSFS_ROOT at `root` to use it.
inline bool makeUsbTty(const QString& root, const QString& tty, const char* vendor,
                       const char* product)
{
    const QString usb = root + QStringLiteral("/sys/devices/usb1/1-1");
    const QString node = usb + QStringLiteral("/1-1:1.0/") + tty;
    if (!QDir().mkpath(node) || !QDir().mkpath(root + QStringLiteral("/sys/class/tty/") + tty))
        return false;
    for (const auto& [name, id] :
         {std::make_pair("idVendor", vendor), std::make_pair("idProduct", product)}) {
        QFile file(usb + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(id) + '\n') < 0)
            return false;
    }
    return QFile::link(node,
                       root + QStringLiteral("/sys/class/tty/") + tty + QStringLiteral("/device"));
}
