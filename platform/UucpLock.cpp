#include "platform/UucpLock.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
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

// The pid in a lock file: ten ASCII digits (HDB style) or a binary int.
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
        return text;
    if (size == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    return 0;
}

bool isAlive(long pid)
{
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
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

long holder(const std::string& device)
{
    const std::string name = fileName(device);
    for (const std::string& folder : lockFolders()) {
        const long pid = pidIn(folder + "/" + name);
        if (pid > 0 && pid != long(getpid()) && isAlive(pid))
            return pid;
    }
    return 0;
}

} // namespace UucpLock
