#include "platform/UucpLock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace UucpLock {

namespace {

std::vector<std::string> lockFolders()
{
    const char* overridden = std::getenv("ZTSERIAL_LOCK_DIR");
    if (overridden && *overridden)
        return {overridden};
    return {"/run/lock", "/var/lock"};
}

std::string resolved(const std::string& device)
{
    char buffer[PATH_MAX];
    return realpath(device.c_str(), buffer) ? std::string(buffer) : device;
}

// The pid in a lock file: ten ASCII digits (HDB style) or a binary int; 0
// for anything that is no pid. A number beyond pid_t would be cut on its way
// to kill() (2^32 + 1 names pid 1, which always lives) and keep the port
// busy for ever.
long pidIn(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    char bytes[32] = {};
    in.read(bytes, sizeof bytes - 1);
    const std::streamsize size = in.gcount();
    char* end = nullptr;
    const long text = std::strtol(bytes, &end, 10);
    if (end != bytes && text > 0)
        return text <= INT_MAX ? text : 0;
    if (size == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    return 0;
}

// When the process started, in seconds since the epoch (its start in clock
// ticks after boot, plus the boot time); 0 when /proc does not say.
double startTime(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The name in parentheses may hold spaces: fields count from the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            std::ifstream system("/proc/stat");
            std::string key;
            long long bootTime = 0;
            while (system >> key && key != "btime")
                system.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            const long ticks = sysconf(_SC_CLK_TCK);
            if (!(system >> bootTime) || ticks <= 0)
                return 0;
            return double(bootTime) + std::strtod(field.c_str(), nullptr) / double(ticks);
        }
    }
    return 0;
}

// A live process holds the lock, unless it started after the file was
// written: then the writer has gone and its pid has been reused, and the
// port must not stay busy for ever. (The boot time counts whole seconds, so
// a start is seen up to a second early; the file is written after its
// writer started.)
bool isAlive(long pid, const std::string& path)
{
    if (kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    struct stat info = {};
    const double started = startTime(pid);
    if (started <= 0 || stat(path.c_str(), &info) != 0)
        return true;
    const double written = double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
    return started <= written + 1;
}

// The complete lock file appears at once under its name (written aside, then
// linked), so that no other program ever reads it empty and calls it stale.
bool createLock(const std::string& folder, const std::string& path)
{
    std::string aside = folder + "/LCK.XXXXXX";
    const int fd = mkstemp(aside.data());
    if (fd < 0)
        return false;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10ld\n", long(getpid()));
    const bool written = fchmod(fd, 0644) == 0 && ::write(fd, text, size_t(length)) == length;
    ::close(fd);
    bool linked = written && link(aside.c_str(), path.c_str()) == 0;
    if (!linked && written && errno == EEXIST) {
        // A file of a process that is gone is replaced; a live one is kept.
        const long pid = pidIn(path);
        if (pid <= 0 || !isAlive(pid, path)) {
            unlink(path.c_str());
            linked = link(aside.c_str(), path.c_str()) == 0;
        }
    }
    unlink(aside.c_str());
    return linked;
}

} // namespace

std::string fileName(const std::string& device)
{
    std::string name = resolved(device);
    const std::string dev = "/dev/";
    if (name.compare(0, dev.size(), dev) == 0)
        name.erase(0, dev.size());
    else if (const auto slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return "LCK.." + name;
}

long holder(const std::string& device, std::string* lockFile)
{
    const std::string name = fileName(device);
    for (const std::string& folder : lockFolders()) {
        const std::string path = folder + "/" + name;
        const long pid = pidIn(path);
        if (pid > 0 && pid != long(getpid()) && isAlive(pid, path)) {
            if (lockFile)
                *lockFile = path;
            return pid;
        }
    }
    return 0;
}

std::string acquire(const std::string& device)
{
    const std::string name = fileName(device);
    for (const std::string& folder : lockFolders()) {
        const std::string path = folder + "/" + name;
        if (createLock(folder, path))
            return path;
    }
    return std::string();
}

void release(const std::string& lockPath)
{
    // Only while the file still names us: a file another program put in its
    // place after a stale-lock clean-up stays.
    if (!lockPath.empty() && pidIn(lockPath) == long(getpid()))
        unlink(lockPath.c_str());
}

} // namespace UucpLock
