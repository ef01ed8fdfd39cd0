#pragma once

#include <string>

// Whether a serial device could be opened for the panel now, without taking
// it: the device is opened and closed again, its exclusive lock (flock) is
// tried and released, UUCP lock files are read. (TIOCEXCL keeps all but root
// from opening it; root takes back what no lock holder keeps.)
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
    int error = 0;        // errno of the failed open (EBUSY for Busy)
    long holder = 0;      // pid of the program that holds it, when known
    std::string lockFile; // the holder's UUCP lock file
};

State probe(const std::string& device);

} // namespace PortProbe
