#pragma once

#include <QByteArray>
#include <QString>

// Starts an installer whose bytes have been verified, and only those bytes:
// the download is copied to a new file (O_EXCL, mode 0700) in a private
// folder of our own (mode 0700), checked there through a read-only mapping
// (the installer is never held in memory whole) and started from there, so
// nothing can swap the file between the check and the start. The installer
// runs in the host folder.
class InstallerLauncher
{
public:
    InstallerLauncher() = default;
    ~InstallerLauncher();
    InstallerLauncher(const InstallerLauncher&) = delete;
    InstallerLauncher& operator=(const InstallerLauncher&) = delete;

    // Copies the downloaded file into the private folder; false with the
    // system's reason.
    bool copyPrivately(const QString& download, QString* reason);
    // The private copy's bytes, mapped read-only (valid while this object
    // lives); empty before copyPrivately.
    QByteArray bytes() const;
    QString privatePath() const { return QString::fromLocal8Bit(m_program); }
    // Starts the private copy; false with the system's reason. The copy and
    // its folder are removed unless it started.
    bool start(const QString& workingFolder, QString* reason);

    // Removes the private copies of installers that earlier checks started
    // (a started copy outlives its host; the next check removes it).
    static void removeLeftovers();

private:
    bool map(QString* reason);
    void discard();

    QByteArray m_folder;
    QByteArray m_program;
    void* m_map = nullptr;
    qint64 m_size = 0;
    bool m_started = false;
};
