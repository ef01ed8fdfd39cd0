/*
 * Exercises SerialLink over a pseudo-terminal pair: writes, the read time-out rules, cancel and
 * close from another thread, hang-up, purging, exclusive access and UUCP lock files. It also
 * drives the built serial library through SerialTransport and the USB cable lookup through a fake
 * sysfs tree. init creates a fresh pty and temporary folder and opens the link on the slave side
 * at 115200, so every test starts with an open port. cleanup closes it and unsets the sysfs and
 * port-folder variables. Tests that set ZTSERIAL_LOCK_DIR or ZTSERIAL_BAUD unset them before their
 * checks, because a failing check returns early and cleanup does not unset those two.
 */
#include "FakeSysfs.h"
#include "PtyPair.h"
#include "platform/SerialLink.h"
#include "platform/UsbPortFinder.h"
#include "platform/UucpLock.h"
#include "serial/SerialTransport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Generous bounds: a read that waited for its time-out would take the
// whole time-out, which is far above these.
constexpr int kLongTimeoutMs = 60000;
// Bound for anything that should happen promptly; reaching it means a wait ran into a time-out.
constexpr int kPromptMs = 20000;

// The caller gives the first three values, the interval, the multiplier and the constant; the last
// two are fixed at 100 and 1000 for every test.
SerialLink::Timeouts timeouts(int interval, int multiplier, int constant)
{
    return {interval, multiplier, constant, 100, 1000};
}

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeReachesThePanel();
    void readReturnsOnceCountArrives();
    void readEndsAfterTotalTimeout();
    void readEndsAfterIntervalGap();
    void closeFromAnotherThreadUnblocksRead_data();
    void closeFromAnotherThreadUnblocksRead();
    void hangUpEndsRead();
    void clearDiscardsInput();
    void portIsExclusive();
    void busyPortIsRefused_data();
    void busyPortIsRefused();
    void lockFileWhileOpen_data();
    void lockFileWhileOpen();
    void lockFileHolder_data();
    void lockFileHolder();
    void closeLeavesAReplacedLockFile();
    void openFailureSetsErrno_data();
    void openFailureSetsErrno();
    void libraryExportsOnlyItsFunctions();
    void usbCable_data();
    void usbCable();
    void libraryExportsAndPortFolder();

private:
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by every test; init opens it, so tests that need it closed or reopened call close
    // first.
    SerialLink m_link;
};

void TestSerialLink::init()
{
    m_pty = std::make_unique<PtyPair>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pty->isValid());
    QVERIFY(m_link.open(m_pty->slavePath().toStdString(), 115200));
}

void TestSerialLink::cleanup()
{
    m_link.close();
    qunsetenv("ZTSERIAL_SYSFS_ROOT");
    qunsetenv("ZTSERIAL_PORT_DIR");
}

void TestSerialLink::writeReachesThePanel()
{
    const unsigned char frame[] = {0x02, 'z', '1', 0x03, 'A', 'E'};
    QCOMPARE(m_link.write(frame, 6), 6);
    QCOMPARE(m_pty->receive(6, kPromptMs), QByteArray("\x02z1\x03"
                                                      "AE"));
}

void TestSerialLink::readReturnsOnceCountArrives()
{
    // All three time-outs are 60 s, so only reaching the count of 16 can end the read in time.
    m_link.setTimeouts(timeouts(kLongTimeoutMs, kLongTimeoutMs, kLongTimeoutMs));
    QVERIFY(m_pty->send(QByteArray(16, 'A')));
    unsigned char buffer[1024];
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_link.read(buffer, 16), 16);
    QVERIFY(timer.elapsed() < kPromptMs);
}

void TestSerialLink::readEndsAfterTotalTimeout()
{
    // No data is sent. Reading one byte with multiplier 10 and constant 100 must wait at least 100
    // ms and then report 0 bytes, not an error.
    m_link.setTimeouts(timeouts(0, 10, 100));
    unsigned char buffer[16];
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_link.read(buffer, 1), 0);
    QVERIFY(timer.elapsed() >= 100);
}

void TestSerialLink::readEndsAfterIntervalGap()
{
    // After "abc" nothing more arrives. The 50 ms gap between bytes ends the read with 3 of the 10
    // bytes, long before the 60 s total.
    m_link.setTimeouts(timeouts(50, 0, kLongTimeoutMs));
    QVERIFY(m_pty->send("abc"));
    unsigned char buffer[16];
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_link.read(buffer, 10), 3);
    QVERIFY(timer.elapsed() < kPromptMs);
}

void TestSerialLink::closeFromAnotherThreadUnblocksRead_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::newRow("cancel, then close") << true;
    QTest::newRow("close alone") << false;
}

namespace {

// Whether a thread of this process sleeps in the kernel (state S in
// /proc/self/task/<tid>/stat), as one blocked in poll() does.
bool isAsleep(pid_t tid)
{
    // The file cannot be opened once the thread has exited, and then the thread counts as not
    // asleep.
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself contain ')' or spaces, so the last ')' is used.
    // The state letter follows one space after it.
    const int afterName = text.lastIndexOf(')');
    return afterName > 0 && text.mid(afterName + 2, 1) == "S";
}

} // namespace

void TestSerialLink::closeFromAnotherThreadUnblocksRead()
{
    QFETCH(bool, cancelFirst);
    // With every time-out zero, only cancel or close can end the read.
    m_link.setTimeouts(timeouts(0, 0, 0)); // no time-out at all
    int result = -1;
    // The reader thread writes this and the main thread polls it, hence the atomic.
    std::atomic<pid_t> readerTid{0};
    QThread* reader = QThread::create([&] {
        unsigned char buffer[16];
        readerTid = pid_t(syscall(SYS_gettid));
        result = m_link.read(buffer, 16);
    });
    reader->start();
    // The reader is asleep inside the read, not merely about to start it.
    QVERIFY(QTest::qWaitFor([&] { return readerTid != 0 && isAsleep(readerTid); }, kPromptMs));
    QVERIFY(reader->isRunning());
    // Both rows must unblock the reader: close preceded by cancel, and close on its own.
    if (cancelFirst)
        m_link.cancel();
    m_link.close();
    QVERIFY(reader->wait(kPromptMs));
    delete reader;
    // A read that close unblocks reports 0 bytes.
    QCOMPARE(result, 0);
    QVERIFY(!m_link.isOpen());
    // The port opens again and works after the cancel.
    QVERIFY(m_link.open(m_pty->slavePath().toStdString(), 115200));
    QVERIFY(m_pty->send("x"));
    unsigned char buffer[4];
    QCOMPARE(m_link.read(buffer, 1), 1);
}

void TestSerialLink::hangUpEndsRead()
{
    m_link.setTimeouts(timeouts(0, 0, kLongTimeoutMs));
    QVERIFY(m_pty->send("ab"));
    // The single shot fires while qWaitFor runs the event loop. The hang-up must end the read,
    // which has a 60 s total, with the 2 bytes already queued.
    QTimer::singleShot(50, [this] { m_pty->closeMaster(); });
    int result = -1;
    QThread* reader = QThread::create([&] {
        unsigned char buffer[16];
        result = m_link.read(buffer, 16);
    });
    reader->start();
    QVERIFY(QTest::qWaitFor([&] { return reader->isFinished(); }, kPromptMs));
    delete reader;
    QCOMPARE(result, 2);
    const unsigned char byte = 0x05;
    // Once the master is gone, a write no longer goes through.
    QVERIFY(m_link.write(&byte, 1) != 1);
}

void TestSerialLink::clearDiscardsInput()
{
    QVERIFY(m_pty->send("stale"));
    // Wait until the bytes sit in the slave's input queue; otherwise they could arrive after the
    // clear and the check would prove nothing.
    QTRY_COMPARE(m_pty->slaveBytesWaiting(), 5);
    m_link.clear(true, true);
    QCOMPARE(m_pty->slaveBytesWaiting(), 0);
    m_link.setTimeouts(timeouts(0, 0, 100));
    unsigned char buffer[16];
    // The read finds nothing within its 100 ms total, so the clear discarded all five bytes.
    QCOMPARE(m_link.read(buffer, 5), 0);
}

void TestSerialLink::portIsExclusive()
{
    SerialLink second;
    // A second link on the same tty is refused while the first holds it, and is accepted once the
    // first closes.
    QVERIFY(!second.open(m_pty->slavePath().toStdString(), 115200));
    m_link.close();
    QVERIFY(second.open(m_pty->slavePath().toStdString(), 115200));
    QVERIFY(!m_link.open("/nonexistent/tty", 115200));
}

// Another program's hold on the port, as the rows of busyPortIsRefused make it.
enum class Holder
{
    FlockAndTiocExcl, // a live program of ours
    LeftExclusive,    // TIOCEXCL that a killed program left, no lock at all
    LiveUucpLock,
    StaleUucpLock
};
// Registered so that QTest::addColumn and QFETCH can carry the enum.
Q_DECLARE_METATYPE(Holder)

void TestSerialLink::busyPortIsRefused_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("refused");
    QTest::newRow("flock and TIOCEXCL of another program") << Holder::FlockAndTiocExcl << true;
    // Root takes it back, and lifts it on close.
    QTest::newRow("TIOCEXCL left by a killed program") << Holder::LeftExclusive << false;
    QTest::newRow("UUCP lock of a live process") << Holder::LiveUucpLock << true;
    QTest::newRow("UUCP lock of a process that is gone") << Holder::StaleUucpLock << false;
}

void TestSerialLink::busyPortIsRefused()
{
    QFETCH(Holder, holder);
    QFETCH(bool, refused);
    m_link.close();
    const std::string device = m_pty->slavePath().toStdString();
    // Another program's descriptor of the same tty.
    const int other = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(other >= 0);
    QProcess sleeper;
    qint64 pid = 0;
    if (holder == Holder::LeftExclusive && geteuid() != 0)
        QSKIP("only root opens a port that another descriptor holds exclusive");
    if (holder == Holder::FlockAndTiocExcl || holder == Holder::LeftExclusive) {
        // TIOCEXCL makes later opens of the tty fail with EBUSY unless the caller is root.
        QCOMPARE(ioctl(other, TIOCEXCL), 0);
        if (holder == Holder::FlockAndTiocExcl)
            QCOMPARE(flock(other, LOCK_EX | LOCK_NB), 0);
    } else {
        qputenv("ZTSERIAL_LOCK_DIR", m_dir->path().toUtf8());
        if (holder == Holder::LiveUucpLock) {
            sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(sleeper.waitForStarted());
            pid = sleeper.processId();
        } else {
            pid = 999999999; // above any pid_max
        }
        QFile lock(m_dir->path() + QLatin1Char('/') +
                   QString::fromStdString(UucpLock::fileName(device)));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // HDB format: the pid right-justified in ten characters, then a newline.
        lock.write(QByteArray::number(pid).rightJustified(10) + '\n');
    }

    // Cleared so that the errno read after the open comes from the open itself.
    errno = 0;
    const bool opened = m_link.open(device, 115200);
    const int error = errno;
    // The link closes before TIOCGEXCL is read, so the check sees what close left on the tty.
    m_link.close();
    int exclusive = 0;
    QCOMPARE(ioctl(other, TIOCGEXCL, &exclusive), 0);
    ::close(other);
    if (sleeper.state() != QProcess::NotRunning) {
        sleeper.kill();
        sleeper.waitForFinished();
    }
    // Unset before the checks, since cleanup does not unset this variable.
    qunsetenv("ZTSERIAL_LOCK_DIR");
    QCOMPARE(opened, !refused);
    if (refused)
        QCOMPARE(error, EBUSY);
    // Closing never lifts another program's exclusive hold.
    QCOMPARE(exclusive != 0, holder == Holder::FlockAndTiocExcl);
}

void TestSerialLink::lockFileWhileOpen_data()
{
    // "no folder" points the lock folder at a subfolder that is never created.
    QTest::addColumn<QString>("before"); // what the lock folder holds before the open
    QTest::addColumn<bool>("written");
    QTest::newRow("empty folder") << "nothing" << true;
    QTest::newRow("stale lock of a process that is gone") << "stale" << true;
    QTest::newRow("no writable lock folder") << "no folder" << false;
}

// While the port is open other programs see our UUCP lock file (HDB: the pid
// in ten characters and a newline); closing removes it. Without a lock
// folder the port opens all the same.
void TestSerialLink::lockFileWhileOpen()
{
    QFETCH(QString, before);
    QFETCH(bool, written);
    m_link.close();
    const std::string device = m_pty->slavePath().toStdString();
    const QString folder = before == QLatin1String("no folder")
                               ? m_dir->path() + QStringLiteral("/missing")
                               : m_dir->path();
    const QString lockPath =
        folder + QLatin1Char('/') + QString::fromStdString(UucpLock::fileName(device));
    qputenv("ZTSERIAL_LOCK_DIR", folder.toUtf8());
    if (before == QLatin1String("stale")) {
        QFile stale(lockPath);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // A pid above any pid_max names no process, so this file is stale and the open replaces
        // it.
        stale.write("999999999\n");
    }
    const bool opened = m_link.open(device, 115200);
    QFile lock(lockPath);
    // Read while the port is open; stays empty when no lock file exists.
    const QByteArray whileOpen = lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
    m_link.close();
    const bool afterClose = QFileInfo::exists(lockPath);
    qunsetenv("ZTSERIAL_LOCK_DIR");
    QVERIFY(opened);
    QCOMPARE(whileOpen,
             written
                 ? QByteArray::number(QCoreApplication::applicationPid()).rightJustified(10) + '\n'
                 : QByteArray());
    QVERIFY(!afterClose);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList()); // nothing left aside
}

// Whose lock file it is, as lockFileHolder's rows write it.
enum class LockPid
{
    Live,      // a process that runs
    Self,      // this process
    Gone,      // above any pid_max
    Above,     // above 2^31: cut to an int, it would name pid 1
    None,      // an empty file
    Reused,    // a live process that started an hour after the file was written
    DigitByte, // "1:\xff\0", above any pid_max; read as text it names pid 1
};
Q_DECLARE_METATYPE(LockPid)

void TestSerialLink::lockFileHolder_data()
{
    QTest::addColumn<LockPid>("pid");
    QTest::addColumn<bool>("binary"); // the pid as a 4-byte int instead of ten characters
    QTest::addColumn<bool>("holds");
    QTest::newRow("text pid of a live process") << LockPid::Live << false << true;
    QTest::newRow("binary pid of a live process") << LockPid::Live << true << true;
    // Its first byte is a digit: read as text it would name pid 1, which lives.
    QTest::newRow("binary pid whose low byte is a digit") << LockPid::DigitByte << true << false;
    QTest::newRow("text pid of a process that is gone") << LockPid::Gone << false << false;
    QTest::newRow("binary pid of a process that is gone") << LockPid::Gone << true << false;
    QTest::newRow("this process's own pid") << LockPid::Self << false << false;
    QTest::newRow("this process's own pid, binary") << LockPid::Self << true << false;
    QTest::newRow("a pid above 2^31") << LockPid::Above << false << false;
    QTest::newRow("an empty file") << LockPid::None << false << false;
    QTest::newRow("a reused pid") << LockPid::Reused << false << false;
}

// Another program's lock file makes the port busy only while its process
// lives; this process's own file names no other holder.
void TestSerialLink::lockFileHolder()
{
    QFETCH(LockPid, pid);
    QFETCH(bool, binary);
    QFETCH(bool, holds);
    const std::string device = m_pty->slavePath().toStdString();
    QProcess sleeper;
    qint64 number = 0;
    switch (pid) {
    case LockPid::Live:
    // Reused also takes the live sleep process; what sets it apart is the file time moved an hour
    // back further down.
    case LockPid::Reused:
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(sleeper.waitForStarted());
        number = sleeper.processId();
        break;
    case LockPid::Self:
        number = QCoreApplication::applicationPid();
        break;
    case LockPid::Gone:
        number = 999999999;
        break;
    case LockPid::Above:
        // Written as the text 4294967297, which is 2^32 + 1.
        number = (qint64(1) << 32) + 1;
        break;
    case LockPid::DigitByte:
        number = 0x00FF3A31;
        break;
    case LockPid::None:
        break;
    }
    QFile lock(m_dir->path() + QLatin1Char('/') +
               QString::fromStdString(UucpLock::fileName(device)));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    if (binary) {
        // Binary rows write the number as a native 4-byte int, cut to 32 bits.
        const qint32 value = qint32(number);
        lock.write(reinterpret_cast<const char*>(&value), sizeof value);
    } else if (pid != LockPid::None) {
        lock.write(QByteArray::number(number).rightJustified(10) + '\n');
    }
    QVERIFY(lock.flush()); // before the time is set: a later write would move it
    // An hour back, the file predates the live sleep process, so that process cannot have written
    // it and its pid counts as reused.
    if (pid == LockPid::Reused)
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    lock.close();
    qputenv("ZTSERIAL_LOCK_DIR", m_dir->path().toUtf8());
    std::string lockFile;
    // When a live other process holds the port, holder returns its pid and fills lockFile with the
    // file's path. Otherwise it returns 0 and leaves lockFile empty.
    const long holder = UucpLock::holder(device, &lockFile);
    qunsetenv("ZTSERIAL_LOCK_DIR");
    if (sleeper.state() != QProcess::NotRunning) {
        sleeper.kill();
        sleeper.waitForFinished();
    }
    QCOMPARE(holder, holds ? long(number) : 0L);
    QCOMPARE(QString::fromStdString(lockFile), holds ? lock.fileName() : QString());
}

// Another program that took the lock file over (after calling ours stale)
// keeps it: closing removes only a file that still names this process.
void TestSerialLink::closeLeavesAReplacedLockFile()
{
    m_link.close();
    const std::string device = m_pty->slavePath().toStdString();
    const QString lockPath =
        m_dir->path() + QLatin1Char('/') + QString::fromStdString(UucpLock::fileName(device));
    qputenv("ZTSERIAL_LOCK_DIR", m_dir->path().toUtf8());
    const bool opened = m_link.open(device, 115200);
    const bool ours = QFileInfo::exists(lockPath);
    // Written to a .new file and renamed over ours, as another program taking the lock over would,
    // so the path now holds a file that names another pid.
    const QByteArray theirs = QByteArray::number(4194303).rightJustified(10) + '\n';
    QFile replacement(lockPath + QStringLiteral(".new"));
    QVERIFY(replacement.open(QIODevice::WriteOnly));
    replacement.write(theirs);
    replacement.close();
    QCOMPARE(::rename(QFile::encodeName(replacement.fileName()).constData(),
                      QFile::encodeName(lockPath).constData()),
             0);
    // Close must find that the file no longer names this process and leave it in place.
    m_link.close();
    qunsetenv("ZTSERIAL_LOCK_DIR");
    QVERIFY(opened);
    QVERIFY(ours);
    QFile left(lockPath);
    QVERIFY(left.open(QIODevice::ReadOnly));
    QCOMPARE(left.readAll(), theirs);
}

void TestSerialLink::openFailureSetsErrno_data()
{
    // An empty baud means ZTSERIAL_BAUD stays unset. The link column holds either the pty or a
    // path that does not exist.
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("link"); // what the port folder's COM5 points at
    QTest::addColumn<int>("error");
    QTest::newRow("link to the pty") << ""
                                     << "pty" << 0;
    QTest::newRow("broken link") << ""
                                 << "/dev/ttyUSB-unplugged" << ENOENT;
    QTest::newRow("a rate termios has") << "9600"
                                        << "pty" << 0;
    QTest::newRow("a rate it has not") << "12345"
                                       << "pty" << EINVAL;
    QTest::newRow("not a number") << "fast"
                                  << "pty" << EINVAL;
}

void TestSerialLink::openFailureSetsErrno()
{
    QFETCH(QString, baud);
    QFETCH(QString, link);
    QFETCH(int, error);
    m_link.close();
    const QString ports = m_dir->path() + QStringLiteral("/ports");
    QVERIFY(QDir().mkpath(ports));
    QVERIFY(QFile::link(link == QLatin1String("pty") ? m_pty->slavePath() : link,
                        ports + QStringLiteral("/COM1")));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    if (!baud.isEmpty())
        qputenv("ZTSERIAL_BAUD", baud.toUtf8());
    SerialTransport transport;
    // Loads the built library from the program folder by path.
    QVERIFY(transport.bind(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtSerial.dll")));
    int got = -1;
    // got receives the error code of the open, 0 when it succeeds.
    const bool opened = transport.openPort(1, &got);
    transport.closePort();
    qunsetenv("ZTSERIAL_BAUD");
    QCOMPARE(opened, error == 0);
    QCOMPARE(got, error);
}

void TestSerialLink::libraryExportsOnlyItsFunctions()
{
    QProcess nm;
    // With -D and --defined-only, nm lists only the symbols the library defines in its dynamic
    // table.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(SEGMO_PROGRAM_DIR "/ZtSerial.dll")});
    // Skips only when nm could not start; any other failure falls through to the exit-code check.
    if (!nm.waitForFinished(kPromptMs) && nm.error() == QProcess::FailedToStart)
        QSKIP("nm (binutils) is not installed");
    QCOMPARE(nm.exitCode(), 0);
    QStringList names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A symbol line has three fields: address, type and name.
        if (fields.size() == 3)
            names.append(QString::fromLatin1(fields.at(2)));
    }
    names.sort();
    const QStringList expected = {
        "mCancelIo",          "mCheckPort",  "mCheckWinXP", "mClearAllBuffer", "mClearReadBuffer",
        "mClearWriteBuffer",  "mClosePort",  "mGetUsbPort", "mOpenPort",       "mReadData",
        "mSetDefaultTimeout", "mSetTimeout", "mWriteData"};
    // The sorted list must be exactly these thirteen names, so any other exported symbol fails the
    // test.
    QCOMPARE(names, expected);
}

void TestSerialLink::usbCable_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("comNumber");
    // Ids map to COM numbers through the fixed table: ttyUSB1 is COM33 + 1 = 34 and ttyACM0 is
    // COM65. An id found on no tty gives -1.
    QTest::newRow("download cable on ttyUSB1") << 0x05AC << 0x6666 << 34;
    QTest::newRow("other adapter on ttyACM0") << 0x0403 << 0x6001 << 65;
    QTest::newRow("no such device") << 0x1234 << 0x5678 << -1;
}

void TestSerialLink::usbCable()
{
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(int, comNumber);
    // ttyS0 is created with no vendor or product ids.
    QVERIFY(makeUsbTty(m_dir->path(), QStringLiteral("ttyS0"), nullptr, nullptr));
    QVERIFY(makeUsbTty(m_dir->path(), QStringLiteral("ttyUSB1"), "05ac", "6666"));
    QVERIFY(makeUsbTty(m_dir->path(), QStringLiteral("ttyACM0"), "0403", "6001"));
    qputenv("ZTSERIAL_SYSFS_ROOT", m_dir->path().toUtf8());
    // The ports subfolder is never created here, so only the fixed table decides the COM numbers.
    qputenv("ZTSERIAL_PORT_DIR", (m_dir->path() + QStringLiteral("/ports")).toUtf8());
    QCOMPARE(UsbPortFinder::comNumberOf(vendor, product), comNumber);
}

void TestSerialLink::libraryExportsAndPortFolder()
{
    m_link.close();
    const QString ports = m_dir->path() + QStringLiteral("/ports");
    QVERIFY(QDir().mkpath(ports));
    QVERIFY(QFile::link(m_pty->slavePath(), ports + QStringLiteral("/COM5")));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());

    SerialTransport transport;
    QVERIFY(transport.bind(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtSerial.dll")));
    QVERIFY(!transport.isWindowsXp());
    // COM97 lies beyond the fixed table and has no entry in the folder, so the open fails.
    QVERIFY(!transport.openPort(97)); // beyond the fixed table, no folder entry
    QVERIFY(transport.openPort(5));
    QVERIFY(transport.isPortOpen());
    QCOMPARE(transport.writeData(QByteArray(1, 0x05)), 1);
    QCOMPARE(m_pty->receive(1, kPromptMs), QByteArray(1, 0x05));
    QVERIFY(m_pty->send(QByteArray(1, 0x06)));
    char reply[1024];
    QCOMPARE(transport.readData(reply, 1), 1);
    QCOMPARE(reply[0], char(0x06));
    // A cancel with no read pending must not stop the close that follows.
    transport.cancelIo();
    transport.closePort();
    QVERIFY(!transport.isPortOpen());
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "TestSerialLink.moc"
