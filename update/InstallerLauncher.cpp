#include "update/InstallerLauncher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString* reason, int error)
{
    *reason = systemError(error);
    return false;
}

const QString kFolderPrefix = QStringLiteral("ZtSetup-");

QString privateBase()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return base.isEmpty() ? QDir::tempPath() : base;
}

// A new folder that only we can enter (mkdtemp makes it 0700).
QByteArray privateFolder(QString* reason)
{
    QByteArray pattern = QFile::encodeName(privateBase() + QLatin1Char('/') + kFolderPrefix +
                                           QStringLiteral("XXXXXX"));
    if (!mkdtemp(pattern.data())) {
        *reason = systemError(errno);
        return QByteArray();
    }
    return pattern;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            errno = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies `from` to the new file `to` in pieces; errno set on failure.
bool copyFile(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, buffer, n))
            return false;
    }
}

} // namespace

InstallerLauncher::~InstallerLauncher()
{
    if (m_map)
        munmap(m_map, size_t(m_size));
    if (!m_started)
        discard();
}

void InstallerLauncher::discard()
{
    if (!m_program.isEmpty())
        unlink(m_program.constData());
    if (!m_folder.isEmpty())
        rmdir(m_folder.constData());
}

void InstallerLauncher::removeLeftovers()
{
    const QDir base(privateBase());
    const QStringList folders = base.entryList({kFolderPrefix + QStringLiteral("??????")},
                                               QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : folders) {
        const QByteArray folder = QFile::encodeName(base.filePath(name));
        struct stat info = {};
        // Only a folder of our own, as privateFolder makes it.
        if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != getuid())
            continue;
        const QStringList files =
            QDir(base.filePath(name)).entryList(QDir::Files | QDir::System | QDir::Hidden);
        for (const QString& file : files)
            unlink((folder + '/' + QFile::encodeName(file)).constData());
        rmdir(folder.constData());
    }
}

bool InstallerLauncher::copyPrivately(const QString& download, QString* reason)
{
    m_folder = privateFolder(reason);
    if (m_folder.isEmpty())
        return false;
    m_program = m_folder + "/ZtSetup.exe";
    const int from =
        open(QFile::encodeName(download).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (from < 0)
        return fail(reason, errno);
    const int to = open(m_program.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (to < 0) {
        const int error = errno;
        close(from);
        return fail(reason, error);
    }
    bool ok = copyFile(from, to);
    int error = errno;
    close(from);
    if (close(to) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return (ok && map(reason)) || (!ok && fail(reason, error));
}

// Maps the finished copy read-only: a mapping through a descriptor opened for
// writing would keep the file from being executed (ETXTBSY).
bool InstallerLauncher::map(QString* reason)
{
    const int fd = open(m_program.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(reason, errno);
    struct stat info = {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    m_size = info.st_size;
    if (error == 0 && m_size > std::numeric_limits<int>::max())
        error = EFBIG;
    if (error == 0 && m_size > 0) {
        m_map = mmap(nullptr, size_t(m_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (m_map == MAP_FAILED) {
            m_map = nullptr;
            error = errno;
        }
    }
    close(fd);
    return error == 0 || fail(reason, error);
}

QByteArray InstallerLauncher::bytes() const
{
    return m_map ? QByteArray::fromRawData(static_cast<const char*>(m_map), int(m_size))
                 : QByteArray();
}

bool InstallerLauncher::start(const QString& workingFolder, QString* reason)
{
    if (m_program.isEmpty())
        return fail(reason, ENOENT);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folderName = QFile::encodeName(workingFolder);
    posix_spawn_file_actions_addchdir_np(&actions, folderName.constData());
    char* argv[] = {const_cast<char*>(m_program.constData()), nullptr};
    pid_t child = 0;
    // glibc reports a failed exec (ENOEXEC for a program of another system).
    const int error = posix_spawn(&child, m_program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return fail(reason, error);
    m_started = true;
    return true;
}
