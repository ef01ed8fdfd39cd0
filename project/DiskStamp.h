#pragma once

#include <QString>

// What a file on disk looked like when it was read or written: another
// program that wrote it since changes its size, time or inode.
struct DiskStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;

    static DiskStamp of(const QString& path);
    bool operator==(const DiskStamp& other) const;
};
