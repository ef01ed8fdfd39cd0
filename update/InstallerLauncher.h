#pragma once

#include <QByteArray>
#include <QString>

// Starts an installer whose bytes have been verified, and only those bytes:
// they are written to a new file (O_EXCL, mode 0700) in a private folder of
// our own (mode 0700) and started from there, so nothing can swap the file
// between the check and the start. The installer runs in the host folder.
namespace InstallerLauncher {

// True when the installer started; otherwise the system's reason.
bool start(const QByteArray& verifiedBytes, const QString& workingFolder, QString* reason);

} // namespace InstallerLauncher
