#pragma once

#include <QString>

// The texts the library shows, in Chinese or English by the `chinese` flag.
namespace TransferTexts {
QString connecting();
QString fileSize(qint64 kilobytes);
QString downloading();
QString cancelled();
QString completed();
QString checksumFailed();
// "<percent>% <speed>KB/s", or from 1024 KB/s up "<percent>% <speed / 800>MB/s".
QString progress(int percent, double kilobytesPerSecond);
QString messageCaption();
QString cannotDelete(const QString& path);
QString cannotCreate(const QString& path);
QString installerRejected(const QString& path);
QString signatureInvalid();
QString unsignedInstaller(const QString& path);
// OpenSSL could not be loaded (`why`): no signature can be checked.
QString signatureUncheckable();
QString uncheckedInstaller(const QString& path, const QString& why);
QString cannotStart(const QString& reason);
// The host kept a window open when it was to end for the installer.
QString hostStaysOpen();
QString noReleaseNotes();
// A build without the maker's key: no real installer passes its check.
QString unverifiableBuild();
// "The server answered 404: file not found", for an HTTP error status.
QString serverAnswered(long status);
} // namespace TransferTexts
