// The C interface of ZtSerial.dll over one process-wide SerialLink.
#include "platform/BaudRate.h"
#include "platform/ComPortNames.h"
#include "platform/SerialLink.h"
#include "platform/UsbPortFinder.h"
#include "platform/ZtSerial.h"

#include <cerrno>
#include <cstdio>

// Keeps these symbols exported when other symbols are hidden.
#define ZT_EXPORT __attribute__((visibility("default")))

namespace {

constexpr int kMaxRead = 1024;

SerialLink& link()
{
    // Built on first use and shared by every export, so the process has at most one port open.
    static SerialLink instance;
    return instance;
}

} // namespace

extern "C" {

ZT_EXPORT int mOpenPort(int port)
{
    unsigned baud = 0;
    std::string error;
    // A bad ZTSERIAL_BAUD still closes any open port, as a failed open does, and reports EINVAL.
    if (!BaudRate::fromEnvironment(baud, error)) {
        std::fprintf(stderr, "ZtSerial.dll: %s\n", error.c_str());
        link().close();
        errno = EINVAL;
        return 0;
    }
    // devicePath() gives "" for an unknown number, which open() rejects with ENOENT.
    return link().open(ComPortNames::devicePath(port), baud) ? 1 : 0;
}

ZT_EXPORT int mCheckPort(void)
{
    return link().isOpen() ? 1 : 0;
}

ZT_EXPORT void mCancelIo(void)
{
    link().cancel();
}

ZT_EXPORT void mClosePort(void)
{
    link().close();
}

ZT_EXPORT int mWriteData(const unsigned char* data, int count)
{
    // A null pointer gives -1, where mReadData gives 0.
    return data ? link().write(data, count) : -1;
}

ZT_EXPORT int mReadData(unsigned char* buffer, int count)
{
    // Requests above kMaxRead are cut to 1024 bytes; a count of 0 or less reads nothing.
    return buffer ? link().read(buffer, count < kMaxRead ? count : kMaxRead) : 0;
}

ZT_EXPORT void mSetTimeout(int readInterval, int readMultiplier, int readConstant,
                           int writeMultiplier, int writeConstant)
{
    // The values are used as given; 0 turns a limit off.
    link().setTimeouts(
        {readInterval, readMultiplier, readConstant, writeMultiplier, writeConstant});
}

ZT_EXPORT void mSetDefaultTimeout(void)
{
    link().setTimeouts(SerialLink::Timeouts());
}

ZT_EXPORT void mClearAllBuffer(void)
{
    link().clear(true, true);
}

ZT_EXPORT void mClearReadBuffer(void)
{
    link().clear(true, false);
}

ZT_EXPORT void mClearWriteBuffer(void)
{
    link().clear(false, true);
}

ZT_EXPORT int mGetUsbPort(int vid, int pid)
{
    return UsbPortFinder::comNumberOf(vid, pid);
}

ZT_EXPORT int mCheckWinXP(void)
{
    return 0;
}

} // extern "C"
