/*
 * Binds the functions of a dynamically loaded serial library into a ZtSerialApi table and forwards
 * each call through it. Every forwarding method checks m_bound first. When unbound it returns a
 * failure value (false, -1 or 0) or does nothing, so a null pointer is never called. Time-outs
 * pass through a process-wide percentage before reaching the library.
 */
#include "serial/SerialTransport.h"

#include "platform/LibraryFunction.h"

#include <atomic>
#include <cerrno>

namespace {

// A table counts only when all thirteen pointers are non-null; bind(api) relies on this for tables
// handed in directly.
bool complete(const ZtSerialApi& a)
{
    return a.openPort && a.checkPort && a.cancelIo && a.closePort && a.writeData && a.readData &&
           a.setTimeout && a.setDefaultTimeout && a.clearAllBuffer && a.clearReadBuffer &&
           a.clearWriteBuffer && a.getUsbPort && a.checkWinXP;
}

} // namespace

SerialTransport& SerialTransport::instance()
{
    static SerialTransport transport;
    return transport;
}

bool SerialTransport::bind(const QString& libraryPath)
{
    // Cleared first, so a rebind that fails leaves the transport unbound even after an earlier
    // success.
    m_bound = false;
    m_library.setFileName(libraryPath);
    if (!m_library.load())
        return false;
    ZtSerialApi api;
    // Uses bitwise & instead of && so that every name is resolved even after one fails; a single
    // false still makes the whole result false.
    const bool all = resolveFunction(m_library, "mOpenPort", api.openPort) &
                     resolveFunction(m_library, "mCheckPort", api.checkPort) &
                     resolveFunction(m_library, "mCancelIo", api.cancelIo) &
                     resolveFunction(m_library, "mClosePort", api.closePort) &
                     resolveFunction(m_library, "mWriteData", api.writeData) &
                     resolveFunction(m_library, "mReadData", api.readData) &
                     resolveFunction(m_library, "mSetTimeout", api.setTimeout) &
                     resolveFunction(m_library, "mSetDefaultTimeout", api.setDefaultTimeout) &
                     resolveFunction(m_library, "mClearAllBuffer", api.clearAllBuffer) &
                     resolveFunction(m_library, "mClearReadBuffer", api.clearReadBuffer) &
                     resolveFunction(m_library, "mClearWriteBuffer", api.clearWriteBuffer) &
                     resolveFunction(m_library, "mGetUsbPort", api.getUsbPort) &
                     resolveFunction(m_library, "mCheckWinXP", api.checkWinXP);
    if (!all) {
        // A library that lacks any function is not kept loaded.
        m_library.unload();
        return false;
    }
    return bind(api);
}

bool SerialTransport::bind(const ZtSerialApi& api)
{
    m_bound = complete(api);
    // An incomplete table is replaced by an empty one, so none of its pointers stays in m_api.
    m_api = m_bound ? api : ZtSerialApi();
    return m_bound;
}

bool SerialTransport::openPort(int number, int* error)
{
    // Reset so that an errno left over from an earlier call is not reported as this open's reason.
    // When unbound, the call is skipped and the error stays 0.
    errno = 0;
    const bool opened = m_bound && m_api.openPort(number) != 0;
    if (error)
        *error = opened ? 0 : errno;
    return opened;
}

bool SerialTransport::isPortOpen()
{
    return m_bound && m_api.checkPort() != 0;
}

void SerialTransport::cancelIo()
{
    if (m_bound)
        m_api.cancelIo();
}

void SerialTransport::closePort()
{
    if (m_bound)
        m_api.closePort();
}

int SerialTransport::writeData(const QByteArray& bytes)
{
    if (!m_bound)
        return -1;
    // Returns -1 when unbound, which a caller can tell apart from a write of zero bytes.
    return m_api.writeData(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
}

int SerialTransport::readData(char* buffer, int count)
{
    if (!m_bound)
        return 0;
    // The count is clamped to kReadBufferSize, so a request for 4096 bytes reads at most 1024.
    return m_api.readData(reinterpret_cast<unsigned char*>(buffer), qMin(count, kReadBufferSize));
}

namespace {
std::atomic<int> g_timeoutPercent{100};

// 0 keeps its meaning (no limit); any other time-out stays at least 1 ms.
int scaledTimeout(int ms)
{
    // Uses qint64 so the product cannot overflow. At 50 percent, 3 ms becomes 1 and 1 ms would
    // become 0 but is raised to 1; 0 and negative values pass through unchanged.
    return ms <= 0 ? ms : qMax(1, int(qint64(ms) * g_timeoutPercent.load() / 100));
}
} // namespace

void SerialTransport::setTimeoutScalePercent(int percent)
{
    // Percentages below 1 are raised to 1.
    g_timeoutPercent.store(qMax(1, percent));
}

void SerialTransport::setTimeout(int readInterval, int readMultiplier, int readConstant,
                                 int writeMultiplier, int writeConstant)
{
    // Each of the five values is scaled on its own by scaledTimeout.
    if (m_bound)
        m_api.setTimeout(scaledTimeout(readInterval), scaledTimeout(readMultiplier),
                         scaledTimeout(readConstant), scaledTimeout(writeMultiplier),
                         scaledTimeout(writeConstant));
}

void SerialTransport::clearAllBuffer()
{
    if (m_bound)
        m_api.clearAllBuffer();
}

int SerialTransport::cablePort()
{
    // Searches for the cable by the fixed vendor and product ids; returns -1 when unbound, the
    // same as when no cable is found.
    return m_bound ? m_api.getUsbPort(kCableVendorId, kCableProductId) : -1;
}

bool SerialTransport::isWindowsXp()
{
    return m_bound && m_api.checkWinXP() != 0;
}
