#include "serial/PortFailure.h"

#include "platform/BaudRate.h"
#include "platform/ComPortNames.h"
#include "platform/UucpLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <vector>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PortFailure", text);
}

// Who may open the device: its owner always, its group only when the group
// may read and write it; a group that may not is no use to join.
struct DeviceAccess
{
    QString owner;
    QString group; // empty when the group may not read and write
};

QString userName(uid_t uid)
{
    passwd entry = {};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::number(uid);
    return QString::fromLocal8Bit(found->pw_name);
}

QString groupName(gid_t gid)
{
    group entry = {};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::number(gid);
    return QString::fromLocal8Bit(found->gr_name);
}

DeviceAccess accessOf(const QString& device)
{
    struct stat info = {};
    if (stat(QFile::encodeName(device).constData(), &info) != 0)
        return {QStringLiteral("root"), QStringLiteral("dialout")};
    const bool groupMayUse = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return {userName(info.st_uid), groupMayUse ? groupName(info.st_gid) : QString()};
}

QString permissionHint(const QString& shown, const QString& device)
{
    const DeviceAccess access = accessOf(device);
    if (!access.group.isEmpty())
        return tr("%1：权限不足。请把您的用户加入拥有该设备的组 %2（sudo usermod -aG %2 $USER），"
                  "然后重新登录。")
            .arg(shown, access.group);
    return tr("%1：权限不足。只有设备的所有者 %2 可以打开它。Segmo 的下载线由 udev 规则 "
              "60-segmo-cable.rules 交给登录用户和 dialout 组（重新插入下载线）；"
              "其他适配器请让管理员添加类似的规则。")
        .arg(shown, access.owner);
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

QString reason(const QString& device, int error, long holder, const QString& lockFile)
{
    const QString shown = shownDevice(device);
    switch (error) {
    case EACCES:
    case EPERM:
        return permissionHint(shown, device);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return tr("%1：设备不存在").arg(shown);
    case ENOTTY:
        return tr("%1：不是串口设备").arg(shown);
    case EBUSY:
    case EWOULDBLOCK:
        if (holder > 0)
            return tr("%1：已被进程 %2 占用（锁文件 %3）").arg(shown).arg(holder).arg(lockFile);
        // Without a lock holder it may be TIOCEXCL that a killed program
        // left: a pseudo-terminal keeps it while its other side lives.
        return tr("%1：已被其他程序占用；如果没有程序在用它，那是被强行结束的程序留下的独占模式："
                  "请重新插拔下载线（或以 root 用户打开它一次）")
            .arg(shown);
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
    std::string lockFile;
    const long holder = error == EBUSY ? UucpLock::holder(device, &lockFile) : 0;
    return reason(QString::fromStdString(device), error, holder, QString::fromStdString(lockFile));
}

} // namespace PortFailure
