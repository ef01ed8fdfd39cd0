// The ten exports of ZtVersion.dll.
#include "update/DocumentDownload.h"
#include "update/HostEnvironment.h"
#include "update/LibraryLifetime.h"
#include "update/OwnApplication.h"
#include "update/UpdateCheck.h"
#include "update/UpdateState.h"
#include "update/VersionTexts.h"
#include "update/ZtVersion.h"

#define ZT_EXPORT __attribute__((visibility("default")))

namespace {

// The preference is read at every check and written back, so that its key
// exists after the first one.
void reloadAutoCheck()
{
    const int value = HostEnvironment::readAutoPreference();
    updateState().autoCheck.store(value);
    HostEnvironment::writeAutoPreference(value);
}

int openPage(const char* name)
{
    return HostEnvironment::shellOpen(HostEnvironment::hostFolder() + QStringLiteral("/Win11/") +
                                      QString::fromLatin1(name));
}

// No exception leaves an export: a C host cannot catch it, and a Qt host
// would end (std::bad_alloc from a hostile file). A failure is the export's
// "nothing done" value.
template <typename Result, typename Fn> Result guarded(Result failure, Fn fn) noexcept
{
    try {
        return fn();
    } catch (...) {
        return failure;
    }
}

template <typename Fn> void guarded(Fn fn) noexcept
{
    try {
        fn();
    } catch (...) {
    }
}

} // namespace

extern "C" {

ZT_EXPORT void ZtGetVersion(char* buffer, int size)
{
    guarded([&] { VersionTexts::copyText(buffer, size, VersionTexts::kFullVersion); });
}

ZT_EXPORT void ZtGetVersionEx(char* buffer, int size)
{
    guarded([&] { VersionTexts::copyText(buffer, size, VersionTexts::kShortVersion); });
}

ZT_EXPORT void ZtGetPdfVersion(char* buffer, int size)
{
    guarded([&] {
        VersionTexts::copyText(buffer, size, updateState().texts().docVersion.toLocal8Bit());
    });
}

ZT_EXPORT int ZtGetDpi(void)
{
    return guarded(100,
                   [&] { return VersionTexts::dpiPercent(HostEnvironment::screenDotsPerInch()); });
}

ZT_EXPORT int ZtOpenWin11(void)
{
    return guarded(0, [&] { return openPage("Win11.htm"); });
}

ZT_EXPORT int ZtOpenCreateLogo(void)
{
    return guarded(0, [&] { return openPage("CreateLogo.htm"); });
}

ZT_EXPORT int ZtUpdateAuto(int on)
{
    return guarded(0, [&] {
        updateState().autoCheck.store(on);
        return HostEnvironment::writeAutoPreference(on != 0 ? 1 : 0) ? 1 : 0;
    });
}

ZT_EXPORT int ZtUpdateInit(int showAlways, int chinese)
{
    return guarded(int(US_NET_ERROR), [&] {
        OwnApplication::watchHost();
        UpdateState& state = updateState();
        state.chinese.store(chinese);
        reloadAutoCheck();
        state.showAlways.store(showAlways);
        // One check at a time: a second call while one runs says so, instead of
        // reporting the outcome of an older check as if it were this one's.
        bool idle = false;
        if (!state.checkRunning.compare_exchange_strong(idle, true))
            return int(US_CHECK_RUNNING);
        const int previous = state.status.load();
        LibraryLifetime::startWorker([] {
            UpdateCheck::run();
            updateState().checkRunning.store(false);
        });
        return previous;
    });
}

ZT_EXPORT void ZtUpdateStart(void)
{
    guarded([&] {
        OwnApplication::watchHost();
        UpdateCheck::showDialog();
    });
}

ZT_EXPORT int ZtUpdatePdfInit(int showAlways, int chinese, int docKind)
{
    return guarded(1, [&] {
        OwnApplication::watchHost();
        UpdateState& state = updateState();
        DocumentDownload::localPath(docKind);
        state.docKind.store(docKind);
        state.chinese.store(chinese);
        reloadAutoCheck();
        state.showAlways.store(showAlways);
        return DocumentDownload::check(docKind);
    });
}

} // extern "C"
