#pragma once

#include <string>

// UUCP lock files ("LCK..ttyUSB0" in /run/lock or /var/lock), which older
// serial programs write while they use a port, and which we write too while
// we hold one. $ZTSERIAL_LOCK_DIR replaces the two folders (for tests).
namespace UucpLock {

// The lock file's name for a device: "/dev/ttyUSB0" -> "LCK..ttyUSB0",
// "/dev/pts/3" -> "LCK..pts_3". Symbolic links are followed first.
std::string fileName(const std::string& device);

// The pid of a live process other than this one that holds a lock file for
// the device, or 0; lockFile, when given, receives the file's path. Stale
// files (their process is gone, or its pid now names a process that started
// after the file was written) do not count.
long holder(const std::string& device, std::string* lockFile = nullptr);

// Writes this process's lock file for the device (HDB format: the pid in ten
// characters and a newline) into the first lock folder that takes it,
// replacing a stale one; the file's path, or "" when no folder is writable
// or a live process holds the device (the caller checked holder() first).
std::string acquire(const std::string& device);

// Removes a lock file that acquire() wrote.
void release(const std::string& lockPath);

} // namespace UucpLock
