#include "update/InstallerLauncher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace InstallerLauncher {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new folder that only we can enter (mkdtemp makes it 0700).
QByteArray privateFolder(QString* reason)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/ZtSetup-XXXXXX"));
    if (!mkdtemp(pattern.data())) {
        *reason = systemError(errno);
        return QByteArray();
    }
    return pattern;
}

bool writeNew(const QByteArray& path, const QByteArray& bytes, QString* reason)
{
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (fd < 0) {
        *reason = systemError(errno);
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *reason = systemError(n < 0 ? errno : ENOSPC);
            close(fd);
            return false;
        }
        written += n;
    }
    if (close(fd) != 0) {
        *reason = systemError(errno);
        return false;
    }
    return true;
}

} // namespace

bool start(const QByteArray& verifiedBytes, const QString& workingFolder, QString* reason)
{
    const QByteArray folder = privateFolder(reason);
    if (folder.isEmpty())
        return false;
    const QByteArray program = folder + "/ZtSetup.exe";
    if (!writeNew(program, verifiedBytes, reason))
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folderName = QFile::encodeName(workingFolder);
    posix_spawn_file_actions_addchdir_np(&actions, folderName.constData());
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t child = 0;
    // glibc reports a failed exec (ENOEXEC for a program of another system).
    const int error = posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        *reason = systemError(error);
        QFile::remove(QFile::decodeName(program));
        QDir().rmdir(QFile::decodeName(folder));
        return false;
    }
    return true;
}

} // namespace InstallerLauncher
