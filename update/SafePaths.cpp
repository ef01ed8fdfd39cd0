/*
 * Turns text from the server into file-name parts and opens paths under the user's home without
 * following links. safeFileNamePart maps each character on its own and then collapses dot pairs.
 * makeOwnFolder walks from the home folder holding one directory descriptor at a time, opening
 * each component relative to the one before with O_NOFOLLOW, so a component that is a link fails
 * the walk. createNewFile clears the path and creates the file with O_EXCL.
 */
#include "update/SafePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafePaths {

QString safeFileNamePart(const QString& text)
{
    QString part;
    // Only the first 32 characters are looked at, so the result is never longer than 32.
    for (const QChar c : text.left(32)) {
        const bool safe = c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('.') ||
                                                c == QLatin1Char('-') || c == QLatin1Char('_'));
        part += safe ? c : QLatin1Char('_');
    }
    // "...." becomes "__" and "..." becomes "_.", so a lone "." can still remain.
    while (part.contains(QLatin1String("..")))
        part.replace(QLatin1String(".."), QLatin1String("_"));
    // A lone "." (or an empty text) falls back to "update".
    return part.isEmpty() || part == QLatin1String(".") ? QStringLiteral("update") : part;
}

bool makeOwnFolder(const QString& folder)
{
    const QString home = QDir::homePath();
    QString base = QFileInfo(folder).path();
    QStringList parts{QFileInfo(folder).fileName()};
    // Under home every component below it is checked: with home "/home/u", "/home/u/a/b" walks a
    // then b. Elsewhere only the last component is checked, under a parent opened without checks.
    if (folder.startsWith(home + QLatin1Char('/'))) {
        base = home;
        parts = folder.mid(home.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    int dir = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : parts) {
        if (dir < 0)
            return false;
        const QByteArray name = QFile::encodeName(part);
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(dir, name.constData(), flags);
        // Created only when missing; an existing file or link in the way fails the open, and the
        // next step or the end returns false.
        if (next < 0 && errno == ENOENT && ::mkdirat(dir, name.constData(), 0700) == 0)
            next = ::openat(dir, name.constData(), flags);
        struct stat info = {};
        // A folder owned by another user counts as failed, as a link does.
        if (next >= 0 && (::fstat(next, &info) != 0 || info.st_uid != ::geteuid())) {
            ::close(next);
            next = -1;
        }
        ::close(dir);
        dir = next;
    }
    if (dir < 0)
        return false;
    ::close(dir);
    return true;
}

int createNewFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // lstat looks at a link itself, so unlink removes the link and never its target.
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (::unlink(name.constData()) != 0)
            return -1;
    }
    // If anything reappears between unlink and open, O_EXCL makes the open fail instead of reusing
    // it.
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

} // namespace SafePaths
