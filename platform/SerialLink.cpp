/*
 * Opens, sets up and drives one serial port for SerialLink. open() takes the I/O mutex, closes any
 * earlier port, refuses an empty path or a live UUCP lock, opens the device non-blocking, then
 * claim() takes the flock, TIOCEXCL and a UUCP lock file before configure() sets raw framing and
 * speed. read() and write() loop over non-blocking calls and sleep in waitFor(), which polls the
 * port together with an eventfd. cancel() sets a flag and signals that eventfd without the mutex,
 * so close() can wake a blocked call and then take the mutex it held. closeLocked() drains the
 * eventfd and clears the flag, so the next open starts uncancelled.
 */
#include "platform/SerialLink.h"

#include "platform/BaudRate.h"
#include "platform/UucpLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0, so a passed deadline gives poll a zero wait rather than a negative one, which poll
// takes as no limit.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(0, left.count()));
}

bool configure(int fd, const SerialLink::Line& line)
{
    // Framing is checked before the port is touched; EINVAL lets open() report framing that
    // termios cannot take.
    if ((line.dataBits != 7 && line.dataBits != 8) || (line.stopBits != 1 && line.stopBits != 2) ||
        (line.parity != 'N' && line.parity != 'E' && line.parity != 'O')) {
        errno = EINVAL;
        return false;
    }
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // CRTSCTS is cleared for no hardware flow control; CLOCAL ignores modem lines and CREAD turns
    // the receiver on. Example: 7E1 gives CS7 | PARENB with PARODD clear.
    tio.c_cflag &= ~(CSTOPB | PARENB | PARODD | CRTSCTS | CSIZE);
    tio.c_cflag |= (line.dataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    if (line.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (line.parity != 'N')
        tio.c_cflag |= PARENB | (line.parity == 'O' ? PARODD : 0);
    // Software flow control is off too, so XON/XOFF byte values in the data pass through
    // unchanged.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With O_NONBLOCK and VMIN 1 an empty port reads as EAGAIN, and 0 means hung up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    speed_t speed = 0;
    // A rate that BaudRate does not know fails with EINVAL before any attribute is written.
    if (!BaudRate::speedOf(line.baud, speed)) {
        errno = EINVAL;
        return false;
    }
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

// One eventfd serves every open of this object. It is non-blocking so the drain in closeLocked()
// returns when nothing is pending; if it fails, m_wakeFd is -1 and cancel() only sets the flag.
SerialLink::SerialLink() : m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SerialLink::~SerialLink()
{
    close();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool SerialLink::open(const std::string& device, unsigned baud)
{
    Line line;
    line.baud = baud;
    return open(device, line);
}

bool SerialLink::open(const std::string& device, const Line& line)
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    // Any earlier port is released first, so a failed open leaves the link closed.
    closeLocked();
    if (device.empty()) {
        errno = ENOENT;
        return false;
    }
    if (UucpLock::holder(device) != 0) {
        errno = EBUSY;
        return false;
    }
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // errno is saved because release() runs ioctl, unlink and close, which may overwrite it.
    if (!claim(fd, device) || !configure(fd, line)) {
        const int error = errno;
        release(fd);
        errno = error;
        return false;
    }
    // Bytes left from before this open are discarded, and time-outs go back to their defaults on
    // every open.
    tcflush(fd, TCIOFLUSH);
    m_timeouts = Timeouts();
    // m_fd is set last, so isOpen(), which reads it without the mutex, turns true only once the
    // port is fully set up.
    m_fd.store(fd);
    return true;
}

bool SerialLink::claim(int fd, const std::string& device)
{
    // Two programs must never share the panel's port: another program's
    // flock (or live UUCP lock file, checked before the open) means busy.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        errno = EBUSY;
        return false;
    }
    // TIOCEXCL without any lock holder was left by a program that was killed
    // (a pseudo-terminal keeps it while its other side lives): only root got
    // this far, and takes the port back; ours is lifted on close.
    m_setExclusive = ioctl(fd, TIOCEXCL) == 0;
    // The path stays empty when no lock folder is writable; the open still succeeds.
    m_lockPath = UucpLock::acquire(device);
    return true;
}

void SerialLink::release(int fd)
{
    // Only our own TIOCEXCL is lifted, never another program's.
    if (m_setExclusive)
        ioctl(fd, TIOCNXCL);
    m_setExclusive = false;
    UucpLock::release(m_lockPath);
    m_lockPath.clear();
    ::close(fd);
}

void SerialLink::cancel()
{
    // The flag stays set until closeLocked() clears it, so every later read or write returns at
    // once.
    m_cancelled.store(true);
    const uint64_t one = 1;
    if (m_wakeFd >= 0 && ::write(m_wakeFd, &one, sizeof one) < 0) {
        // The counter is full, so a wake-up is pending already.
    }
}

void SerialLink::close()
{
    cancel();
    std::lock_guard<std::mutex> lock(m_ioMutex);
    closeLocked();
}

void SerialLink::closeLocked()
{
    // The exchange makes isOpen() false before the descriptor is released.
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        release(fd);
    // A wake-up left pending would otherwise end the first wait after the next open.
    uint64_t drained = 0;
    if (m_wakeFd >= 0 && ::read(m_wakeFd, &drained, sizeof drained) < 0) {
        // Nothing was pending.
    }
    m_cancelled.store(false);
}

bool SerialLink::waitFor(short events, int timeoutMs)
{
    if (m_cancelled.load())
        return false;
    pollfd fds[2] = {{m_fd.load(), events, 0}, {m_wakeFd, POLLIN, 0}};
    int ready = 0;
    do {
        // After a signal, poll restarts with the same timeoutMs, so one wait can exceed it.
        ready = poll(fds, 2, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // ready is 0 on time-out and negative on error.
    if (ready <= 0 || (fds[1].revents & POLLIN) || m_cancelled.load())
        return false;
    // Data that came before a hang-up is still read; after it nothing will come.
    return (fds[0].revents & events) != 0;
}

int SerialLink::write(const unsigned char* data, int count)
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    const int fd = m_fd.load();
    if (fd < 0 || count < 0)
        return -1;
    // Example: defaults and 10 bytes give 500 * 10 + 500 = 5500 ms; when both values are 0, total
    // is 0 and waits have no limit.
    const long long total =
        (long long)m_timeouts.writeMultiplier * count + m_timeouts.writeConstant;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd, data + written, size_t(count - written));
        if (n > 0) {
            written += int(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        // A zero write or EAGAIN waits for POLLOUT; a cancel or a time-out ends the loop with the
        // count so far.
        if (!waitFor(POLLOUT, total > 0 ? millisecondsUntil(deadline) : -1))
            break;
        if (total > 0 && Clock::now() >= deadline)
            break;
    }
    return written;
}

int SerialLink::read(unsigned char* buffer, int count)
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    const int fd = m_fd.load();
    if (fd < 0 || count <= 0)
        return 0;
    const long long total = (long long)m_timeouts.readMultiplier * count + m_timeouts.readConstant;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    int got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, buffer + got, size_t(count - got));
        if (n > 0) {
            got += int(n);
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break; // hung up or failed
        // Once a byte has come, the gap limit caps the wait: with readInterval 500 and 2000 ms
        // left, the read waits 500 ms and returns what it has.
        int wait = total > 0 ? millisecondsUntil(deadline) : -1;
        if (got > 0 && m_timeouts.readInterval > 0)
            wait = wait < 0 ? m_timeouts.readInterval : std::min(wait, m_timeouts.readInterval);
        // With a limit set, a wait of 0 means the deadline has passed.
        if ((total > 0 && wait == 0) || !waitFor(POLLIN, wait))
            break;
    }
    // The count so far; 0 on time-out, hang-up or with no port open.
    return got;
}

void SerialLink::setTimeouts(const Timeouts& timeouts)
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    m_timeouts = timeouts;
}

void SerialLink::clear(bool input, bool output)
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    const int fd = m_fd.load();
    if (fd < 0)
        return;
    // With both flags false nothing is flushed.
    if (input && output)
        tcflush(fd, TCIOFLUSH);
    else if (input)
        tcflush(fd, TCIFLUSH);
    else if (output)
        tcflush(fd, TCOFLUSH);
}
