#pragma once

#include <QByteArray>
#include <QString>

// Writing a whole file so that a failure never passes for success and never
// costs the file that was there before.
//
// - A new file, or an existing regular file that this process owns alone (one
//   link, our user) in a folder it may write, is replaced atomically: the
//   bytes go to a temporary file beside it, every write and the final flush
//   are checked, and only then is it renamed over the old one. The old file's
//   permission bits are kept.
// - A regular file in a folder that is not writable, another user's file or
//   a file with more than one link is overwritten in place (owner, links and
//   mode stay) and cut to the new length afterwards.
// - An existing device, FIFO or socket is written straight, never replaced.
// - "-" is standard output.
namespace OutputFile {

bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// True when both paths name the same existing file (through links too).
bool isSameFile(const QString& a, const QString& b);

} // namespace OutputFile
