#pragma once

#include <QString>
#include <optional>

// The lock beside an open project, ".NAME.lock" in the project's folder: the
// user, host and process of the Segmo that has the project open, so that a
// second Segmo says so before it opens the project too, and segmo-cli does
// not write over it unawares. A lock whose process has gone (on this host)
// is stale and counts for nothing. A folder that takes no lock file leaves
// the project unlocked; nothing else changes.
class ProjectLock
{
public:
    struct Holder
    {
        QString user;
        QString host;
        qint64 pid = 0;
        QString lockFile;
    };

    ProjectLock() = default;
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    static QString lockFileOf(const QString& project);
    // Another program that has the project open: a live lock of another
    // process, or a lock of another host (whose process cannot be checked).
    static std::optional<Holder> holder(const QString& project);
    // "user on host, process pid" for messages.
    static QString describe(const Holder& holder);

    // Writes this process's lock for the project (in place of any other),
    // giving up a lock on another project first; false where the folder
    // takes none.
    bool take(const QString& project);
    // Removes our lock file, unless another program has put its own there.
    void release();

private:
    QString m_lockFile;
};
