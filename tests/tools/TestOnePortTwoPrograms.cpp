#include "EmulatorProcess.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QString kCli = QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli");
const QString kDemo = QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio");
// Rounds of each row: a gap that is missed once in six would still show.
constexpr int kRounds = 3;
// The emulated panel answers each frame after this long, so that the second
// program, however slowly it starts (sanitized, on a busy machine), meets the
// first one's job while it runs.
const QStringList kSlowPanel{QStringLiteral("--delay"), QStringLiteral("100")};
constexpr int kJobMs = 60000;

// The emulated panel's flag and model with a newer version: every download
// updates the firmware, with its re-open after the hardware query and its
// pause while the panel restarts in update mode.
const QByteArray kNewerFirmware = QByteArray::fromHex("5a4b2a950101") + QByteArray(94, 'f');

} // namespace

// Two programs on one panel port: a job holds the port from its first open to
// its reply, through its own closes and re-opens, so that a second program
// that starts at any moment is refused and the panel sees one job.
class TestOnePortTwoPrograms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondDownloadIsRefused_data();
    void secondDownloadIsRefused();
    void killedDownloadLeavesThePortUsable_data();
    void killedDownloadLeavesThePortUsable();

private:
    void startDownload(QProcess& process);
    bool waitForLine(const EmulatorProcess& emulator, const QString& prefix) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ports;
    QString m_firmware;
    QString m_locks;
};

void TestOnePortTwoPrograms::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ports = m_dir->filePath(QStringLiteral("ports"));
    m_firmware = m_dir->filePath(QStringLiteral("Firm"));
    m_locks = m_dir->filePath(QStringLiteral("locks"));
    for (const QString& folder : {m_ports, m_firmware, m_locks})
        QVERIFY(QDir().mkpath(folder));
    QFile firmware(m_firmware + QStringLiteral("/10901.xbin"));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(kNewerFirmware);
}

void TestOnePortTwoPrograms::startDownload(QProcess& process)
{
    QStringList environment = QProcess::systemEnvironment();
    environment << QStringLiteral("ZTSERIAL_PORT_DIR=") + m_ports
                << QStringLiteral("ZTSERIAL_LOCK_DIR=") + m_locks
                << QStringLiteral("SEGMO_PAUSE_PERCENT=5");
    process.setEnvironment(environment);
    process.start(kCli, {QStringLiteral("download"), kDemo, QStringLiteral("--port"),
                         QStringLiteral("COM9"), QStringLiteral("--firm-dir"), m_firmware});
}

bool TestOnePortTwoPrograms::waitForLine(const EmulatorProcess& emulator,
                                         const QString& prefix) const
{
    return prefix.isEmpty() ||
           QTest::qWaitFor([&] { return !emulator.logLinesStartingWith(prefix).isEmpty(); },
                           kJobMs);
}

void TestOnePortTwoPrograms::secondDownloadIsRefused_data()
{
    QTest::addColumn<QString>("secondStartsAt"); // the emulator's log line
    QTest::newRow("together") << "";
    QTest::newRow("in the re-open after the hardware query") << "HWQ";
    QTest::newRow("while the panel restarts in update mode") << "UPD";
    QTest::newRow("in the re-open before the project") << "VFY";
}

// The second download may start at any point of the first: exactly one of
// them runs, and the panel's log is that of a single download.
void TestOnePortTwoPrograms::secondDownloadIsRefused()
{
    QFETCH(QString, secondStartsAt);
    QStringList single;
    {
        EmulatorProcess emulator(m_ports, m_dir->path());
        QVERIFY(emulator.start({}));
        QProcess alone;
        startDownload(alone);
        QVERIFY(alone.waitForFinished(kJobMs));
        QCOMPARE(alone.exitCode(), 0);
        single = emulator.log();
    }
    QVERIFY(single.contains(QStringLiteral("UPD")));
    int overlapping = 0;
    for (int round = 0; round < kRounds; ++round) {
        EmulatorProcess emulator(m_ports, m_dir->path());
        QVERIFY(emulator.start(kSlowPanel));
        QProcess first;
        QProcess second;
        startDownload(first);
        QVERIFY(first.waitForStarted());
        const bool reached = waitForLine(emulator, secondStartsAt);
        startDownload(second);
        QVERIFY(second.waitForStarted());
        // A second program that only came up as the first saved has met no
        // job: two downloads one after the other are no fault.
        const bool met = emulator.logLinesStartingWith(QStringLiteral("SAV")).isEmpty();
        const bool ended = first.waitForFinished(kJobMs) && second.waitForFinished(kJobMs);
        QVERIFY(reached);
        QVERIFY(ended);
        if (!met)
            continue;
        ++overlapping;
        const QString refusedErrors =
            QString::fromLocal8Bit((first.exitCode() == 0 ? second : first).readAllStandardError());
        QCOMPARE((first.exitCode() == 0) + (second.exitCode() == 0), 1);
        QCOMPARE((first.exitCode() == 1) + (second.exitCode() == 1), 1);
        QVERIFY2(refusedErrors.contains(QStringLiteral("in use by process")),
                 qPrintable(refusedErrors));
        QCOMPARE(emulator.log(), single);
        QVERIFY(QDir(m_locks).isEmpty()); // the winner's claim ends with its job
    }
    QVERIFY(overlapping > 0);
}

void TestOnePortTwoPrograms::killedDownloadLeavesThePortUsable_data()
{
    QTest::addColumn<QString>("killedAt"); // the emulator's log line
    QTest::newRow("in the block transfer") << "PRB";
    QTest::newRow("in the firmware update") << "FWB";
    QTest::newRow("while the panel restarts in update mode") << "UPD";
}

// A download killed outright (SIGKILL: no handler runs) leaves its lock file
// and, on a pseudo-terminal, the port's exclusive mode; the next download
// takes the port back and completes.
void TestOnePortTwoPrograms::killedDownloadLeavesThePortUsable()
{
    QFETCH(QString, killedAt);
    if (geteuid() != 0)
        QSKIP("only root may open a port that a killed program left exclusive");
    EmulatorProcess emulator(m_ports, m_dir->path());
    QVERIFY(emulator.start({QStringLiteral("--delay"), QStringLiteral("20")}));
    QProcess killed;
    startDownload(killed);
    const bool reached = waitForLine(emulator, killedAt);
    if (killed.state() == QProcess::Running)
        ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(kJobMs));
    QVERIFY(reached);
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

    QProcess next;
    startDownload(next);
    QVERIFY(next.waitForFinished(kJobMs));
    QVERIFY2(next.exitCode() == 0, next.readAllStandardError().constData());
    QVERIFY(!emulator.savedImage().isEmpty());
    // The port is left as the next program may want it: not exclusive.
    const int fd = ::open(QFile::encodeName(m_ports + QStringLiteral("/COM9")).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    int exclusive = 1;
    QCOMPARE(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    ::close(fd);
    QCOMPARE(exclusive, 0);
}

QTEST_GUILESS_MAIN(TestOnePortTwoPrograms)
#include "TestOnePortTwoPrograms.moc"
