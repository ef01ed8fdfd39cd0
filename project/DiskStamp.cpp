/*
 * Captures a file's existence, size, nanosecond modification time and inode through stat().
 * Equality compares all four. A path that stat() cannot read gives a zeroed stamp with exists
 * false.
 */
#include "project/DiskStamp.h"

#include <QFile>
#include <sys/stat.h>

DiskStamp DiskStamp::of(const QString& path)
{
    struct stat info = {};
    DiskStamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.inode = quint64(info.st_ino);
    return stamp;
}

bool DiskStamp::operator==(const DiskStamp& other) const
{
    return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
           inode == other.inode;
}
