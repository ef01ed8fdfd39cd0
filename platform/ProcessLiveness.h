#pragma once

#include <string>

// Whether the process that a lock file names still holds it: the process
// lives, and did not start after the file was written (then the writer has
// gone and its pid has been reused). Shared by the port's UUCP lock files
// and the project's lock beside its file.
namespace ProcessLiveness {

// False for a pid of no process and for a reused pid; true when /proc cannot
// tell (a live process counts).
bool holdsFile(long pid, const std::string& lockFile);

} // namespace ProcessLiveness
