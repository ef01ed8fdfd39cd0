/*
 * Marks a project as open by writing a hidden lock file beside it that names the user, host and
 * process, and reports another live holder of that mark. take() gives up any lock the object held,
 * then writes a new one through QSaveFile, so that no reader sees a half-written file. release()
 * removes the file only if it still names this host and process, and the destructor releases.
 * holder() ignores locks that are unreadable or this process's own. It also ignores locks left on
 * this host by a process that the liveness check says no longer holds the file.
 */
#include "project/ProjectLock.h"

#include "platform/ProcessLiveness.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <climits>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

QString userName()
{
    passwd entry = {};
    passwd* found = nullptr;
    // If the lookup fails or finds no entry, the numeric user id stands in for the name.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(getuid());
}

QString hostName()
{
    return QSysInfo::machineHostName();
}

// The lock's three lines, "user=", "host=", "pid="; nullopt for anything else.
std::optional<ProjectLock::Holder> read(const QString& lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProjectLock::Holder holder;
    holder.lockFile = lockFile;
    // At most 4096 bytes are read. A line without '=' has equals -1, so left() returns the whole
    // line and it matches no key.
    for (const QByteArray& line : file.read(4096).split('\n')) {
        const int equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "user")
            holder.user = value;
        else if (key == "host")
            holder.host = value;
        else if (key == "pid")
            holder.pid = value.toLongLong();
    }
    // A missing or non-numeric pid reads as 0 and is rejected, so such files count as no lock.
    if (holder.pid <= 0 || holder.pid > INT_MAX)
        return std::nullopt;
    return holder;
}

bool isOurs(const ProjectLock::Holder& holder)
{
    return holder.host == hostName() && holder.pid == QCoreApplication::applicationPid();
}

} // namespace

ProjectLock::~ProjectLock()
{
    release();
}

QString ProjectLock::lockFileOf(const QString& project)
{
    const QFileInfo info(project);
    // For example, "/dir/plant.seg" gives "/dir/.plant.seg.lock".
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

std::optional<ProjectLock::Holder> ProjectLock::holder(const QString& project)
{
    const std::optional<Holder> found = read(lockFileOf(project));
    if (!found || isOurs(*found))
        return std::nullopt;
    // Liveness can be tested only on this host; a lock from another host is always reported as
    // held.
    if (found->host == hostName() &&
        !ProcessLiveness::holdsFile(long(found->pid),
                                    QFile::encodeName(found->lockFile).toStdString()))
        return std::nullopt;
    return found;
}

QString ProjectLock::describe(const Holder& holder)
{
    return QStringLiteral("%1 on %2, process %3").arg(holder.user, holder.host).arg(holder.pid);
}

bool ProjectLock::take(const QString& project)
{
    release();
    const QString lockFile = lockFileOf(project);
    QSaveFile file(lockFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("user=%1\nhost=%2\npid=%3\n")
                   .arg(userName(), hostName())
                   .arg(QCoreApplication::applicationPid())
                   .toUtf8());
    if (!file.commit())
        return false;
    m_lockFile = lockFile;
    return true;
}

void ProjectLock::release()
{
    if (m_lockFile.isEmpty())
        return;
    // Another process may have rewritten the file since take(), so only a file still naming this
    // process is removed; the remembered path is cleared either way.
    if (const std::optional<Holder> found = read(m_lockFile); found && isOurs(*found))
        QFile::remove(m_lockFile);
    m_lockFile.clear();
}
