#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the library needs of the host and the desktop: the host folder, the
// preference file, the desktop and documents folders, opening files, the
// screen resolution, and the host's GUI thread.
namespace HostEnvironment {

// The folder of the host's executable.
QString hostFolder();

// The library's preference file (INI): in the host folder when the user may
// write there, else in $XDG_CONFIG_HOME/Segmo (an installed host).
QString settingsPath();

// Where the check and the downloads work: the host folder when writable,
// else $XDG_CACHE_HOME/Segmo.
QString workingFolder();
// "update"/"auto" of the preference file; a missing key reads 0.
int readAutoPreference();
// Writes the value; false when the file cannot be written.
bool writeAutoPreference(int value);

QString desktopFolder();
QString documentsFolder();

// Opens a file with the desktop's application for it (QDesktopServices, or
// xdg-open without a GUI application); never runs it as a program. Above 32
// on success, 2 when the file does not exist, 31 when nothing could open it.
int shellOpen(const QString& path);

// Logical dots per inch of the primary screen (the X server's resolution for
// a host without Qt); 96 without any screen.
int screenDotsPerInch();

// Runs fn on the host's GUI thread and waits for it; a host without any
// application object gets the library's own (OwnApplication). False when
// the host has a non-GUI application, where no dialog can run.
bool runOnGuiThread(const std::function<void()>& fn);
// Queues fn to the GUI thread and returns at once.
void postToGuiThread(const std::function<void()>& fn);

// Whether the host shows a modal window of its own (on the GUI thread).
bool hostShowsModalWindow();

// Closes the host's windows as its user closes them, modal ones first: each
// gets its close event, so a modified document gets its save question and
// a running transfer may refuse. False when one stays open; `keep` (the
// library's own dialog) is left open. Called from a worker; true for a host
// without windows of its own.
bool closeHostWindows(const QWidget* keep);

// Ends the host program with the exit code, through its event loop.
void endHost(int exitCode);

} // namespace HostEnvironment
