#include "platform/ProcessLiveness.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ProcessLiveness {

namespace {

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

} // namespace

// The boot time counts whole seconds, so a start is seen up to a second
// early; the file is written after its writer started.
bool holdsFile(long pid, const std::string& path)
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

} // namespace ProcessLiveness
