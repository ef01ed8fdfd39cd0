/*
 * Keeps a UUCP lock on at most one device, guarded by a mutex; take moves the claim to a new
 * device, and release or destruction drops it.
 */
#include "serial/PortClaim.h"

#include "platform/UucpLock.h"

PortClaim::~PortClaim()
{
    release();
}

long PortClaim::take(const std::string& device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taking the held device again returns 0 and keeps the existing lock.
    if (device == m_device)
        return 0;
    releaseLocked();
    if (const long holder = UucpLock::holder(device))
        return holder;
    m_lockPath = UucpLock::acquire(device);
    // Another program may have written its file between the two calls.
    if (m_lockPath.empty()) {
        if (const long holder = UucpLock::holder(device))
            return holder;
    }
    m_device = device;
    return 0;
}

void PortClaim::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    releaseLocked();
}

void PortClaim::releaseLocked()
{
    UucpLock::release(m_lockPath);
    m_lockPath.clear();
    m_device.clear();
}
