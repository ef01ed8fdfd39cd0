/*
 * Runs the segmo-simulator program as a child process against a pymodbus slave (ModbusSlave) over
 * Modbus TCP, or over RTU and ASCII on a SerialCable, and checks its printed rows, its standard
 * error, its exit code and the requests the slave logged. Each test gets a fresh temporary
 * directory from init(); project() saves a generated project there and startSlave() returns the
 * target string that is then passed to simulate() as --plc. The slave's request log lives in the
 * same directory, so requests() and writes() only see the current test's traffic. Watch and window
 * runs use QProcess directly, because they only end on SIGINT.
 */
#include "ModbusProject.h"
#include "ModbusSlave.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The simulator against a live PLC: segmo-simulator --plc with a pymodbus
// slave over Modbus TCP, and over RTU and ASCII on a socat cable. What the
// slave holds must be what the rows show; what the panel writes must arrive,
// and only with --plc-write.
class TestOnlineSimulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void printsWhatThePlcHolds_data();
    void printsWhatThePlcHolds();
    void pollsInFewRequests();
    void aNewProjectReadsAsItsImage();
    void writesOnlyWithPlcWrite_data();
    void writesOnlyWithPlcWrite();
    void faults_data();
    void faults();
    void watchFollowsALostLink();
    void watchEndsOnCtrlC_data();
    void watchEndsOnCtrlC();
    void windowPollsUntilClosed();
    void windowRefusesBadOptions();
    void refusedBeforeTheLink_data();
    void refusedBeforeTheLink();

private:
    struct Run
    {
        // Exit code of the program, or -1 when it crashed or was killed after the time-out.
        int exit = -1;
        QByteArray out;
        QString err;
    };
    // Runs the simulator to completion with `arguments` and collects its exit code and both output
    // streams.
    Run simulate(const QStringList& arguments);
    // Path of a saved project built by makeModbus for `kind`, or empty if saving failed.
    QString project(const QString& kind);
    // Starts `slave` over TCP ("tcp") or on a cable with framer `link` ("rtu",
    // "ascii"); the simulator's target, or empty (with a warning).
    QString startSlave(ModbusSlave& slave, const QString& link, const QStringList& arguments,
                       std::unique_ptr<SerialCable>& cable);
    QString log() const { return m_dir->filePath(QStringLiteral("requests.log")); }

    // Recreated by init() for each test, so every test has its own project files and requests.log.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// SEGMO_PROGRAM_DIR comes from the build, so the test runs the program built next to it.
const QString kSimulator = QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-simulator");

// The simulator's window without a display, its boxes answered on stderr.
QProcessEnvironment windowEnvironment()
{
    // Starts from the test's own environment so PATH and similar variables reach the child
    // process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SEGMO_UNATTENDED"), QStringLiteral("1"));
    return environment;
}

// Collects the "rows" array of the simulator's --json output as strings; malformed JSON or a
// missing key gives an empty list.
QStringList rowsOf(const QByteArray& json)
{
    QStringList rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(json).object().value("rows").toArray())
        rows << row.toString();
    return rows;
}

} // namespace

TestOnlineSimulation::Run TestOnlineSimulation::simulate(const QStringList& arguments)
{
    QProcess process;
    process.start(kSimulator, arguments);
    Run run;
    // Gives each run 60 seconds; a hung simulator is killed and reported as "did not end" with
    // exit -1, so the caller's exit check fails with that text.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("did not end");
        return run;
    }
    // A crash would leave exitCode() meaningless, so only a normal exit keeps its code.
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString TestOnlineSimulation::project(const QString& kind)
{
    CLedProject p;
    makeModbus(p, kind);
    // The file name is the kind, so asking twice for the same kind within a test overwrites the
    // same file.
    const QString path = m_dir->filePath(kind + QStringLiteral(".kavio"));
    return p.save(path) ? path : QString();
}

QString TestOnlineSimulation::startSlave(ModbusSlave& slave, const QString& link,
                                         const QStringList& arguments,
                                         std::unique_ptr<SerialCable>& cable)
{
    if (link == QLatin1String("tcp")) {
        // Port 0 lets the slave pick a free port; address() then names the port it bound.
        if (!slave.start(QStringList{"--tcp", "0"} + arguments, log()))
            qWarning("%s", qPrintable(slave.failure));
        // A failed start is only warned about here; the caller's empty-target check is what fails
        // the test.
        return slave.port() > 0 ? slave.address() : QString();
    }
    // The cable is handed back through `cable` so that the caller keeps both pseudo-terminal ends
    // open while the simulator runs.
    cable = std::make_unique<SerialCable>(m_dir->path());
    // A pseudo-terminal passes bytes whatever the line's settings.
    if (!cable->isReady() ||
        !slave.start(QStringList{"--serial", cable->plcEnd(), "--framer", link} + arguments,
                     log())) {
        qWarning("no cable or no slave: %s", qPrintable(slave.failure));
        return QString();
    }
    // The slave sits on the PLC end, and the simulator is given the other end as its --plc target.
    return cable->panelEnd();
}

void TestOnlineSimulation::initTestCase()
{
    // The whole suite is skipped, not failed, when the Python interpreter or either module is
    // missing.
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")) ||
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import pymodbus, serial")}) != 0)
        QSKIP("Debian's python3-pymodbus and python3-serial are not installed "
              "(scripts/install-deps.sh installs them)");
}

void TestOnlineSimulation::init()
{
    // A fresh directory per test keeps one test's request log from leaking into another's
    // requests() or writes().
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOnlineSimulation::printsWhatThePlcHolds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("link"); // "tcp", or the slave's framer on a cable
    QTest::addColumn<QStringList>("plcValues");
    QTest::addColumn<QStringList>("extra"); // more simulator arguments
    QTest::addColumn<QString>("linkText");  // how the simulator names the link

    // Each "--set" pair gives the slave one value before it starts; "hr:102=5,1" sets two
    // consecutive registers.
    const QStringList generic = {"--set",      "hr:100=1234", "--set",   "hr:102=5,1", "--set",
                                 "ir:5=65459", "--set",       "co:20=1", "--set",      "co:30=1"};
    QTest::newRow("Generic Modbus over TCP")
        << "rtu"
        << "tcp" << generic << QStringList() << "Modbus TCP 127.0.0.1:";
    QTest::newRow("Generic Modbus RTU, the project's link")
        << "rtu"
        << "rtu" << generic << QStringList() << "Modbus RTU 19200,8,N,1, station 1";
    // The extra arguments override the link settings and station stored in the project.
    QTest::newRow("Generic Modbus ASCII, --plc-link and --station")
        << "ascii"
        << "ascii" << generic << QStringList{"--plc-link", "9600,8,N,1", "--station", "1"}
        << "Modbus ASCII 9600,8,N,1, station 1";
    // D100 at 0x1064, D4096 at 0x9000, D110 at 0x106E; M10 and M20 at 0x080A, 0x0814.
    QTest::newRow("Delta DVP over ASCII")
        << "delta"
        << "ascii"
        << QStringList{"--set",         "hr:4196=1234", "--set",     "hr:36864=5,1", "--set",
                       "hr:4206=65459", "--set",        "co:2058=1", "--set",        "co:2068=1"}
        << QStringList() << "Modbus ASCII 19200,8,N,1, station 1";
}

void TestOnlineSimulation::printsWhatThePlcHolds()
{
    QFETCH(QString, kind);
    QFETCH(QString, link);
    QFETCH(QStringList, plcValues);
    QFETCH(QStringList, extra);
    QFETCH(QString, linkText);

    // The project kind and the slave's framer are chosen separately, so a project can be tested on
    // a link other than its own.
    const QString path = project(kind);
    QVERIFY(!path.isEmpty());
    ModbusSlave slave;
    std::unique_ptr<SerialCable> cable;
    const QString target = startSlave(slave, link, plcValues, cable);
    QVERIFY(!target.isEmpty());
    // Each page as the panel shows it, and the lamps of P1: F1 and T1 lit.
    const QStringList expected[] = {{"P1  1234"}, {"C1 6554.1"}, {"H1 - 0.77"}};
    for (int page = 0; page < 3; ++page) {
        const Run run = simulate(QStringList{"--print", "--json", "--page", QString::number(page),
                                             "--plc", target, path} +
                                 extra);
        QVERIFY2(run.exit == 0, qPrintable(run.err));
        QCOMPARE(rowsOf(run.out), expected[page]);
        // Without --plc-write the simulator announces that it only reads.
        QVERIFY2(run.err.contains(QLatin1String("reading only")), qPrintable(run.err));
        QVERIFY2(run.err.contains(linkText), qPrintable(run.err));
        // Lamp states appear only in the JSON object, so they are checked once, on page 0.
        if (page == 0) {
            const QJsonObject shown = QJsonDocument::fromJson(run.out).object();
            QCOMPARE(shown.value("fLamps").toArray().first().toString(), QStringLiteral("on"));
            QCOMPARE(shown.value("tLamps").toArray().first().toString(), QStringLiteral("on"));
        }
    }
    // At least one read proves the rows came from the slave; an empty writes() proves reading-only
    // mode sent no write.
    QVERIFY(!slave.requests().isEmpty());
    QCOMPARE(slave.writes(), QStringList());
}

void TestOnlineSimulation::pollsInFewRequests()
{
    // Generic Modbus reads coils 10-40 (keys, lamps) and 50 (buzzer),
    // input register 5, holding registers 0-2 (areas, alarm) and then each
    // page's run: 100, 102-103 in one, 110 gone to 3X, 130, 140.
    ModbusSlave slave;
    // Reading the coils 10 to 40 is one request of count 31, the same arithmetic as "read 3 0 3"
    // for registers 0 to 2.
    QVERIFY2(slave.start({"--tcp", "0"}, log()), qPrintable(slave.failure));
    const Run run = simulate({"--print", "--plc", slave.address(), project("rtu")});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    QStringList reads = slave.requests();
    // Sorting makes the comparison independent of the order in which the simulator issues its
    // blocks.
    reads.sort();
    // Eight requests in all: holding registers 102 and 103 share one read of count 2, and no
    // holding register 110 is read.
    QCOMPARE(reads, QStringList({"read 1 10 31", "read 1 50 1", "read 3 0 3", "read 3 100 1",
                                 "read 3 102 2", "read 3 130 1", "read 3 140 1", "read 4 5 1"}));
}

void TestOnlineSimulation::aNewProjectReadsAsItsImage()
{
    // File New gives pages without a register type and M and D for the
    // keys, lamps and areas: each is read as the image reads it, a word
    // from the holding registers and a bit from the coils.
    CLedProject fresh(QStringLiteral("DX-PANEL-9A"), 0, 4, 0);
    // The station is set to 1, the unit the slave answers by default in these tests.
    fresh.link.station = 1;
    fresh.addPage();
    // Page 0 reads word 7, which the slave sets to 42 below.
    fresh.setPageAddress(0, 7);
    const QString path = m_dir->filePath(QStringLiteral("new.kavio"));
    QVERIFY(fresh.save(path));
    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0", "--set", "hr:7=42"}, log()), qPrintable(slave.failure));
    const Run run = simulate({"--print", "--json", "--page", "0", "--plc", slave.address(), path});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    // Only the last two characters are checked, so the row's label and padding do not matter.
    QCOMPARE(rowsOf(run.out).value(0).right(2), QStringLiteral("42"));
    // Function 3, address 7, count 1: the page's word is read from the holding registers.
    QVERIFY2(slave.requests().contains(QStringLiteral("read 3 7 1")),
             qPrintable(slave.requests().join(QLatin1Char('/'))));
}

void TestOnlineSimulation::writesOnlyWithPlcWrite_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<QStringList>("expected"); // the slave's writes
    QTest::addColumn<QStringList>("logged");   // on standard error
    QTest::addColumn<int>("exit");

    // How the simulator names coil 10 in its standard-error log.
    const QString coil = QStringLiteral("to 0X10 (coil 10)");
    const QString p1 = QStringLiteral("to 4X100 (holding register 100)");
    // The F1 key's bit is coil 10 while F1 is held, then cleared.
    QTest::newRow("F1, writes on")
        << QStringList{"--keys", "F1"} << true << QStringList{"write 5 10 1", "write 5 10 0"}
        << QStringList{"wrote 1 " + coil, "wrote 0 " + coil} << 0;
    QTest::newRow("F1, reading only") << QStringList{"--keys", "F1"} << false << QStringList()
                                      << QStringList{"reading only: 1 not written " + coil} << 0;
    // 1200 is accepted while 1201 in a later row is refused, so the page's maximum is 1200 and
    // values equal to it are written.
    QTest::newRow("Set value at the limit, writes on")
        << QStringList{"--page", "0", "--set-value", "1200"} << true
        << QStringList{"write 6 100 1200"} << QStringList{"wrote 1200 " + p1} << 0;
    // 70000 is 1 × 65536 + 4464, so the two-register write puts 4464 at 102 and 1 at 103.
    QTest::newRow("Set value on 32 bits, low word first")
        << QStringList{"--page", "1", "--set-value", "70000"} << true
        << QStringList{"write 16 102 4464 1"}
        << QStringList{"wrote 70000 to 4X102 (holding register 102)"} << 0;
    QTest::newRow("Set value over the limit is not written")
        << QStringList{"--page", "0", "--set-value", "1201"} << true << QStringList()
        << QStringList{"above the page's maximum"} << 1;
    QTest::newRow("Set value, reading only")
        << QStringList{"--page", "0", "--set-value", "77"} << false << QStringList()
        << QStringList{"reading only: 77 not written " + p1} << 0;
    // The set value and the password are given together as "value/password".
    QTest::newRow("Set value with the password")
        << QStringList{"--page", "3", "--set-value", "20/2468"} << true
        << QStringList{"write 6 130 20"} << QStringList{"wrote 20 to 4X130 (holding register 130)"}
        << 0;
    // With a wrong password the program exits with 1 and the slave sees no write, even with writes
    // on.
    QTest::newRow("Set value with a wrong password")
        << QStringList{"--page", "3", "--set-value", "20/1111"} << true << QStringList()
        << QStringList{"wrong password"} << 1;
}

void TestOnlineSimulation::writesOnlyWithPlcWrite()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, writes);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, logged);
    QFETCH(int, exit);

    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0"}, log()), qPrintable(slave.failure));
    QStringList arguments =
        QStringList{"--print", "--plc", slave.address(), project("rtu")} + steps;
    // --plc-write is the only difference between the "writes on" rows and the "reading only" rows.
    if (writes)
        arguments << QStringLiteral("--plc-write");
    const Run run = simulate(arguments);
    // The writes are compared as a whole, so each row also proves that nothing else was written.
    QCOMPARE(slave.writes(), expected);
    for (const QString& line : logged)
        QVERIFY2(run.err.contains(line), qPrintable(run.err));
    QVERIFY2(run.exit == exit, qPrintable(QStringLiteral("%1: %2").arg(run.exit).arg(run.err)));
}

void TestOnlineSimulation::faults_data()
{
    QTest::addColumn<QString>("link"); // tcp, or the slave's framer on a cable
    QTest::addColumn<QStringList>("slaveArguments");
    QTest::addColumn<QStringList>("simulatorArguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");

    // Holding registers from 130 on are illegal: P2's register is named.
    const QString p2 = QStringLiteral("4X130 (holding register 130) at station 1: exception 2");
    // Each of the three transports gets the same two fault rows.
    for (const char* link : {"tcp", "rtu", "ascii"}) {
        // The ASCII project sets the line with --plc-link, while TCP and RTU keep the project's
        // line.
        const QStringList framing = QString::fromLatin1(link) == QLatin1String("ascii")
                                        ? QStringList{"--plc-link", "19200,8,N,1"}
                                        : QStringList();
        QTest::addRow("%s: exception names the register", link)
            << link << QStringList{"--size", "130"} << framing << 6 << p2;
        QTest::addRow("%s: a station that does not answer", link)
            << link << QStringList{"--unit", "1"} << framing + QStringList{"--station", "7"} << 5
            << "no PLC link";
    }
    // With --size 141 the slave holds 0 to 140; 140 is the highest register the project reads, so
    // the run succeeds with no message (an empty string is contained in any text).
    QTest::newRow("the last legal address")
        << "tcp" << QStringList{"--size", "141"} << QStringList() << 0 << "";
    // A 100 ms reply delay is within a 1000 ms time-out, while the next row's 400 ms delay exceeds
    // a 100 ms time-out.
    QTest::newRow("a slow link within the time-out")
        << "tcp" << QStringList{"--delay", "100"} << QStringList{"--timeout", "1000"} << 0 << "";
    QTest::newRow("a link slower than the time-out")
        << "tcp" << QStringList{"--delay", "400"} << QStringList{"--timeout", "100"} << 5
        << "no PLC link";
}

void TestOnlineSimulation::faults()
{
    QFETCH(QString, link);
    QFETCH(QStringList, slaveArguments);
    QFETCH(QStringList, simulatorArguments);
    QFETCH(int, exit);
    QFETCH(QString, message);

    ModbusSlave slave;
    std::unique_ptr<SerialCable> cable;
    const QString target = startSlave(slave, link, slaveArguments, cable);
    QVERIFY(!target.isEmpty());
    // The ASCII slave is the project's ASCII variant; a cable link keeps the
    // project's line or --plc-link.
    const QString kind =
        link == QLatin1String("ascii") ? QStringLiteral("ascii") : QStringLiteral("rtu");
    const Run run =
        simulate(QStringList{"--print", "--plc", target, project(kind)} + simulatorArguments);
    QVERIFY2(run.exit == exit, qPrintable(QStringLiteral("%1: %2").arg(run.exit).arg(run.err)));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A failed run must not print partial rows.
    if (exit != 0)
        QVERIFY(run.out.isEmpty());
}

void TestOnlineSimulation::watchFollowsALostLink()
{
    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0", "--set", "hr:100=11"}, log()), qPrintable(slave.failure));
    // The port is kept so the restarted slave listens at the same address the simulator is already
    // polling.
    const int port = slave.port();
    QProcess watch;
    watch.start(kSimulator, {"--watch", "--json", "--page", "0", "--interval", "50", "--plc",
                             slave.address(), project("rtu")});
    // The 30-second wait covers a slow start of the child process.
    QVERIFY(watch.waitForStarted(30000));
    // Each line one JSON object; `shown` is a row, or "no PLC link".
    QByteArray seen;
    // Index of the next unread line in `seen`; it persists across waitFor calls so earlier lines
    // are not scanned from the start each time.
    int lines = 0;
    auto waitFor = [&](const QString& shown) {
        // Each wait has its own 30-second deadline, and it ends early if the simulator exits.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && watch.state() == QProcess::Running) {
            watch.waitForReadyRead(100);
            seen += watch.readAllStandardOutput();
            // The last piece after the final newline may be an incomplete line, so only pieces
            // before it are parsed.
            const QList<QByteArray> all = seen.split('\n');
            for (; lines < all.size() - 1; ++lines) {
                const QJsonObject line = QJsonDocument::fromJson(all[lines]).object();
                // A line that is not an object with a "time" key ends the wait as a failure
                // instead of being skipped.
                if (!line.contains("time"))
                    return false;
                // A link-loss line matches only when waiting for "no PLC link"; any other line
                // must contain `shown` among its rows.
                if (line.contains("noPlcLink") ? shown == QLatin1String("no PLC link")
                                               : rowsOf(all[lines]).contains(shown))
                    return true;
            }
        }
        return false;
    };
    QVERIFY2(waitFor("P1    11"), seen.constData());
    // Stopping the slave drops the TCP link while the simulator keeps polling.
    slave.stop();
    QVERIFY2(waitFor("no PLC link"), seen.constData());
    QVERIFY2(slave.start({"--tcp", QString::number(port), "--set", "hr:100=22"}, log()),
             qPrintable(slave.failure));
    QVERIFY2(waitFor("P1    22"), seen.constData());
    // A line for each change only: P1 11, the lost link, P1 22.
    QCOMPARE(lines, 3);
    ::kill(pid_t(watch.processId()), SIGINT);
    QVERIFY(watch.waitForFinished(10000));
    QCOMPARE(watch.exitCode(), 0);
}

void TestOnlineSimulation::watchEndsOnCtrlC_data()
{
    QTest::addColumn<QStringList>("slaveArguments");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<QByteArray>("firstLine"); // what --watch shows before Ctrl+C

    // Each poll waits the whole time-out for the first request.
    QTest::newRow("a station that never answers")
        << QStringList{"--unit", "3"} << "800" << QByteArray("no PLC link");
    // A poll of seven requests takes two seconds: Ctrl+C comes during one.
    QTest::newRow("a slow PLC, in the middle of a poll")
        << QStringList{"--delay", "300"} << "2000" << QByteArray("T: ");
}

void TestOnlineSimulation::watchEndsOnCtrlC()
{
    QFETCH(QStringList, slaveArguments);
    QFETCH(QString, timeout);
    QFETCH(QByteArray, firstLine);

    ModbusSlave slave;
    QVERIFY2(slave.start(QStringList{"--tcp", "0"} + slaveArguments, log()),
             qPrintable(slave.failure));
    QProcess watch;
    watch.start(kSimulator, {"--watch", "--interval", "10", "--timeout", timeout, "--plc",
                             slave.address(), project("rtu")});
    QByteArray seen;
    // Output is gathered on every retry until the expected text appears; on failure the message
    // shows stdout plus stderr.
    QTRY_VERIFY2_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains(firstLine),
                              seen + watch.readAllStandardError(), 30000);
    // The count taken just before the signal is the baseline for the check below.
    const int asked = slave.requests().size();
    ::kill(pid_t(watch.processId()), SIGINT);
    QVERIFY(watch.waitForFinished(10000));
    QCOMPARE(watch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(watch.exitCode(), 0);
    // The poll on its way ends with its request on the link: no poll goes on
    // through its blocks after Ctrl+C.
    QVERIFY2(slave.requests().size() <= asked + 1,
             qPrintable(slave.requests().mid(asked).join(QLatin1Char('/'))));
}

// The program as Segmo starts it: a window (offscreen) polling the PLC
// again and again, reading only, until it is closed.
void TestOnlineSimulation::windowPollsUntilClosed()
{
    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0"}, log()), qPrintable(slave.failure));
    QProcess window;
    // Without a display the window runs offscreen and answers its message boxes itself.
    window.setProcessEnvironment(windowEnvironment());
    // Neither --print nor --watch is given, so the simulator opens its window and polls every 20
    // ms.
    window.start(kSimulator, {"--interval", "20", "--plc", slave.address(), project("rtu")});
    // Three reads of holding register 100 show that the window keeps polling rather than reading
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(slave.requests().count(QStringLiteral("read 3 100 1")) >= 3, 30000);
    // Without --plc-write the window must not have written anything.
    QCOMPARE(slave.writes(), QStringList());
    ::kill(pid_t(window.processId()), SIGINT);
    QVERIFY(window.waitForFinished(10000));
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window.exitCode(), 0);
}

void TestOnlineSimulation::windowRefusesBadOptions()
{
    QProcess window;
    window.setProcessEnvironment(windowEnvironment());
    // "plc7" is not a valid target; the refusal names an example TCP target and exits with 1.
    window.start(kSimulator, {"--plc", "plc7", project("rtu")});
    QVERIFY(window.waitForFinished(30000));
    QCOMPARE(window.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(window.readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("tcp://192.168.1.5")), qPrintable(said));
    // The same QProcess is reused after the first run finished; the demo project has no Generic
    // Modbus, which ends with 2.
    window.start(kSimulator,
                 {"--plc", "tcp://127.0.0.1:9", SEGMO_SOURCE_DIR "/examples/demo.kavio"});
    QVERIFY(window.waitForFinished(30000));
    QCOMPARE(window.exitCode(), 2);
}

void TestOnlineSimulation::refusedBeforeTheLink_data()
{
    QTest::addColumn<QStringList>("arguments"); // PROJECT stands for a Generic Modbus project
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");

    // The project is refused before any connection, so nothing needs to listen on port 9.
    QTest::newRow("a PLC without Modbus") << QStringList{"--print", "--plc", "tcp://127.0.0.1:9",
                                                         SEGMO_SOURCE_DIR "/examples/demo.kavio"}
                                          << 2 << "Generic Modbus";
    QTest::newRow("not a target") << QStringList{"--print", "--plc", "plc7", "PROJECT"} << 1
                                  << "tcp://192.168.1.5";
    // /dev/null never carries traffic, so these rows pass only if the options are refused before
    // the port is used.
    QTest::newRow("a bad link") << QStringList{"--print",    "--plc",      "/dev/null",
                                               "--plc-link", "9600,8,X,1", "PROJECT"}
                                << 1 << "parity N, E or O";
    // A TCP unit must lie in 0 to 255, while a serial station must lie in 1 to 247.
    QTest::newRow("TCP unit 256") << QStringList{"--print",   "--plc", "tcp://127.0.0.1:9",
                                                 "--station", "256",   "PROJECT"}
                                  << 1 << "from 0 to 255";
    QTest::newRow("serial station 0, the broadcast")
        << QStringList{"--print", "--plc", "/dev/null", "--station", "0", "PROJECT"} << 1
        << "from 1 to 247";
    QTest::newRow("serial station 248")
        << QStringList{"--print", "--plc", "/dev/null", "--station", "248", "PROJECT"} << 1
        << "from 1 to 247";
    // With --plc the memory is read from the PLC, so presetting D100 is refused.
    QTest::newRow("--set with --plc")
        << QStringList{"--print", "--plc", "tcp://127.0.0.1:9", "--set", "D100=1", "PROJECT"} << 1
        << "come from the PLC";
    QTest::newRow("--watch without --plc") << QStringList{"--watch", "PROJECT"} << 1 << "--plc";
    QTest::newRow("--watch with --keys")
        << QStringList{"--watch", "--plc", "tcp://127.0.0.1:9", "--keys", "F1", "PROJECT"} << 1
        << "only watches";
    // The only row that gets as far as the link: nothing listens on port 9, so the connection
    // fails with exit 5.
    QTest::newRow("nobody listening")
        << QStringList{"--print", "--plc", "tcp://127.0.0.1:9", "PROJECT"} << 5 << "no PLC link";
}

void TestOnlineSimulation::refusedBeforeTheLink()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QString, message);

    // Every "PROJECT" placeholder becomes the path of a freshly saved RTU project.
    arguments.replaceInStrings(QStringLiteral("PROJECT"), project("rtu"));
    const Run run = simulate(arguments);
    QVERIFY2(run.exit == exit, qPrintable(QStringLiteral("%1: %2").arg(run.exit).arg(run.err)));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestOnlineSimulation)
#include "TestOnlineSimulation.moc"
