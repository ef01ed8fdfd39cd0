#pragma once

#include <QString>

// Why a serial port cannot be opened, in the user's words: the device (a
// port-folder link with its target), the system's reason and, for a denied
// permission, what to do about it.
namespace PortFailure {

// For the device that was tried; error is the errno of the failed open,
// holder the pid of the program that holds the port, when known, and
// lockFile its UUCP lock file.
QString reason(const QString& device, int error, long holder = 0,
               const QString& lockFile = QString());

// For COM<number> after the transport library failed to open it with error;
// empty when error is 0 (no reason known).
QString forPort(int number, int error);

} // namespace PortFailure
