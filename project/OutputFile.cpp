#include "project/OutputFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

bool writeToDescriptor(int fd, const QString& name, const QByteArray& bytes, bool cutToLength,
                       QString* error)
{
    bool ok = writeAll(fd, bytes);
    if (ok && cutToLength)
        ok = ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    if (!ok)
        return fail(error, QStringLiteral("cannot write %1: %2").arg(name, systemReason(errno)));
    return true;
}

// Devices and FIFOs, and regular files that must keep their inode.
bool writeInPlace(const QString& path, const QByteArray& bytes, bool cutToLength, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot open %1: %2").arg(path, systemReason(errno)));
    const bool ok = writeToDescriptor(fd, path, bytes, cutToLength, error);
    const int closed = ::close(fd);
    if (ok && closed != 0 && cutToLength)
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, systemReason(errno)));
    return ok;
}

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // QSaveFile buffers small files and renames them even when the final
    // flush fails (a full disk), so every step is checked before commit().
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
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

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    if (path == QLatin1String("-"))
        return writeToDescriptor(STDOUT_FILENO, QStringLiteral("standard output"), bytes, false,
                                 error);
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            return fail(error,
                        QStringLiteral("cannot write %1: %2").arg(path, systemReason(errno)));
        return writeAtomically(path, bytes, error);
    }
    if (S_ISDIR(info.st_mode))
        return fail(error, QStringLiteral("cannot write %1: it is a folder").arg(path));
    if (!S_ISREG(info.st_mode))
        return writeInPlace(path, bytes, false, error);
    if (mayReplace(path, info))
        return writeAtomically(path, bytes, error);
    return writeInPlace(path, bytes, true, error);
}

bool isSameFile(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace OutputFile
