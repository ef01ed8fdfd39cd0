#include "platform/PortProbe.h"

#include "platform/UucpLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace PortProbe {

namespace {

State busy(long holder)
{
    return {State::Busy, EBUSY, holder};
}

bool exclusiveElsewhere(int fd)
{
    int exclusive = 0;
    return ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

} // namespace

State probe(const std::string& device)
{
    if (const long holder = UucpLock::holder(device))
        return busy(holder);
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EBUSY)
            return busy(0);
        return {State::Unavailable, error, 0};
    }
    State state;
    // A regular file, a FIFO or /dev/null behind a port name opens, but no
    // panel answers there.
    if (!::isatty(fd))
        state = {State::Unavailable, ENOTTY, 0};
    else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        state = busy(0);
    else if (exclusiveElsewhere(fd))
        state = busy(0);
    ::close(fd); // also releases the flock
    return state;
}

} // namespace PortProbe
