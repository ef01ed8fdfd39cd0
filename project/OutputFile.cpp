#include "project/OutputFile.h"

#include "project/FileLock.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputFile {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool failWith(QString* error, const QString& path, int code)
{
    return fail(error, QStringLiteral("cannot write %1: %2").arg(path, systemReason(code)));
}

// Writes every byte to an open descriptor; false with errno set otherwise.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// Makes sure the first `size` bytes of the file have room on the disk, so
// that the writes after it cannot run out of space; 0 or the error number.
int reserve(int fd, qint64 size)
{
    if (size <= 0)
        return 0;
    const int result = ::posix_fallocate(fd, 0, off_t(size));
    // A file system that cannot reserve space is written without. On file
    // systems without fallocate (ext2, NFSv3, many FUSE systems) the C
    // library reserves by reading and writing the file, which a descriptor
    // that may not read cannot: EBADF.
    return result == EOPNOTSUPP || result == EINVAL || result == EBADF ? 0 : result;
}

bool writeToDescriptor(int fd, const QString& name, const QByteArray& bytes, bool cutToLength,
                       QString* error)
{
    bool ok = writeAll(fd, bytes);
    if (ok && cutToLength)
        ok = ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    if (!ok)
        return failWith(error, name, errno);
    return true;
}

// Devices and FIFOs, and regular files that must keep their inode. A regular
// file is locked against a second writer and its new length reserved before
// anything in it changes.
bool writeInPlace(const QString& path, const QByteArray& bytes, bool regularFile, QString* error)
{
    // Read and write where we may read, so that the space can be reserved
    // also where the C library must read the file to do it.
    const QByteArray name = QFile::encodeName(path);
    int fd = regularFile ? ::open(name.constData(), O_RDWR | O_CLOEXEC) : -1;
    if (fd < 0)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot open %1: %2").arg(path, systemReason(errno)));
    bool ok = true;
    if (regularFile) {
        if (!FileLock::take(fd, FileLock::Kind::Exclusive, path))
            ok = failWith(error, path, errno);
        else if (const int reserved = reserve(fd, bytes.size()); reserved != 0)
            ok = failWith(error, path, reserved);
    }
    ok = ok && writeToDescriptor(fd, path, bytes, regularFile, error);
    const int closed = ::close(fd);
    if (ok && closed != 0 && regularFile)
        return failWith(error, path, errno);
    return ok;
}

// Writes every byte to a device, going on after a short write until the
// device says why it cannot take more.
bool writeWhole(QIODevice& device, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error,
                     const DeviceFilter& filter)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    const std::unique_ptr<QIODevice> filtered = filter ? filter(file) : nullptr;
    QIODevice& sink = filtered ? *filtered : file;
    // QSaveFile buffers small files and renames them even when the final
    // flush fails (a full disk), so every step is checked before commit().
    if (!writeWhole(sink, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : sink.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool mayReplace(const QString& path, const struct stat& info)
{
    const QString folder = QFileInfo(path).absolutePath();
    return info.st_nlink == 1 && info.st_uid == ::geteuid() &&
           ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// The file a path names: a link's final target (also a dangling one's).
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new file beside `path` that no one else has opened; -1 with errno set.
int openTemporary(const QString& path, QString& name)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
               QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                             QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the finished file its name only while no file has it.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a second name fails when the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    return write(path, bytes, error, DeviceFilter());
}

bool write(const QString& given, const QByteArray& bytes, QString* error,
           const DeviceFilter& filter)
{
    if (given == QLatin1String("-"))
        return writeToDescriptor(STDOUT_FILENO, QStringLiteral("standard output"), bytes, false,
                                 error);
    const QString path = resolved(given);
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            return failWith(error, given, errno);
        return writeAtomically(path, bytes, error, filter);
    }
    if (S_ISDIR(info.st_mode))
        return fail(error, QStringLiteral("cannot write %1: it is a folder").arg(given));
    if (!S_ISREG(info.st_mode))
        return writeInPlace(path, bytes, false, error);
    if (mayReplace(path, info))
        return writeAtomically(path, bytes, error, filter);
    return writeInPlace(path, bytes, true, error);
}

Created create(const QString& path, const QByteArray& bytes, QString* error)
{
    QString temporary;
    const int fd = openTemporary(path, temporary);
    if (fd < 0) {
        failWith(error, path, errno);
        return Created::Failed;
    }
    int code = reserve(fd, bytes.size());
    if (code == 0 && (!writeAll(fd, bytes) || ::fsync(fd) != 0))
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0)
        code = renameWithoutReplacing(QFile::encodeName(temporary), QFile::encodeName(path));
    if (code == 0)
        return Created::Written;
    ::unlink(QFile::encodeName(temporary).constData());
    if (code == EEXIST) {
        fail(error, QStringLiteral("%1 exists").arg(path));
        return Created::Exists;
    }
    failWith(error, path, code);
    return Created::Failed;
}

bool isSameFile(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isStandardInput(const QString& path)
{
    struct stat input;
    struct stat named;
    return ::fstat(STDIN_FILENO, &input) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           input.st_dev == named.st_dev && input.st_ino == named.st_ino;
}

bool writesOver(const QString& input, const QString& output)
{
    if (output == QLatin1String("-"))
        return false;
    if (input == QLatin1String("-"))
        return QFileInfo(output).isFile() && isStandardInput(output);
    return isSameFile(input, output);
}

} // namespace OutputFile
