#pragma once

class QCoreApplication;

// For hosts without Qt (or without a QApplication): the library's dialogs run
// in an application object of its own on a thread of its own, created on
// first need. Its display comes from DISPLAY or WAYLAND_DISPLAY; without
// either it is offscreen. It is quit and joined when the host exits.
namespace OwnApplication {

// Called on the host's thread whenever the host calls in: a host that has an
// application object now is never given one of the library's (starting one
// while the host's is being destroyed crashes in Qt's set-up), and its quit
// (aboutToQuit, or the object's destruction) is noted.
void watchHost();

// Whether the host's application has quit or is gone, or the process exits:
// the library shows nothing more then.
bool hostEnded();

// The library's own application, started if needed; nullptr when the host
// has (or has had) an application object of its own, when it is ending, or
// when it could not start.
QCoreApplication* instance();

// Whether the application object in this process is the library's own.
bool isOwn();

} // namespace OwnApplication
