#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// Writing a whole file so that a failure never passes for success and never
// costs the file that was there before.
//
// - A symbolic link is followed: the decisions below are made for its target,
//   and the link stays.
// - A new file, or an existing regular file that this process owns alone (one
//   link, our user) in a folder it may write, is replaced atomically: the
//   bytes go to a temporary file beside it, every write and the final flush
//   are checked, and only then is it renamed over the old one. The old file's
//   permission bits are kept.
// - A regular file in a folder that is not writable, another user's file or
//   a file with more than one link is overwritten in place (owner, links and
//   mode stay) under an exclusive lock (flock), after the new length has been
//   reserved: a full disk or a file size limit fails before a byte changes.
// - An existing device, FIFO or socket is written straight, never replaced.
// - "-" is standard output.
// A file size limit (ulimit -f) is a failure with a reason only where the
// program ignores SIGXFSZ, as Segmo's programs do.
namespace OutputFile {

bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A device that the bytes of a replacing write pass through on their way to
// the temporary file (tests put one here that fails as a full disk would).
using DeviceFilter = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;
bool write(const QString& path, const QByteArray& bytes, QString* error,
           const DeviceFilter& filter);

enum class Created
{
    Written,
    Exists, // the path named something already, or did by the time the file was finished
    Failed
};

// Writes a new file and never replaces anything: the finished temporary file
// takes the name only while the name is free, so of two writers at once
// exactly one succeeds.
Created create(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// True when both paths name the same existing file (through links too).
bool isSameFile(const QString& a, const QString& b);

// True when the path names the file that standard input reads.
bool isStandardInput(const QString& path);

// True when writing `output` would write over the file that `input` is read
// from: the same file under any name (links too), or, for the input "-", the
// file that standard input reads. The output "-" is standard output.
bool writesOver(const QString& input, const QString& output);

} // namespace OutputFile
