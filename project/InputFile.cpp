#include "project/InputFile.h"

#include "project/FileLock.h"

#include <QFile>
#include <cstdio>
#include <sys/stat.h>

namespace InputFile {

namespace {

// At most `limit` bytes, read a piece at a time: QIODevice::read(limit)
// would reserve the whole bound (16 MB for a project of a few kilobytes) for
// every file.
QByteArray readAtMost(QFile& file, qint64 limit)
{
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(int(qMin(file.size(), limit)));
    char piece[64 * 1024];
    while (bytes.size() < limit) {
        const qint64 got = file.read(piece, qMin<qint64>(sizeof piece, limit - bytes.size()));
        if (got <= 0)
            break;
        bytes.append(piece, int(got));
    }
    return bytes;
}

} // namespace

Result read(const QString& path, qint64 maxSize, QByteArray& bytes, QString* error)
{
    const bool standardInput = path == QLatin1String("-");
    QFile file(standardInput ? QString() : path);
    const bool opened =
        standardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return CannotOpen;
    }
    // A program that writes the file in place holds it locked meanwhile: the
    // file is read before or after that write, never half old, half new. (A
    // file system without locks is read all the same.)
    struct stat info = {};
    if (!standardInput && ::fstat(file.handle(), &info) == 0 && S_ISREG(info.st_mode))
        FileLock::take(file.handle(), FileLock::Kind::Shared, path);
    // One byte past the bound tells a file that is too large.
    bytes = readAtMost(file, maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return CannotOpen;
    }
    if (bytes.size() > maxSize) {
        bytes.clear();
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxSize);
        return TooLarge;
    }
    return Read;
}

} // namespace InputFile
