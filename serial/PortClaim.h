#pragma once

#include <mutex>
#include <string>

// A job's hold on its port from its first open to its reply. The job closes
// and re-opens the port (after the hardware query, while the panel restarts
// into its update mode); our UUCP lock file stays through those gaps, so
// that another Segmo, segmo-cli or any program that honours the lock cannot
// take the port and run its own job in between.
class PortClaim
{
public:
    PortClaim() = default;
    ~PortClaim();
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;

    // Claims the device, giving up a claim on another one first: 0 when this
    // process holds it now (or no lock folder is writable, so that nothing
    // can be held), else the pid of the live program that holds it.
    long take(const std::string& device);
    void release();

private:
    void releaseLocked();

    std::mutex m_mutex;
    std::string m_device;
    std::string m_lockPath;
};
