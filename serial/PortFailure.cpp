#include "serial/PortFailure.h"

#include "platform/BaudRate.h"
#include "platform/ComPortNames.h"
#include "platform/UucpLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <vector>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PortFailure", text);
}

// The group that owns the device: the one the user must belong to.
QString owningGroup(const QString& device)
{
    struct stat info = {};
    if (stat(QFile::encodeName(device).constData(), &info) != 0)
        return QStringLiteral("dialout");
    group entry = {};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::number(info.st_gid);
    return QString::fromLocal8Bit(found->gr_name);
}

// "…/ports/COM1 -> /dev/ttyUSB0" for a link, else the path itself.
QString shownDevice(const QString& device)
{
    const QFileInfo info(device);
    return info.isSymLink() ? QStringLiteral("%1 -> %2").arg(device, info.symLinkTarget()) : device;
}

QString systemReason(int error)
{
    std::string baudError;
    unsigned baud = 0;
    if (error == EINVAL && !BaudRate::fromEnvironment(baud, baudError))
        return QString::fromStdString(baudError);
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

namespace PortFailure {

QString reason(const QString& device, int error, long holder)
{
    const QString shown = shownDevice(device);
    switch (error) {
    case EACCES:
    case EPERM:
        return tr("%1：权限不足。请把您的用户加入拥有该设备的组 %2（sudo usermod -aG %2 $USER），"
                  "然后重新登录。")
            .arg(shown, owningGroup(device));
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return tr("%1：设备不存在").arg(shown);
    case ENOTTY:
        return tr("%1：不是串口设备").arg(shown);
    case EBUSY:
    case EWOULDBLOCK:
        return holder > 0 ? tr("%1：已被进程 %2 占用").arg(shown).arg(holder)
                          : tr("%1：已被其他程序占用").arg(shown);
    default:
        return QStringLiteral("%1: %2").arg(shown, systemReason(error));
    }
}

QString forPort(int number, int error)
{
    if (error == 0)
        return QString();
    const std::string device = ComPortNames::devicePath(number);
    if (device.empty())
        return tr("COM%1 没有对应的设备").arg(number);
    return reason(QString::fromStdString(device), error,
                  error == EBUSY ? UucpLock::holder(device) : 0);
}

} // namespace PortFailure
