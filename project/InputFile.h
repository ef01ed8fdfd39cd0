#pragma once

#include <QByteArray>
#include <QString>

// Reading a whole input file into memory, from any kind of file: a pipe or
// /dev/stdin has no size to trust, so the bytes are read until the end, up to
// a bound. "-" is standard input.
namespace InputFile {

enum Result
{
    Read,
    CannotOpen,
    TooLarge
};

Result read(const QString& path, qint64 maxSize, QByteArray& bytes, QString* error = nullptr);

} // namespace InputFile
