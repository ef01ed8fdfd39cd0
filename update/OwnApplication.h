#pragma once

class QCoreApplication;

// For hosts without Qt (or without a QApplication): the library's dialogs run
// in an application object of its own on a thread of its own, created on
// first need. Its display comes from DISPLAY or WAYLAND_DISPLAY; without
// either it is offscreen. It is quit and joined when the host exits.
namespace OwnApplication {

// The library's own application, started if needed; nullptr when the host
// has an application object of its own (or it could not start).
QCoreApplication* instance();

// Whether the application object in this process is the library's own.
bool isOwn();

} // namespace OwnApplication
