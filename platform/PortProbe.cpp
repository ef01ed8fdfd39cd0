#include "platform/PortProbe.h"

#include "platform/UucpLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace PortProbe {

State probe(const std::string& device)
{
    std::string lockFile;
    if (const long holder = UucpLock::holder(device, &lockFile))
        return {State::Busy, EBUSY, holder, lockFile};
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EBUSY)
            return {State::Busy, EBUSY, 0, {}};
        return {State::Unavailable, error, 0, {}};
    }
    State state;
    // A regular file, a FIFO or /dev/null behind a port name opens, but no
    // panel answers there.
    if (!::isatty(fd))
        state = {State::Unavailable, ENOTTY, 0, {}};
    else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        state = {State::Busy, EBUSY, 0, {}};
    ::close(fd); // also releases the flock
    return state;
}

} // namespace PortProbe
