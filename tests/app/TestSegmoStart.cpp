/*
 * Starts the built Segmo, segmo-batch, segmo-simulator and segmo-cli programs as child processes
 * and judges them only by exit status, exit code, their output streams and the files they leave.
 * The cases cover a missing or broken update library or data file, help and version with no
 * display, relative project paths, output that cannot be written, signals, project locks, the
 * libraries mapped at start and where settings go. Many cases copy Segmo into a temporary folder
 * with makeProgramFolder and run it with the unattended() environment, so it answers its boxes
 * itself and quits at its first idle moment. Every wait has a timeout, and the signal and lock
 * cases kill a process that outlives its wait.
 */
#include "SegmoBuild.h"

#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// Segmo started as a process from a program directory of its own, with or
// without a usable ZtVersion.dll beside it.
class TestSegmoStart : public QObject
{
    Q_OBJECT

private slots:
    void updateLibraryDecidesTheStart_data();
    void updateLibraryDecidesTheStart();
    void missingDataFileIsNamed_data();
    void missingDataFileIsNamed();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void relativeProjectPath();
    void answerThatCannotBeWritten_data();
    void answerThatCannotBeWritten();
    void endsCleanlyOnSignals_data();
    void endsCleanlyOnSignals();
    void projectOpenInSegmoIsLocked();
    void startLoadsOnlyWhatTheWindowNeeds_data();
    void startLoadsOnlyWhatTheWindowNeeds();
    void filesOfAnInstalledProgram_data();
    void filesOfAnInstalledProgram();
};

namespace {

// A program folder of its own: Segmo, its data files but `leftOut` and the
// given ZtVersion.dll ("" none, "empty" an empty file).
void makeProgramFolder(const QString& folder, const QString& library,
                       const QString& leftOut = QString())
{
    // A failed QVERIFY here returns from this helper only. The caller goes on, but the test is
    // already marked as failed.
    for (const char* file : {"Segmo", "Model.ini", "ZtFactory.dll", "ZtSerial.dll"})
        if (leftOut != QLatin1String(file))
            QVERIFY(QFile::copy(QStringLiteral(SEGMO_PROGRAM_DIR "/") + QLatin1String(file),
                                folder + QLatin1Char('/') + QLatin1String(file)));
    // An empty `library` leaves no ZtVersion.dll at all. "empty" writes a zero-byte file that
    // cannot be loaded as a library, and any other value is a path to copy.
    const QString target = folder + QStringLiteral("/ZtVersion.dll");
    if (library == QLatin1String("empty"))
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
    else if (!library.isEmpty())
        QVERIFY(QFile::copy(library, target));
}

// Segmo run without a user: every box answered at once, a shown window
// closed at its first idle moment; no update server to reach.
QProcessEnvironment unattended(const QString& home)
{
    // The environment starts from the system one, so PATH and the display stay usable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SEGMO_UNATTENDED"), QStringLiteral("1"));
    environment.insert(QStringLiteral("SEGMO_QUIT_WHEN_IDLE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZTVERSION_SERVER"), QStringLiteral("http://127.0.0.1:1"));
    // HOME and the XDG folders point into `home`, so each run starts as a new user and never reads
    // or writes the tester's own settings or cache.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return environment;
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden entries such as lock and dot files are included, and subfolders are walked.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Paths are relative and sorted, so two listings of the same folder compare equal whatever
    // order the iterator gave.
    files.sort();
    return files;
}

} // namespace

void TestSegmoStart::updateLibraryDecidesTheStart_data()
{
    QTest::addColumn<QString>("library"); // copied as ZtVersion.dll; "" none, "empty" an empty file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Each row gives its own exit code: 100 with no library, 101 when it cannot be loaded and 102
    // when an export is missing. For the last row only the "[10003]" prefix is checked.
    QTest::newRow("missing") << "" << 100
                             << QStringLiteral(
                                    "[10001] 文件丢失，请去Morvane官网重新下载安装软件！");
    QTest::newRow("not loadable") << "empty" << 101
                                  << QStringLiteral(
                                         "[10002] 文件丢失，请去Morvane官网重新下载安装软件！");
    QTest::newRow("export missing")
        << SEGMO_FAKE_ZT_DIR "/partial/ZtVersion.dll" << 102 << QStringLiteral("[10003]");
    // A complete library must start normally, exit with 0 and print none of the missing-file text.
    QTest::newRow("complete") << SEGMO_FAKE_ZT_DIR "/ZtVersion.dll" << 0 << QString();
}

void TestSegmoStart::updateLibraryDecidesTheStart()
{
    QFETCH(QString, library);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    makeProgramFolder(dir.path(), library);

    QProcess segmo;
    // Only the two Segmo switches are set here, so HOME and the XDG folders stay those of the test
    // run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SEGMO_UNATTENDED"), QStringLiteral("1"));
    // A window that was shown quits at its first idle moment, with 0.
    environment.insert(QStringLiteral("SEGMO_QUIT_WHEN_IDLE"), QStringLiteral("1"));
    segmo.setProcessEnvironment(environment);
    segmo.start(dir.filePath(QStringLiteral("Segmo")), QStringList());
    // waitForFinished returns false after 60 s, which fails the test rather than blocking it.
    QVERIFY(segmo.waitForFinished(60000));
    const QString errors = QString::fromUtf8(segmo.readAllStandardError());
    // A normal exit is checked first, because a crash also reports an exit code that would mean
    // nothing here.
    QCOMPARE(segmo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(segmo.exitCode() == exitCode, qPrintable(errors));
    // An empty `message` means the run must contain no missing-file text at all.
    if (!message.isEmpty())
        QVERIFY2(errors.contains(message), qPrintable(errors));
    else
        QVERIFY2(!errors.contains(QStringLiteral("文件丢失")), qPrintable(errors));
}

void TestSegmoStart::missingDataFileIsNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // A new user's Segmo speaks English.
    QTest::newRow("PLC catalogue") << "ZtFactory.dll"
                                   << "Failed to load the manufacturer list. Please check whether "
                                      "the file exists:ZtFactory.dll";
    QTest::newRow("panel models")
        << "Model.ini"
        << "Failed to load the model list, please check whether the file exists:Model.ini";
    QTest::newRow("serial library") << "ZtSerial.dll"
                                    << "Failed to load the communication library. Please check "
                                       "whether the file exists:ZtSerial.dll";
}

// A program folder that lacks a data file names it in a box and opens the
// window all the same (a project can still be opened and saved).
void TestSegmoStart::missingDataFileIsNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QTemporaryDir home;
    // The update library is complete, so start-up passes that check and reaches the data files,
    // one of which is left out.
    makeProgramFolder(dir.path(), QStringLiteral(SEGMO_FAKE_ZT_DIR "/ZtVersion.dll"), file);
    QProcess segmo;
    segmo.setProcessEnvironment(unattended(home.path()));
    segmo.start(dir.filePath(QStringLiteral("Segmo")), QStringList());
    QVERIFY(segmo.waitForFinished(60000));
    const QString errors = QString::fromUtf8(segmo.readAllStandardError());
    QCOMPARE(segmo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(segmo.exitCode() == 0, qPrintable(errors));
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // Exactly one occurrence means only the left-out file was reported, not the other data files
    // as well.
    QCOMPARE(errors.count(QStringLiteral("the file exists")), 1);
}

// Help, version and refused arguments need no display: without one, a
// program that went on to its window would abort.
void TestSegmoStart::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // on stdout for 0, else on stderr
    const QString usage = QStringLiteral("Usage:");
    // The expected text is the program name, a space, the version and a newline, e.g. "Segmo
    // <version>\n".
    const QString version = QStringLiteral(" " SEGMO_VERSION "\n");
    QTest::newRow("Segmo --help") << "Segmo" << QStringList{"--help"} << 0 << usage;
    QTest::newRow("Segmo -h") << "Segmo" << QStringList{"-h"} << 0 << usage;
    QTest::newRow("Segmo --version")
        << "Segmo" << QStringList{"--version"} << 0 << "Segmo" + version;
    // This extra row exists only in builds where SEGMO_MAKERS_UPDATE_KEY is false.
    if (!SEGMO_MAKERS_UPDATE_KEY)
        QTest::newRow("Segmo --version of a build without the maker's key")
            << "Segmo" << QStringList{"--version"} << 0
            << "\nupdates cannot be verified in this build";
    // --help still wins when it follows a project path.
    QTest::newRow("Segmo help after a path")
        << "Segmo" << QStringList{"a.kavio", "--help"} << 0 << usage;
    QTest::newRow("Segmo unknown option")
        << "Segmo" << QStringList{"--bogus"} << 1 << "Unknown option 'bogus'";
    // The second project path must be named in the error.
    QTest::newRow("Segmo two projects")
        << "Segmo" << QStringList{"a.kavio", "b.kavio"} << 1 << "b.kavio";
    // The rows started as QD_UDisk_PLC_V3.exe expect the same usage and unknown-option answers as
    // segmo-batch.
    QTest::newRow("batch --help") << "QD_UDisk_PLC_V3.exe" << QStringList{"--help"} << 0 << usage;
    QTest::newRow("batch --version")
        << "segmo-batch" << QStringList{"--version"} << 0 << "segmo-batch" + version;
    QTest::newRow("batch unknown option")
        << "QD_UDisk_PLC_V3.exe" << QStringList{"-bogus"} << 1 << "Unknown option 'bogus'";
    QTest::newRow("simulator --help") << "segmo-simulator" << QStringList{"--help"} << 0 << usage;
    // Started as KavioMoniter2.exe, the program must still print "segmo-simulator" and the
    // version.
    QTest::newRow("simulator --version")
        << "KavioMoniter2.exe" << QStringList{"--version"} << 0 << "segmo-simulator" + version;
    QTest::newRow("simulator unknown option")
        << "segmo-simulator" << QStringList{"--bogus"} << 1 << "bogus";
}

void TestSegmoStart::answersWithoutADisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three are removed so Qt has no platform to choose; a program that went on to open a
    // window would abort.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SEGMO_PROGRAM_DIR "/") + program, arguments);
    QVERIFY(process.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(out + errors));
    // The exit code decides which stream must hold `output`: stdout for 0, stderr otherwise.
    QVERIFY2((exitCode == 0 ? out : errors).contains(output), qPrintable(out + errors));
    // A refusal must write nothing to stdout.
    if (exitCode != 0)
        QVERIFY(out.isEmpty());
}

// A project named relative to the folder the user started in opens, although
// Segmo works in its program folder.
void TestSegmoStart::relativeProjectPath()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString work = dir.filePath(QStringLiteral("work"));
    // The program folder and the working folder are kept apart, so the argument can only be
    // resolved against the working folder.
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(work));
    makeProgramFolder(program, QStringLiteral(SEGMO_FAKE_ZT_DIR "/ZtVersion.dll"));
    QVERIFY(QFile::copy(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"),
                        work + QStringLiteral("/demo.kavio")));
    QProcess segmo;
    segmo.setProcessEnvironment(unattended(dir.filePath(QStringLiteral("home"))));
    // The working folder is where "demo.kavio" actually lies; the program runs from `program`.
    segmo.setWorkingDirectory(work);
    segmo.start(program + QStringLiteral("/Segmo"), {QStringLiteral("demo.kavio")});
    QVERIFY(segmo.waitForFinished(60000));
    const QString errors = QString::fromUtf8(segmo.readAllStandardError());
    QVERIFY2(segmo.exitStatus() == QProcess::NormalExit && segmo.exitCode() == 0,
             qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("Failed to open")), qPrintable(errors));
    // The folder has no "installed" marker, so the recent list goes beside the program. It must
    // hold exactly one entry, the absolute path resolved against `work`.
    QSettings recent(program + QStringLiteral("/MruFile.ini"), QSettings::IniFormat);
    QVERIFY2(recent.allKeys().size() == 1, qPrintable(recent.allKeys().join(u' ')));
    QCOMPARE(recent.value(recent.allKeys().first()).toString(),
             work + QStringLiteral("/demo.kavio"));
}

void TestSegmoStart::answerThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    // Three programs times two options give six rows.
    for (const char* program : {"Segmo", "segmo-batch", "segmo-simulator"}) {
        for (const char* option : {"--help", "--version"})
            QTest::addRow("%s %s", program, option)
                << QString::fromLatin1(program) << QString::fromLatin1(option);
    }
}

// Help or version that cannot be written (a full disk, a closed pipe) is a
// failure with exit 4, not a silent success.
void TestSegmoStart::answerThatCannotBeWritten()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    // Every write to /dev/full fails with ENOSPC, so the help or version text cannot be delivered
    // and exit code 4 is required.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(SEGMO_PROGRAM_DIR "/") + program, {option});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 4);
}

// Whether the process has its own handler for the signal (SigCgt of
// /proc/<pid>/status): until then the signal would end it the hard way.
bool catches(qint64 pid, int signalNumber)
{
    // The file only exists while the process lives, on Linux; otherwise the answer is false.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

void TestSegmoStart::endsCleanlyOnSignals_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("signalNumber");
    // Three programs times three signals give nine rows.
    for (const char* program : {"Segmo", "segmo-batch", "segmo-simulator"}) {
        for (const auto& [number, name] : {std::pair<int, const char*>{SIGINT, "SIGINT"},
                                           {SIGTERM, "SIGTERM"},
                                           {SIGHUP, "SIGHUP"}})
            QTest::addRow("%s %s", program, name) << QString::fromLatin1(program) << number;
    }
}

// Ctrl+C, a stop request or a closed terminal ends each windowed program
// through its windows' normal close (Segmo cancels a download and releases
// the port first), not by the signal's default, which leaves a port locked.
void TestSegmoStart::endsCleanlyOnSignals()
{
    QFETCH(QString, program);
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    QString executable = QStringLiteral(SEGMO_PROGRAM_DIR "/") + program;
    QStringList arguments;
    // Segmo runs from its own folder with a complete library. The simulator is given the demo
    // project, and segmo-batch starts with no arguments.
    if (program == QLatin1String("Segmo")) {
        makeProgramFolder(dir.path(), QStringLiteral(SEGMO_FAKE_ZT_DIR "/ZtVersion.dll"));
        executable = dir.filePath(program);
    } else if (program == QLatin1String("segmo-simulator")) {
        arguments << QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio");
    }
    QProcessEnvironment environment = unattended(dir.filePath(QStringLiteral("home")));
    // Without the idle quit the program stays up until the signal arrives.
    environment.remove(QStringLiteral("SEGMO_QUIT_WHEN_IDLE"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    QVERIFY(process.waitForStarted());
    // The test polls for up to 60 s until the handler is installed. A signal sent earlier would
    // take its default action and look like a crash.
    const bool caught =
        QTest::qWaitFor([&] { return catches(process.processId(), signalNumber); }, 60000);
    // Only a process that is still running gets the signal.
    if (process.state() == QProcess::Running)
        ::kill(pid_t(process.processId()), signalNumber);
    const bool ended = process.waitForFinished(30000);
    // A process that did not end is killed before the checks below, because a failing QVERIFY
    // returns at once and would leave it running.
    if (!ended)
        process.kill();
    QVERIFY(caught);
    QVERIFY(ended);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// Two programs on one project: while a Segmo has it open, its lock names the
// process, and segmo-cli will not write the file; once Segmo has ended the
// lock is gone and the write goes through.
void TestSegmoStart::projectOpenInSegmoIsLocked()
{
    QTemporaryDir dir;
    makeProgramFolder(dir.path(), QStringLiteral(SEGMO_FAKE_ZT_DIR "/ZtVersion.dll"));
    const QString project = dir.filePath(QStringLiteral("open.kavio"));
    QVERIFY(QFile::copy(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"), project));
    // QFile::copy keeps the source's permissions, so owner write is set here to give segmo-cli a
    // writable file once the lock is gone.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    // The lock is a hidden file beside the project: a dot, the project's file name, then ".lock".
    const QString lock = dir.filePath(QStringLiteral(".open.kavio.lock"));
    QProcessEnvironment environment = unattended(dir.filePath(QStringLiteral("home")));
    environment.remove(QStringLiteral("SEGMO_QUIT_WHEN_IDLE"));
    QProcess segmo;
    segmo.setProcessEnvironment(environment);
    segmo.start(dir.filePath(QStringLiteral("Segmo")), {project});
    QVERIFY(segmo.waitForStarted());
    // The lock must name this Segmo by its process id, e.g. "pid=4321".
    const QByteArray ours = "pid=" + QByteArray::number(segmo.processId());
    const bool locked = QTest::qWaitFor(
        [&] {
            QFile file(lock);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(ours);
        },
        60000);
    // Runs `segmo-cli new <project> --force` with the inherited environment and returns its exit
    // code.
    const auto cli = [&] {
        QProcess process;
        process.start(QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli"),
                      {QStringLiteral("new"), project, QStringLiteral("--force")});
        process.waitForFinished(30000);
        return process.exitCode();
    };
    // This first call is made while Segmo still holds the lock.
    const int whileOpen = cli();
    // SIGTERM goes through Segmo's normal close, which the checks below require to remove the
    // lock.
    if (segmo.state() == QProcess::Running)
        ::kill(pid_t(segmo.processId()), SIGTERM);
    const bool ended = segmo.waitForFinished(30000);
    if (!ended)
        segmo.kill();
    QVERIFY(locked);
    // Exit code 4 is the refusal: even --force does not write over a locked project.
    QCOMPARE(whileOpen, 4);
    QVERIFY(ended);
    // After Segmo has ended the lock must be gone, and the same command must succeed.
    QVERIFY(!QFileInfo::exists(lock));
    QCOMPARE(cli(), 0);
}

// What the first window does not need stays unloaded until it is used: the
// update check's network and TLS stack, the image format plugins, QtXml.
// The dynamic loader names every library it maps (LD_DEBUG=files).
void TestSegmoStart::startLoadsOnlyWhatTheWindowNeeds_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("libcurl") << "libcurl";
    QTest::newRow("OpenSSL") << "libcrypto";
    QTest::newRow("image format plugins") << "/imageformats/";
    QTest::newRow("QtXml") << "libQt5Xml";
}

void TestSegmoStart::startLoadsOnlyWhatTheWindowNeeds()
{
    QFETCH(QString, library);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    // This case uses the ZtVersion.dll built beside the program, not the fake one.
    makeProgramFolder(program, QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll"));
    QProcessEnvironment environment = unattended(dir.filePath(QStringLiteral("home")));
    // The offscreen platform lets the window be shown without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With LD_DEBUG=files the dynamic loader writes a line to stderr for each library it maps.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess segmo;
    segmo.setProcessEnvironment(environment);
    segmo.start(program + QStringLiteral("/Segmo"),
                {QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio")});
    QVERIFY(segmo.waitForFinished(60000));
    QCOMPARE(segmo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segmo.exitCode(), 0);
    // Only the loader's "file=… needed by" and "dynamically loaded by" lines are kept, which cover
    // both link-time and run-time loads.
    const QStringList loaded =
        QString::fromLocal8Bit(segmo.readAllStandardError())
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(QStringLiteral("file=.*(needed|dynamically loaded) by")));
    // Fewer than 11 such lines means the loader wrote no account, which would otherwise let the
    // check below pass with nothing to check.
    QVERIFY2(loaded.size() > 10, "the loader's account is missing");
    // This is a substring match, so "/imageformats/" catches any plugin under that folder.
    const QStringList unwanted = loaded.filter(library);
    QVERIFY2(unwanted.isEmpty(), qPrintable(unwanted.join(QLatin1Char('\n'))));
}

// A folder that a package installed (it holds the file "installed") gets no
// file from Segmo or its update library, even from root; a portable folder
// keeps its settings beside the program.
void TestSegmoStart::filesOfAnInstalledProgram_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed") << true;
    QTest::newRow("portable") << false;
}

void TestSegmoStart::filesOfAnInstalledProgram()
{
    QFETCH(bool, installed);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(home));
    makeProgramFolder(program, QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll"));
    // The marker only has to exist; it stays empty.
    if (installed) {
        QFile marker(program + QStringLiteral("/installed"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    // The listing taken before the run already includes the marker, so an installed folder must
    // compare equal to it afterwards.
    const QStringList before = filesUnder(program);
    QProcess segmo;
    segmo.setProcessEnvironment(unattended(home));
    segmo.start(program + QStringLiteral("/Segmo"), QStringList());
    QVERIFY(segmo.waitForFinished(60000));
    QVERIFY2(segmo.exitStatus() == QProcess::NormalExit && segmo.exitCode() == 0,
             segmo.readAllStandardError().constData());
    // Settings go to the user's configuration folder "Segmo" when installed, and beside the
    // program when portable.
    const QString settings = (installed ? home + QStringLiteral("/.config/Segmo") : program) +
                             QStringLiteral("/Segmo.ini");
    QVERIFY2(QFileInfo::exists(settings), qPrintable(settings));
    // An installed folder must be unchanged; a portable run must not create the user's
    // configuration folder either.
    if (installed)
        QCOMPARE(filesUnder(program), before);
    else
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/.config/Segmo")));
}

// The runner itself needs no GUI; only the programs under test open windows.
QTEST_GUILESS_MAIN(TestSegmoStart)
#include "TestSegmoStart.moc"
