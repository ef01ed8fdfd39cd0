#pragma once

#include <string>

// Whether a serial device could be opened for the panel now, without taking
// it: the device is opened and closed again, its exclusive lock (flock) is
// tried and released, TIOCEXCL and UUCP lock files are read.
namespace PortProbe {

struct State
{
    enum Status
    {
        Free,
        Busy,       // another program uses it
        Unavailable // it cannot be opened, or is no terminal (ENOTTY): error says why
    };
    Status status = Free;
    int error = 0;   // errno of the failed open (EBUSY for Busy)
    long holder = 0; // pid of the program that holds it, when known
};

State probe(const std::string& device);

} // namespace PortProbe
