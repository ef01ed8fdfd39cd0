/*
 * Copies a downloaded installer into a new private folder, maps that copy read-only so its bytes
 * can be checked, and spawns the same copy. The calls go in order: copyPrivately fills m_folder
 * and m_program and maps the file, bytes() exposes the mapping, and start runs the program. The
 * destructor unmaps the copy and deletes it and its folder unless start succeeded. privateBase is
 * shared by privateFolder and removeLeftovers, so leftovers are looked for where new folders are
 * made.
 */
#include "update/InstallerLauncher.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Lets callers write "return fail(reason, errno)"; reason must not be null.
bool fail(QString* reason, int error)
{
    *reason = systemError(error);
    return false;
}

// mkdtemp replaces the six X characters after this prefix, so removeLeftovers accepts only names
// exactly six characters longer than it.
const std::string kFolderPrefix = "ZtSetup-";

// $XDG_RUNTIME_DIR, else the temporary folder ($TMPDIR or /tmp). Plain C++:
// QStandardPaths warns without the variable, and the check's thread may run
// while the host exits, when Qt's logging and thread-local state are being
// torn down.
std::string privateBase()
{
    struct stat info = {};
    // A variable that is unset, empty or not a directory falls through to the next; if neither
    // qualifies, /tmp is used.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(variable);
        if (folder && *folder && ::stat(folder, &info) == 0 && S_ISDIR(info.st_mode))
            return folder;
    }
    return "/tmp";
}

// A new folder that only we can enter (mkdtemp makes it 0700).
QByteArray privateFolder(QString* reason)
{
    QByteArray pattern = QByteArray::fromStdString(privateBase() + '/' + kFolderPrefix + "XXXXXX");
    // mkdtemp rewrites the X characters in place, so the returned pattern holds the real folder
    // name.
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
            // A write of zero bytes would loop forever, so it is reported as ENOSPC and the caller
            // still gets a reason.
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
        // A read of zero bytes is the end of the source file.
        if (n == 0)
            return true;
        if (!writeAll(to, buffer, n))
            return false;
    }
}

} // namespace

InstallerLauncher::~InstallerLauncher()
{
    // The mapping goes first, then discard unlinks the file.
    if (m_map)
        munmap(m_map, size_t(m_size));
    if (!m_started)
        discard();
}

void InstallerLauncher::discard()
{
    if (!m_program.isEmpty())
        unlink(m_program.constData());
    // rmdir only removes an empty folder, so the program is unlinked before it.
    if (!m_folder.isEmpty())
        rmdir(m_folder.constData());
}

void InstallerLauncher::removeLeftovers()
{
    // Plain system calls, as privateBase.
    const std::string base = privateBase();
    DIR* folder = opendir(base.c_str());
    if (!folder)
        return;
    const std::string& prefix = kFolderPrefix;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = base + '/' + name;
        struct stat info = {};
        // Only a folder of our own, as privateFolder makes it.
        if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
            continue;
        if (DIR* inside = opendir(path.c_str())) {
            while (const dirent* file = readdir(inside)) {
                if (std::strcmp(file->d_name, ".") != 0 && std::strcmp(file->d_name, "..") != 0)
                    unlink((path + '/' + file->d_name).c_str());
            }
            closedir(inside);
        }
        rmdir(path.c_str());
    }
    closedir(folder);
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
    // O_EXCL fails if anything already exists at this path.
    const int to = open(m_program.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (to < 0) {
        const int error = errno;
        close(from);
        return fail(reason, error);
    }
    bool ok = copyFile(from, to);
    // errno is saved before close can overwrite it.
    int error = errno;
    close(from);
    // A failed close counts only when the copy itself succeeded, so the first error is the one
    // reported.
    if (close(to) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // On success map supplies its own reason if it fails; on failure the saved copy error is
    // reported.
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
    // QByteArray sizes are int, so a larger file is refused with EFBIG.
    if (error == 0 && m_size > std::numeric_limits<int>::max())
        error = EFBIG;
    // An empty file is not mapped: map still succeeds and bytes() returns an empty array.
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
    // fromRawData does not copy, so the array is valid only while the mapping lives.
    return m_map ? QByteArray::fromRawData(static_cast<const char*>(m_map), int(m_size))
                 : QByteArray();
}

bool InstallerLauncher::start(const QString& workingFolder, QString* reason)
{
    // Calling start before copyPrivately reports ENOENT.
    if (m_program.isEmpty())
        return fail(reason, ENOENT);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folderName = QFile::encodeName(workingFolder);
    // The child changes into the working folder before the program is executed.
    posix_spawn_file_actions_addchdir_np(&actions, folderName.constData());
    char* argv[] = {const_cast<char*>(m_program.constData()), nullptr};
    pid_t child = 0;
    // glibc reports a failed exec (ENOEXEC for a program of another system).
    const int error = posix_spawn(&child, m_program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return fail(reason, error);
    // Keeps the destructor from deleting the running program; removeLeftovers removes it on a
    // later check.
    m_started = true;
    return true;
}
