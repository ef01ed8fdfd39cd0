#pragma once

#include <atomic>

// Every pause of the panel protocol and the download jobs goes through here
// (and the main window's wait before its update check), so that tests can
// shorten them; the program keeps its pauses at their full length.
namespace SerialSleep {
void sleepMs(int milliseconds);
// The same pause, ended early once stop is set (checked every few
// milliseconds); false when it was.
bool sleepMs(int milliseconds, const std::atomic<bool>& stop);
// The pause's length for a timer on an event loop.
int scaledMs(int milliseconds);
// Pauses last percent / 100 of their time (100 unless a test changes it).
void setScalePercent(int percent);
} // namespace SerialSleep
