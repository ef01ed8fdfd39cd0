#pragma once

#include <string>

// UUCP lock files ("LCK..ttyUSB0" in /run/lock or /var/lock), which older
// serial programs write while they use a port. $ZTSERIAL_LOCK_DIR replaces the
// two folders (for tests).
namespace UucpLock {

// The lock file's name for a device: "/dev/ttyUSB0" -> "LCK..ttyUSB0",
// "/dev/pts/3" -> "LCK..pts_3". Symbolic links are followed first.
std::string fileName(const std::string& device);

// The pid of a live process other than this one that holds a lock file for
// the device, or 0. Stale files (their process is gone) do not count.
long holder(const std::string& device);

} // namespace UucpLock
