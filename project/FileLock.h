#pragma once

#include <QString>
#include <functional>

// Whole-file locks (flock) between readers and in-place writers of a file:
// a reader takes a shared lock, so that it never sees a file half old and
// half new; a writer that must keep the file's inode takes an exclusive one.
// Another program that holds a lock is waited for; before the wait the user
// is told, through the notice the program sets once at its start (a line on
// standard error, a status bar message), so that a wait is never silent.
namespace FileLock {

enum class Kind
{
    Shared,
    Exclusive
};

using WaitNotice = std::function<void(const QString& path)>;
void setWaitNotice(WaitNotice notice);

// Locks the open descriptor of `path`, waiting as long as another program
// holds a lock that excludes it; false with errno set on failure.
bool take(int fd, Kind kind, const QString& path);

} // namespace FileLock
