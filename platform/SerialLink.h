#pragma once

#include <atomic>
#include <mutex>
#include <string>

// One open serial port with Windows-style time-outs. A read or write polls the
// port together with a wake-up descriptor, so that cancel() and close() from
// another thread end it at once.
class SerialLink
{
public:
    struct Timeouts
    {
        int readInterval = 500;
        int readMultiplier = 500;
        int readConstant = 500;
        int writeMultiplier = 500;
        int writeConstant = 500;
    };

    // A line's framing: 8N1 for the panel; a PLC link may use 7E1 and the like.
    struct Line
    {
        unsigned baud = 115200;
        int dataBits = 8;  // 7 or 8
        char parity = 'N'; // 'N', 'E' or 'O'
        int stopBits = 1;  // 1 or 2
    };

    SerialLink();
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Opens the device with the panel's line settings and an exclusive lock,
    // announced to other programs by a UUCP lock file where a lock folder
    // is writable.
    // On failure errno says why: EBUSY when another program holds the port
    // (its flock or live UUCP lock file; for all but root also TIOCEXCL,
    // which root takes back when no program holds a lock), EINVAL for a baud rate that
    // cannot be set, else the system's reason for the failed open.
    bool open(const std::string& device, unsigned baud);
    // The same with another framing; EINVAL also for framing termios cannot set.
    bool open(const std::string& device, const Line& line);
    bool isOpen() const { return m_fd.load() >= 0; }
    void cancel();
    void close();

    int write(const unsigned char* data, int count);
    int read(unsigned char* buffer, int count);
    void setTimeouts(const Timeouts& timeouts);
    void clear(bool input, bool output);

private:
    void closeLocked();
    bool claim(int fd, const std::string& device);
    void release(int fd);
    // Waits for the port (POLLIN or POLLOUT) or a wake-up; false on wake-up,
    // time-out or error. A negative timeout waits without limit.
    bool waitFor(short events, int timeoutMs);

    std::mutex m_ioMutex; // held by every I/O call and by open and close
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_cancelled{false};
    int m_wakeFd = -1;
    bool m_setExclusive = false; // whether TIOCEXCL on the port is ours
    std::string m_lockPath;      // our UUCP lock file while the port is open
    Timeouts m_timeouts;
};
