#include "project/InputFile.h"

#include <QFile>
#include <cstdio>

namespace InputFile {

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
    // One byte past the bound tells a file that is too large.
    bytes = file.read(maxSize + 1);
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
