#include "platform/UucpLock.h"

#include "platform/ProcessLiveness.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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
    // Text is digits, spaces and a newline only; a binary pid has a NUL in
    // its high byte (pids stay below 2^22), and its low byte may well be a
    // digit ("7:\0\0" is pid 14903, not 7).
    const bool text =
        size > 0 && std::all_of(bytes, bytes + size, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '\n';
        });
    if (text) {
        const long pid = std::strtol(bytes, nullptr, 10);
        return pid > 0 && pid <= INT_MAX ? pid : 0;
    }
    if (size == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    return 0;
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
        if (pid <= 0 || !ProcessLiveness::holdsFile(pid, path)) {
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
        if (pid > 0 && pid != long(getpid()) && ProcessLiveness::holdsFile(pid, path)) {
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
