#include "FailingDevice.h"
#include "TestFiles.h"
#include "project/FileLock.h"
#include "project/InputFile.h"
#include "project/OutputFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A file system without RENAME_NOREPLACE (FUSE, NFS, older kernels): while
// g_noReplaceUnsupported is set, renameat2 with the flag fails as theirs does.
// The program's call resolves to this definition, which the test program
// holds, before the C library's.
std::atomic<bool> g_noReplaceUnsupported{false};
std::atomic<int> g_refusedRenames{0};

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    if (g_noReplaceUnsupported && (flags & RENAME_NOREPLACE)) {
        ++g_refusedRenames;
        errno = EINVAL;
        return -1;
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace {

struct stat statOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Runs `step` in a child process as the user nobody; its exit status, or
// -1 when it could not become nobody.
int asNobody(const std::function<bool()>& step)
{
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : -1;
}

// The requests for a whole-file lock on the inode that wait behind another's
// lock, as the kernel lists them ("1: -> FLOCK ADVISORY WRITE pid maj:min:inode ...").
int blockedFlocks(ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray suffix = ':' + QByteArray::number(quint64(inode));
    int blocked = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 6 && fields.at(1) == "->" && fields.at(2) == "FLOCK" &&
            fields.at(6).endsWith(suffix))
            ++blocked;
    }
    return blocked;
}

void chown(const QString& path, uid_t user)
{
    QCOMPARE(::chown(QFile::encodeName(path).constData(), user, gid_t(-1)), 0);
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void replacesRegularFiles_data();
    void replacesRegularFiles();
    void keepsHardLinks();
    void writesIntoFifoAndDevices();
    void refusesFolders();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();
    void sameFile();
    void inPlaceFailureTouchesNothing();
    void fileSizeLimitIsAFailure();
    void inPlaceWriterWaitsForTheLock();
    void inPlaceWriteWithoutFallocate();
    void readerWaitsForAnInPlaceWriter();
    void createNeverReplaces_data();
    void createNeverReplaces();
    void createRaceHasOneWinner();
    void linkTargetDecidesHowToWrite();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOutputFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOutputFile::replacesRegularFiles_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode");
    QTest::newRow("new file") << false << 0;
    QTest::newRow("mode 0640 kept") << true << 0640;
    QTest::newRow("mode 0755 kept") << true << 0755;
}

void TestOutputFile::replacesRegularFiles()
{
    QFETCH(bool, exists);
    QFETCH(int, mode);
    const QString file = path(QStringLiteral("out.bin"));
    if (exists) {
        writeAll(file, "old contents that are longer than the new ones");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    }
    QString error;
    QVERIFY2(OutputFile::write(file, "new", &error), qPrintable(error));
    QCOMPARE(readAll(file), QByteArray("new"));
    if (exists)
        QCOMPARE(int(statOf(file).st_mode & 07777), mode);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

// A replaced file would lose its second name; such a file is written in place.
void TestOutputFile::keepsHardLinks()
{
    const QString file = path(QStringLiteral("a.kavio"));
    const QString link = path(QStringLiteral("b.kavio"));
    writeAll(file, "a much longer old text than the new one");
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    QVERIFY(OutputFile::write(file, "new"));
    QCOMPARE(readAll(link), QByteArray("new"));
    QCOMPARE(statOf(file).st_ino, statOf(link).st_ino);
}

// A FIFO or a device is written, never replaced by a regular file.
void TestOutputFile::writesIntoFifoAndDevices()
{
    const QString fifo = path(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    QVERIFY(OutputFile::write(fifo, "through the pipe"));
    reader.join();
    QCOMPARE(received, QByteArray("through the pipe"));
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));

    QVERIFY(OutputFile::write(QStringLiteral("/dev/null"), "nothing"));
    QVERIFY(S_ISCHR(statOf(QStringLiteral("/dev/null")).st_mode));
    QString error;
    QVERIFY(!OutputFile::write(QStringLiteral("/dev/full"), "no room", &error));
    QVERIFY2(error.contains(QLatin1String("/dev/full")), qPrintable(error));
    QVERIFY(S_ISCHR(statOf(QStringLiteral("/dev/full")).st_mode));
}

void TestOutputFile::refusesFolders()
{
    QString error;
    QVERIFY(!OutputFile::write(m_dir->path(), "x", &error));
    QVERIFY(error.contains(QLatin1String("folder")));
}

void TestOutputFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("room"); // bytes written before the device fails
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("no room, 3 KB") << 3000 << 0 << true;
    QTest::newRow("room for one byte") << 3000 << 1 << true;
    QTest::newRow("all but the last byte of 3 KB") << 3000 << 2999 << true;
    QTest::newRow("all but the last byte of 100 KB") << 100000 << 99999 << true;
    QTest::newRow("a new file") << 3000 << 1000 << false;
}

// The same guarantee without root or a full disk: a device that fails after
// some bytes stands for the disk.
void TestOutputFile::failedWriteKeepsTheOldFile()
{
    QFETCH(int, size);
    QFETCH(int, room);
    QFETCH(bool, oldFile);
    const QString file = path(QStringLiteral("project.kavio"));
    const QByteArray old(2700, 'o');
    if (oldFile)
        writeAll(file, old);
    const auto failing = [room](QIODevice& target) -> std::unique_ptr<QIODevice> {
        return std::make_unique<FailingDevice>(target, room);
    };
    QString error;
    QVERIFY(!OutputFile::write(file, QByteArray(size, 'n'), &error, failing));
    QVERIFY2(error.contains(QLatin1String("No space left on device")), qPrintable(error));
    QCOMPARE(QFileInfo::exists(file), oldFile);
    if (oldFile)
        QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), oldFile ? 1 : 0);
}

void TestOutputFile::failureKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    // Below QSaveFile's 16 KB buffer the only failing write was the final
    // flush, and the empty temporary file still replaced the old one.
    QTest::newRow("3 KB") << 3000;
    QTest::newRow("100 KB") << 100000;
}

void TestOutputFile::failureKeepsTheOldFile()
{
    QFETCH(int, size);
    const QString where = path(QStringLiteral("tiny"));
    MOUNT_TINY_FILE_SYSTEM(disk, where);
    const QString file = where + QStringLiteral("/project.kavio");
    const QByteArray old(2700, 'o');
    writeAll(file, old);
    disk.fill();

    QString error;
    QVERIFY(!OutputFile::write(file, QByteArray(size, 'n'), &error));
    QVERIFY2(!error.isEmpty(), "a failed write names its reason");
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(where).entryList(QDir::Files).size(), 2); // no temporary file left
}

void TestOutputFile::sameFile()
{
    const QString file = path(QStringLiteral("p.kavio"));
    const QString link = path(QStringLiteral("link.kavio"));
    writeAll(file, "x");
    QVERIFY(QFile::link(file, link));
    QVERIFY(OutputFile::isSameFile(file, link));
    QVERIFY(OutputFile::isSameFile(file, m_dir->path() + QStringLiteral("/./p.kavio")));
    QVERIFY(!OutputFile::isSameFile(file, path(QStringLiteral("other"))));
}

// A hard-linked project is written in place: on a full disk its new length
// cannot be reserved and not a byte of it changes.
void TestOutputFile::inPlaceFailureTouchesNothing()
{
    const QString where = path(QStringLiteral("tiny"));
    MOUNT_TINY_FILE_SYSTEM(disk, where);
    const QString file = where + QStringLiteral("/project.kavio");
    const QByteArray old(2700, 'o');
    writeAll(file, old);
    QCOMPARE(::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(where + QStringLiteral("/second")).constData()),
             0);
    QCOMPARE(statOf(file).st_nlink, nlink_t(2));
    disk.fill();
    QString error;
    QVERIFY(!OutputFile::write(file, QByteArray(20000, 'n'), &error));
    QVERIFY2(error.contains(QLatin1String("project.kavio")), qPrintable(error));
    QCOMPARE(readAll(file), old);
}

// ulimit -f: with SIGXFSZ ignored, as the programs do, a write past the
// limit fails with its reason, the old file whole.
void TestOutputFile::fileSizeLimitIsAFailure()
{
    const QString file = path(QStringLiteral("limited.kavio"));
    const QByteArray old(1000, 'o');
    writeAll(file, old);
    QCOMPARE(::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(path(QStringLiteral("second"))).constData()),
             0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = OutputFile::write(file, QByteArray(10000, 'n'), &error);
    const bool created =
        OutputFile::write(path(QStringLiteral("new.kavio")), QByteArray(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    QVERIFY(!created);
    QVERIFY2(error.contains(QLatin1String("large")), qPrintable(error));
    QCOMPARE(readAll(file), old);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("new.kavio"))));
}

// Two writers of one hard-linked file at once: each write is whole, never a
// mix of both.
// An in-place writer waits for another's lock before it changes a byte: the
// test holds the lock, sees the kernel hold the writer back, then lets go.
void TestOutputFile::inPlaceWriterWaitsForTheLock()
{
    const QString file = path(QStringLiteral("shared.kavio"));
    writeAll(file, "start");
    QCOMPARE(::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(path(QStringLiteral("second"))).constData()),
             0);
    const int holder = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);
    const QByteArray contents(3000, 'a');
    std::atomic<int> notices{0};
    FileLock::setWaitNotice([&notices](const QString&) { ++notices; });
    auto restore = qScopeGuard([] { FileLock::setWaitNotice(nullptr); });
    bool written = false;
    std::thread writer([&] { written = OutputFile::write(file, contents); });
    const bool waited =
        QTest::qWaitFor([&] { return blockedFlocks(statOf(file).st_ino) > 0; }, 10000);
    const QByteArray meanwhile = readAll(file);
    const int noticesWhileWaiting = notices.load();
    ::close(holder);
    writer.join();
    QVERIFY2(waited, "the writer never waited for the lock");
    QCOMPARE(noticesWhileWaiting, 1); // told at once, not after the wait
    QCOMPARE(meanwhile, QByteArray("start"));
    QVERIFY(written);
    QCOMPARE(readAll(file), contents);
}

// A reader never sees a file that an in-place writer is changing: it waits
// for the writer's lock, then reads the new file whole.
void TestOutputFile::readerWaitsForAnInPlaceWriter()
{
    const QString file = path(QStringLiteral("project.kavio"));
    writeAll(file, QByteArray(3000, 'o'));
    const int writer = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);
    QCOMPARE(::flock(writer, LOCK_EX), 0);
    QCOMPARE(::pwrite(writer, "nnnn", 4, 0), ssize_t(4)); // half way through its write
    QByteArray read;
    std::thread reader([&] { InputFile::read(file, 1 << 20, read); });
    const bool waited =
        QTest::qWaitFor([&] { return blockedFlocks(statOf(file).st_ino) > 0; }, 10000);
    const QByteArray whole(3000, 'n');
    QCOMPARE(::pwrite(writer, whole.constData(), size_t(whole.size()), 0), ssize_t(whole.size()));
    ::close(writer);
    reader.join();
    QVERIFY2(waited, "the reader never waited for the writer");
    QCOMPARE(read, whole);
}

// A hard-linked project on a file system without fallocate (ext2 here) is
// written in place like anywhere else: the C library reserves its space by
// reading the file, which the writer's descriptor must allow.
void TestOutputFile::inPlaceWriteWithoutFallocate()
{
    if (::geteuid() != 0)
        QSKIP("loop-mounting an ext2 file system needs root");
    const QString where = path(QStringLiteral("ext2"));
    QVERIFY(QDir().mkpath(where));
    Ext2FileSystem disk(path(QStringLiteral("ext2.img")), where);
    if (!disk.isMounted())
        QSKIP("this machine does not let us loop-mount an ext2 file system");
    const QString file = where + QStringLiteral("/project.kavio");
    writeAll(file, QByteArray(50000, 'o'));
    QCOMPARE(::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(where + QStringLiteral("/second")).constData()),
             0);
    for (const int size : {60000, 100}) { // longer, then shorter than what is there
        const QByteArray contents(size, char('a' + size % 26));
        QString error;
        QVERIFY2(OutputFile::write(file, contents, &error), qPrintable(error));
        QCOMPARE(readAll(where + QStringLiteral("/second")), contents);
    }
}

void TestOutputFile::createNeverReplaces_data()
{
    QTest::addColumn<bool>("withoutNoReplace");
    QTest::newRow("rename without replacing") << false;
    QTest::newRow("a file system without it: a second name") << true;
}

void TestOutputFile::createNeverReplaces()
{
    QFETCH(bool, withoutNoReplace);
    g_refusedRenames = 0;
    g_noReplaceUnsupported = withoutNoReplace;
    const auto restore = qScopeGuard([] { g_noReplaceUnsupported = false; });
    const QString file = path(QStringLiteral("made.kavio"));
    QCOMPARE(OutputFile::create(file, "first"), OutputFile::Created::Written);
    QString error;
    QCOMPARE(OutputFile::create(file, "second", &error), OutputFile::Created::Exists);
    QVERIFY2(error.contains(QLatin1String("exists")), qPrintable(error));
    QCOMPARE(readAll(file), QByteArray("first"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("made.kavio")});
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(int(statOf(file).st_mode & 0777), 0666 & ~int(mask));
    QCOMPARE(g_refusedRenames > 0, withoutNoReplace);
}

void TestOutputFile::createRaceHasOneWinner()
{
    for (int round = 0; round < 50; ++round) {
        const QString file = path(QStringLiteral("race%1.kavio").arg(round));
        OutputFile::Created results[2];
        std::thread one([&] { results[0] = OutputFile::create(file, "one"); });
        std::thread two([&] { results[1] = OutputFile::create(file, "two"); });
        one.join();
        two.join();
        const int winners = int(results[0] == OutputFile::Created::Written) +
                            int(results[1] == OutputFile::Created::Written);
        QCOMPARE(winners, 1);
        QCOMPARE(readAll(file),
                 QByteArray(results[0] == OutputFile::Created::Written ? "one" : "two"));
    }
}

// A link in a folder the user may write to a file in one the user may not:
// the file is written in place through the link, and the link stays.
void TestOutputFile::linkTargetDecidesHowToWrite()
{
    if (::geteuid() != 0)
        QSKIP("a folder that its user cannot write needs a second user (root only)");
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("no user nobody");
    QVERIFY(QDir().mkpath(path(QStringLiteral("locked"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("mine"))));
    const QString target = path(QStringLiteral("locked/p.kavio"));
    const QString link = path(QStringLiteral("mine/p.kavio"));
    writeAll(target, "old");
    QVERIFY(QFile::link(target, link));
    chown(target, nobody->pw_uid);
    chown(path(QStringLiteral("mine")), nobody->pw_uid);
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    QCOMPARE(asNobody([&] { return OutputFile::write(link, "new through the link"); }), 0);
    QCOMPARE(readAll(target), QByteArray("new through the link"));
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "TestOutputFile.moc"
