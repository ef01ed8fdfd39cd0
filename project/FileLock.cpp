#include "project/FileLock.h"

#include <cerrno>
#include <sys/file.h>

namespace FileLock {

namespace {

// The one notice of the process, set at its start before any file is read.
WaitNotice& notice()
{
    static WaitNotice instance;
    return instance;
}

int operationOf(Kind kind)
{
    return kind == Kind::Shared ? LOCK_SH : LOCK_EX;
}

bool lockRetrying(int fd, int operation)
{
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

void setWaitNotice(WaitNotice wait)
{
    notice() = std::move(wait);
}

bool take(int fd, Kind kind, const QString& path)
{
    const int operation = operationOf(kind);
    if (lockRetrying(fd, operation | LOCK_NB))
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    if (notice())
        notice()(path);
    return lockRetrying(fd, operation);
}

} // namespace FileLock
