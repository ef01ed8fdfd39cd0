#include "update/WorkFolder.h"

#include "update/HostEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkFolder {

namespace {

// True when the path is a folder itself, not a link to one (lstat).
bool isRealFolder(const QString& folder)
{
    struct stat info = {};
    return lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Removes a link or file standing where the folder belongs; true when
// nothing but a real folder (or nothing) is left there.
bool removeImpostor(const QString& folder)
{
    struct stat info = {};
    const QByteArray name = QFile::encodeName(folder);
    if (lstat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return true;
    return unlink(name.constData()) == 0;
}

} // namespace

QString path()
{
    const QString working = HostEnvironment::workingFolder();
    return working.isEmpty() ? QString() : working + QStringLiteral("/update");
}

bool prepare(const QString& folder)
{
    return !folder.isEmpty() && removeImpostor(folder) && QDir().mkpath(folder) &&
           isRealFolder(folder);
}

void empty(const QString& folder)
{
    if (folder.isEmpty())
        return;
    if (!isRealFolder(folder)) {
        removeImpostor(folder);
        return;
    }
    // Without FollowSymlinks the iterator never enters a linked folder, and
    // removing a link removes the link.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

void remove(const QString& folder)
{
    if (folder.isEmpty())
        return;
    if (!isRealFolder(folder)) {
        removeImpostor(folder);
        return;
    }
    empty(folder);
    QDir(folder).removeRecursively();
}

} // namespace WorkFolder
