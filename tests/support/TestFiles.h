#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sys/mount.h>
#include <unistd.h>

// Files for tests that read back what was written, and a full disk.

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Writes a data file for a test and returns its path.
inline QString writtenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A tmpfs of 64 KB mounted on a folder for one scope (root only).
class TinyFileSystem
{
public:
    explicit TinyFileSystem(const QString& where) : m_path(where)
    {
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyFileSystem() { unmount(); }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool isMounted() const { return m_mounted; }
    void unmount()
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_path).constData());
        m_mounted = false;
    }
    // Fills the file system until writes fail.
    void fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString m_path;
    bool m_mounted = false;
};

// An ext2 file system of 4 MB in an image file, loop-mounted on a folder for
// one scope (root only): a file system without fallocate, as NFSv3 and many
// FUSE systems are.
class Ext2FileSystem
{
public:
    Ext2FileSystem(const QString& image, const QString& where) : m_path(where)
    {
        QFile file(image);
        m_mounted =
            file.open(QIODevice::WriteOnly) && file.resize(4 * 1024 * 1024) &&
            QProcess::execute(QStringLiteral("mkfs.ext2"),
                              {QStringLiteral("-q"), QStringLiteral("-F"), image}) == 0 &&
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("loop"), image, where}) == 0;
    }
    ~Ext2FileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    Ext2FileSystem(const Ext2FileSystem&) = delete;
    Ext2FileSystem& operator=(const Ext2FileSystem&) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

// Mounts a TinyFileSystem called `name` on the folder `where` (made first)
// for the rest of the test; the test is skipped where that cannot be done.
#define MOUNT_TINY_FILE_SYSTEM(name, where)                                                        \
    if (::geteuid() != 0)                                                                          \
        QSKIP("mounting a tiny tmpfs needs root");                                                 \
    QVERIFY(QDir().mkpath(where));                                                                 \
    TinyFileSystem name(where);                                                                    \
    if (!name.isMounted())                                                                         \
    QSKIP("this machine does not let us mount a tmpfs")
