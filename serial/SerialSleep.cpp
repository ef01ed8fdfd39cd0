/*
 * Scales every protocol pause by a process-wide percentage held in an atomic, so any thread can
 * read it while a test changes it. The plain pause sleeps once; the stoppable one sleeps in slices
 * of at most kStopCheckMs and checks the flag between slices.
 */
#include "serial/SerialSleep.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {
std::atomic<int> g_scalePercent{100};
constexpr long kStopCheckMs = 10;

long scaled(int milliseconds)
{
    // Widened to long before multiplying; 250 ms at 40 percent gives 100 ms.
    return long(milliseconds) * g_scalePercent.load() / 100;
}
} // namespace

namespace SerialSleep {

void sleepMs(int milliseconds)
{
    // A pause that scales to 0 skips the sleep entirely.
    if (const long pause = scaled(milliseconds); pause > 0)
        QThread::msleep(ulong(pause));
}

bool sleepMs(int milliseconds, const std::atomic<bool>& stop)
{
    // The deadline is fixed once, so a slice that oversleeps does not lengthen the total.
    const QDeadlineTimer deadline(scaled(milliseconds));
    while (!stop.load()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        // Each slice is at most 10 ms, so a stop is noticed within about one slice.
        QThread::msleep(ulong(qMin<qint64>(left, kStopCheckMs)));
    }
    return false;
}

int scaledMs(int milliseconds)
{
    return int(scaled(milliseconds));
}

void setScalePercent(int percent)
{
    // Negative percentages are stored as 0, which makes every pause zero length.
    g_scalePercent.store(percent < 0 ? 0 : percent);
}

} // namespace SerialSleep
