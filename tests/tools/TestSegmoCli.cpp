/*
 * Runs the built command-line tool as a child process and checks, for each subcommand (new,
 * compile, info, import, report, pages, decode, catalog, ports, download), its exit codes, its
 * stderr messages and the files it leaves behind. init() gives every test function and data row a
 * fresh temporary folder used as the working directory. run() feeds stdin, waits up to 30 s and
 * returns the exit code and both streams; info() parses the JSON that info prints. Projects come
 * from a real `new` run or, cheaper, from madeProject, which writes one in-process. Downloads go
 * to emulated panels whose ports sit in a folder named by ZTSERIAL_PORT_DIR, which the child
 * inherits. A few tests need root and runuser and skip without them.
 */
#include "EmulatorProcess.h"
#include "PanelOptionsJson.h"
#include "PtyPair.h"
#include "SegmoBuild.h"
#include "TestFiles.h"
#include "platform/UucpLock.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/NewProject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// SEGMO_PROGRAM_DIR is a build-time path; the binary is run from there, so it finds its data files
// beside it.
const QString kCli = QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli");
// Holds demo.kavio and demo.json, which many tests copy or compile; copies are made before any
// write, so the shipped files stay as they are.
const QString kExamples = QStringLiteral(SEGMO_SOURCE_DIR "/examples");

// A project file as a hand or another program could make it, past the
// editors' checks: a new project changed by `tweak`.
QByteArray handMadeProject(const std::function<void(CLedProject&)>& tweak)
{
    // Only isOpen, the model and one page are set, so compile trips on nothing but what tweak
    // changes.
    CLedProject project;
    project.isOpen = true;
    project.modelName = QStringLiteral("DX-PANEL-9A");
    project.addPage();
    // tweak runs after the page is added, so it can change options of a complete project.
    tweak(project);
    // The project is serialized without the import rules applied, so values that import would
    // refuse reach compile.
    return CLedProjectFile::toBytes(project);
}

// Result of one CLI run; exitCode stays -1 when the run timed out and is -2 when the child did not
// exit normally, so neither can match an expected code.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// For the segmo-cli downloads a test runs: the emulated panels' port folder,
// and the job's pauses short (an emulated panel needs none); both undone when
// the returned guard ends.
auto emulatedPanelsEnvironment(const QString& ports)
{
    // run() sets no environment of its own, so the child inherits these two variables.
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    // 5 per cent of each pause.
    qputenv("SEGMO_PAUSE_PERCENT", "5");
    // The guard is returned by value and lives in the caller's local, so both variables are
    // cleared when that test function returns, even after a failed check.
    return qScopeGuard([] {
        qunsetenv("ZTSERIAL_PORT_DIR");
        qunsetenv("SEGMO_PAUSE_PERCENT");
    });
}

} // namespace

class TestSegmoCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void help_data();
    void help();
    void report_data();
    void report();
    void closedPipeIsAFailedWrite();
    void reportWithoutARuntimeFolderIsQuiet();
    void namesThatAreNoText();
    void createRaceHasOneWinner();
    void compileFromStandardInputKeepsTheProject_data();
    void compileFromStandardInputKeepsTheProject();
    void downloadRefusesImagesOverCapacity();
    void noModelListNoImage();
    void pagesBeyondTheModelsCapacity();
    void version();
    void newCreatesLikeFileNew();
    void newListsTheChoices_data();
    void newListsTheChoices();
    void outputsThatMustNotBeReplaced_data();
    void outputsThatMustNotBeReplaced();
    void standardStreamsAndPipes();
    void compileIntoAFifo();
    void compileJsonSummary();
    void decode();
    void roundTripOfANewProject();
    void importStartsFromANewProject();
    void saveInAFolderWeCannotWrite();
    void waitsAloudForALockedProject();
    void writesRespectSegmosLock_data();
    void writesRespectSegmosLock();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void newRefuses_data();
    void newRefuses();
    void compile();
    void compileRefuses_data();
    void compileRefuses();
    void importInfoRoundTrip();
    void importRefuses_data();
    void importRefuses();
    void importTakesWhatTheEditorsWrite();
    void partialLinkTakesTheChosenPlcDefaults();
    void pagesThroughASpreadsheetFile();
    void pagesRefuses_data();
    void pagesRefuses();
    void catalog();
    void demoProjectMatchesItsSource();
    void downloadToTheEmulator();
    void downloadWithForcedFirmware_data();
    void downloadWithForcedFirmware();
    void downloadToSeveralPanelsAtOnce();
    void newProjectPortIsTheSameEverywhere();
    void downloadPortArguments_data();
    void downloadPortArguments();
    void downloadEndsOnSignal_data();
    void downloadEndsOnSignal();
    void downloadRefuses_data();
    void downloadRefuses();
    void portsListsThePortFolder();
    void portsThatAreNoTerminal_data();
    void portsThatAreNoTerminal();
    void portProblemsAreNamed_data();
    void portProblemsAreNamed();

private:
    // With outputFile set, the child's stdout goes to that file and Run::out stays empty.
    Run run(const QStringList& arguments, const QByteArray& input = QByteArray(),
            const QString& outputFile = QString());
    // A project made by `new` and its bytes.
    QByteArray newProject(const QString& name);
    // The same project written in-process with the code `new` uses, for the
    // tests of other commands (a sanitized segmo-cli run costs a tenth of a
    // second; the rows of a table each need a project).
    QByteArray madeProject(const QString& name);
    // Loaded once in initTestCase; madeProject builds its projects from it.
    DataFiles m_data;
    QJsonObject info(const QString& project);
    // Every name is resolved inside the current test's temporary folder.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes);

    // Replaced in init() before each test function and data row, so rows never see one another's
    // files; the old folder is removed when it is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSegmoCli::initTestCase()
{
    const DataFiles::Loaded loaded = m_data.load(QStringLiteral(SEGMO_PROGRAM_DIR));
    // Both the model list and the catalogue must load, or madeProject could not make its projects.
    QVERIFY(loaded.models && loaded.catalogue);
}

void TestSegmoCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Without a valid folder every path() would point nowhere useful, so the test stops here.
    QVERIFY(m_dir->isValid());
}

Run TestSegmoCli::run(const QStringList& arguments, const QByteArray& input,
                      const QString& outputFile)
{
    QProcess process;
    // Relative names in the arguments resolve in the test's folder.
    process.setWorkingDirectory(m_dir->path());
    // Used to point stdout at /dev/full, where a failed write must give exit code 4.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(kCli, arguments);
    // The input is written before any output is read; closing the write channel gives the child
    // end-of-file, so commands reading "-" do not wait for more.
    process.write(input);
    process.closeWriteChannel();
    Run result;
    // After 30 s the result keeps exitCode -1.
    if (!process.waitForFinished(30000))
        return result;
    // A child killed by a signal gives -2 instead of whatever exitCode() would report.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QJsonObject TestSegmoCli::info(const QString& project)
{
    const Run result = run({QStringLiteral("info"), project});
    // qFail marks the test failed but does not return from the caller, which then compares an
    // empty object and fails visibly.
    if (result.exitCode != 0)
        QTest::qFail(qPrintable(QStringLiteral("info failed: ") + result.err), __FILE__, __LINE__);
    // A run that failed leaves out empty, and fromJson of empty bytes gives an empty object.
    return QJsonDocument::fromJson(result.out).object();
}

QByteArray TestSegmoCli::newProject(const QString& name)
{
    // A failed `new` and an unreadable file both give an empty array, which callers check with
    // isEmpty().
    if (run({QStringLiteral("new"), name}).exitCode != 0)
        return QByteArray();
    QFile file(path(name + QStringLiteral(".kavio")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestSegmoCli::madeProject(const QString& name)
{
    CLedProject project;
    const QString file = path(name + QStringLiteral(".kavio"));
    // The empty options ask for the defaults that `new` uses with no options.
    if (!NewProject::make(m_data, {}, project, nullptr))
        return QByteArray();
    // Set before encoding, so the stored filePath is the file's actual path, as info reports it.
    project.filePath = file;
    QByteArray bytes;
    // The encoded bytes are returned so tests can compare the file afterwards and prove a command
    // left it unchanged.
    if (!CLedProjectFile::encode(project, bytes) || !CLedProjectFile::save(project, file))
        return QByteArray();
    return bytes;
}

void TestSegmoCli::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    // QVERIFY here returns from this helper only; the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestSegmoCli::help_data()
{
    QTest::addColumn<QString>("command");
    // The codes that must begin clauses of the command's "Exit codes:" text, no more and no fewer.
    QTest::addColumn<QSet<int>>("exitCodes");
    // Builds the set from a brace list in each row.
    const auto codes = [](std::initializer_list<int> list) { return QSet<int>(list); };
    QTest::newRow("new") << "new" << codes({0, 1, 4});
    QTest::newRow("compile") << "compile" << codes({0, 1, 2, 3, 4});
    QTest::newRow("info") << "info" << codes({0, 1, 2, 4});
    QTest::newRow("import") << "import" << codes({0, 1, 4});
    QTest::newRow("catalog") << "catalog" << codes({0, 1, 2, 4});
    QTest::newRow("decode") << "decode" << codes({0, 1, 2, 4});
    QTest::newRow("ports") << "ports" << codes({0, 1, 4});
    // The serial results 0-7 (2 is a code of the panel link that no
    // download produces), then segmo-cli's own.
    QTest::newRow("download") << "download" << codes({0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13});
    QTest::newRow("report") << "report" << codes({0, 1, 2, 3, 4});
}

void TestSegmoCli::report_data()
{
    // Any argument that is exactly "P" is replaced in report() by the made project's full path.
    QTest::addColumn<QStringList>("arguments"); // after "report"; "P" is a new project
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("start"); // of the output: the file, else stdout
    QTest::addColumn<QString>("file");     // "" for stdout
    // The format is taken from the output file's extension.
    QTest::newRow("PDF by extension")
        << QStringList{"P", "-o", "r.pdf"} << 0 << QByteArray("%PDF-") << "r.pdf";
    // The CSV header ends in CRLF, so the test pins the line ending as well.
    QTest::newRow("CSV to stdout")
        << QStringList{"P", "--format", "csv"} << 0
        << QByteArray("register,station,image,bits,access,uses,conflict\r\n") << "";
    QTest::newRow("HTML by default")
        << QStringList{"P"} << 0 << QByteArray("<!DOCTYPE html>") << "";
    // The header row stays the same in Chinese; the translation is checked in the body in
    // report().
    QTest::newRow("in Chinese") << QStringList{"P", "--format", "csv", "--language", "chinese"} << 0
                                << QByteArray("register,station,image,bits,access,uses,conflict")
                                << "";
    // A PDF to stdout is refused with 1.
    QTest::newRow("PDF to stdout")
        << QStringList{"P", "--format", "pdf"} << 1 << QByteArray() << "";
    QTest::newRow("unknown format")
        << QStringList{"P", "-o", "r.xml", "--format", "xml"} << 1 << QByteArray() << "";
    // A rows value of 3 is refused with 1.
    QTest::newRow("three rows") << QStringList{"P", "--rows", "3"} << 1 << QByteArray() << "";
    // A project that cannot be read gives 2, unlike argument errors, which give 1.
    QTest::newRow("no project") << QStringList{"missing.kavio"} << 2 << QByteArray() << "";
    // A write that fails on a full device gives 4.
    QTest::newRow("output lost") << QStringList{"P", "--format", "csv", "-o", "/dev/full"} << 4
                                 << QByteArray() << "";
}

void TestSegmoCli::report()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, start);
    QFETCH(QString, file);
    // Made in-process, because each row needs its own project and a CLI run costs more.
    QVERIFY(!madeProject(QStringLiteral("P")).isEmpty());
    // The anchored pattern replaces only an argument equal to "P", leaving "pdf" and other
    // arguments untouched.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^P$")), path("P.kavio"));
    const Run result = run(QStringList{QStringLiteral("report")} + arguments);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    // Refusals only need to say something on stderr; the file and stdout are not examined.
    if (exitCode != 0) {
        QVERIFY(!result.err.isEmpty());
        return;
    }
    QByteArray output = result.out;
    // When a file is named, its content replaces stdout as the output checked.
    if (!file.isEmpty()) {
        QFile written(path(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        output = written.readAll();
    }
    // On failure, the first 80 bytes show what was written instead.
    QVERIFY2(output.startsWith(start), output.left(80).constData());
    // The Chinese row must contain a translated term in the body, since its header is identical to
    // the English one.
    if (arguments.contains(QStringLiteral("chinese")))
        QVERIFY(QString::fromUtf8(output).contains(QStringLiteral("按键位")));
}

// A command whose reader went away ends with 4, not by SIGPIPE.
void TestSegmoCli::closedPipeIsAFailedWrite()
{
    QProcess shell;
    shell.setWorkingDirectory(m_dir->path());
    // $0 is the CLI's path, passed as the argument after the script; PIPESTATUS[0] is the CLI's
    // status, not head's.
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" catalog | head -c1 >/dev/null; echo ${PIPESTATUS[0]}"),
                 kCli});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.readAllStandardOutput().trimmed(), QByteArray("4"));
}

// A name that is no text in the system's encoding would be created under
// another name; it is refused and nothing is created.
void TestSegmoCli::namesThatAreNoText()
{
    QProcess shell;
    shell.setWorkingDirectory(m_dir->path());
    shell.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("\"$0\" new \"$(printf 'bad\\377')\""), kCli});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 1);
    // The message must name the bad name, not just fail.
    QVERIFY2(shell.readAllStandardError().contains("not valid text"), "the name is named");
    // Hidden files are listed too, so no temporary or lock file may remain either.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Two commands that create one project at once: exactly one succeeds, the
// other says the file exists; neither replaces the other's file.
// The race itself is TestOutputFile's (50 rounds); one round shows that
// segmo-cli new creates its file through it.
void TestSegmoCli::createRaceHasOneWinner()
{
    const QString name = QStringLiteral("race");
    QProcess first;
    QProcess second;
    for (QProcess* process : {&first, &second})
        process->setWorkingDirectory(m_dir->path());
    // Both are started before either is waited for, so the two runs overlap.
    first.start(kCli,
                {QStringLiteral("new"), name, QStringLiteral("--pages"), QStringLiteral("2")});
    second.start(kCli,
                 {QStringLiteral("new"), name, QStringLiteral("--pages"), QStringLiteral("3")});
    QVERIFY(first.waitForFinished(30000));
    QVERIFY(second.waitForFinished(30000));
    const QList<int> codes{first.exitCode(), second.exitCode()};
    // Exactly one exit code is 0 and the other is 1; the failure text shows both codes.
    QVERIFY2(codes.count(0) == 1 && codes.count(1) == 1,
             qPrintable(QStringLiteral("%1 %2").arg(codes.at(0)).arg(codes.at(1))));
    // The loser is the one that exited 1; its stderr must say the file exists.
    const QByteArray loser = (first.exitCode() == 1 ? first : second).readAllStandardError();
    QVERIFY2(loser.contains("exists"), loser.constData());
    const int pages =
        info(path(name + QStringLiteral(".kavio"))).value(QStringLiteral("pages")).toArray().size();
    // The page count tells whose file survived: 2 pages if the first won, 3 if the second did, so
    // the loser has not overwritten the winner.
    QCOMPARE(pages, first.exitCode() == 0 ? 2 : 3);
}

void TestSegmoCli::compileFromStandardInputKeepsTheProject_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "-" reads the project from stdin, and -o names the same file that stdin is redirected from.
    QTest::newRow("compile") << QStringList{"compile", "-", "-o", "p.kavio"};
    QTest::newRow("report") << QStringList{"report", "-", "-o", "p.kavio", "--format", "csv"};
}

// compile - -o P.kavio < P.kavio would write the image over the project, and
// report its report.
void TestSegmoCli::compileFromStandardInputKeepsTheProject()
{
    QFETCH(QStringList, arguments);
    const QByteArray project = madeProject(QStringLiteral("p"));
    QVERIFY(!project.isEmpty());
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    // Stdin is the project file itself, so the tool must recognise it by the file opened, not by a
    // name.
    process.setStandardInputFile(path(QStringLiteral("p.kavio")));
    process.start(kCli, arguments);
    QVERIFY(process.waitForFinished(30000));
    // Refused with 4, the code for an output that may not be written.
    QCOMPARE(process.exitCode(), 4);
    QVERIFY(process.readAllStandardError().contains("is the project itself"));
    // The project's bytes must be exactly those madeProject encoded.
    QCOMPARE(readAll(path(QStringLiteral("p.kavio"))), project);
}

// Without the model list no project compiles: its image would name model 0.
void TestSegmoCli::noModelListNoImage()
{
    QVERIFY(QDir().mkpath(path(QStringLiteral("bare"))));
    // The binary alone is copied into a folder without data files.
    const QString copy = path(QStringLiteral("bare/segmo-cli"));
    QVERIFY(QFile::copy(kCli, copy));
    // Owner read and execute only, enough to run it.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    process.start(copy, {QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
                         QStringLiteral("-o"), QStringLiteral("x.hex")});
    QVERIFY(process.waitForFinished(30000));
    // 2 is the code for a project or data file that cannot be read.
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("cannot read the panel model list"));
    // No partial image is left behind.
    QVERIFY(!QFile::exists(path(QStringLiteral("x.hex"))));
}

// A panel of 64 pages given 70: a warning names both numbers, the limit
// stays the fixed 100; info reports the model's capacity.
void TestSegmoCli::pagesBeyondTheModelsCapacity()
{
    // The 70 pages are taken by new, under the fixed limit of 100.
    QCOMPARE(run({QStringLiteral("new"), QStringLiteral("six"), QStringLiteral("--model"),
                  QStringLiteral("DX-PANEL-6A"), QStringLiteral("--pages"), QStringLiteral("70")})
                 .exitCode,
             0);
    // Compiles despite the model's 64-page capacity; the capacity only warns.
    const Run compiled = run({QStringLiteral("compile"), QStringLiteral("six.kavio")});
    QCOMPARE(compiled.exitCode, 0);
    QVERIFY2(compiled.err.contains(
                 QLatin1String("warning: the project has 70 pages; the DX-PANEL-6A holds 64")),
             qPrintable(compiled.err));
    // info reports the model's own capacity, not the fixed limit.
    QCOMPARE(info(path(QStringLiteral("six.kavio"))).value(QStringLiteral("modelMaxPages")).toInt(),
             64);
    // The demo's five pages fit, so no warning appears there.
    const Run quiet = run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio")});
    QVERIFY2(!quiet.err.contains(QLatin1String("warning: the project has")), qPrintable(quiet.err));
}

// An image sent as it is meets the capacity a project meets.
void TestSegmoCli::downloadRefusesImagesOverCapacity()
{
    CLedProject project;
    project.isOpen = true;
    // The loop stops once the count exceeds kMaxPages, giving kMaxPages + 1 pages, which the
    // message reports as more than 100.
    while (project.pageCount() <= CLedProject::kMaxPages)
        project.addPage();
    // The image is built in-process, past compile's own check, and written as a .hex file.
    writeFile(QStringLiteral("pages.hex"), project.buildImage());
    const Run result = run({QStringLiteral("download"), QStringLiteral("pages.hex"),
                            QStringLiteral("--port"), QStringLiteral("COM9")});
    // 12 is the capacity refusal; a port failure would give 1, so the check comes before the port.
    QCOMPARE(result.exitCode, 12);
    QVERIFY2(result.err.contains(QLatin1String("more than 100 pages")), qPrintable(result.err));
}

void TestSegmoCli::help()
{
    QFETCH(QString, command);
    const Run result = run({command, QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    // Help goes to stdout and begins with the usage line for that command.
    QVERIFY(result.out.startsWith("Usage: segmo-cli " + command.toLatin1()));
    QVERIFY(result.out.contains("Exit codes"));
    const Run viaHelp = run({QStringLiteral("help"), command});
    QCOMPARE(viaHelp.exitCode, 0);
    // `help <command>` must print exactly the same text as `<command> --help`.
    QCOMPARE(viaHelp.out, result.out);

    // Every code the command can end with, and no other, begins a clause
    // of its "Exit codes:" text ("4 the output ...", "1-7 the serial ...").
    QFETCH(QSet<int>, exitCodes);
    const QString text = QString::fromLocal8Bit(result.out);
    // Only the text from "Exit codes:" onward is searched, so numbers elsewhere in the help are
    // not counted.
    const QString codesText = text.mid(text.indexOf(QLatin1String("Exit codes:")));
    // A code or a range, introduced by "Exit codes:" or by a comma, semicolon or colon, and
    // followed by whitespace.
    static const QRegularExpression clause(
        QStringLiteral("(?:Exit codes:|[,;:])\\s+(\\d+)(?:-(\\d+))?\\s"));
    QSet<int> listed;
    for (auto it = clause.globalMatch(codesText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int first = match.captured(1).toInt();
        // For "1-7 the serial" the first group is 1 and the second 7, so codes 1 to 7 are added; a
        // lone "4" adds 4.
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        for (int code = first; code <= last; ++code)
            listed.insert(code);
    }
    // Equality, not inclusion: an undocumented code and an extra documented one both fail.
    QCOMPARE(listed, exitCodes);
}

void TestSegmoCli::version()
{
    const Run result = run({QStringLiteral("--version")});
    QCOMPARE(result.exitCode, 0);
    // A release's version, or one after it: "<release>~git<yyyymmdd>.<commit>".
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^segmo-cli \\d+\\.\\d+\\.\\d+(~git\\d{8}\\.[0-9a-f]{7,})?\n$"))
                 .match(QString::fromUtf8(result.out))
                 .hasMatch(),
             result.out.constData());
    // The exact string is built from SEGMO_VERSION, a build-time macro.
    QCOMPARE(result.out, QByteArray("segmo-cli " SEGMO_VERSION "\n"));
}

void TestSegmoCli::newCreatesLikeFileNew()
{
    const Run result =
        run({QStringLiteral("new"), QStringLiteral("line1"), QStringLiteral("--pages"),
             QStringLiteral("3"), QStringLiteral("--vendor"), QStringLiteral("1"),
             QStringLiteral("--plc"), QStringLiteral("0"), QStringLiteral("--model"),
             QStringLiteral("KAVIO-FX")});
    QCOMPARE(result.exitCode, 0);
    // Created as line1.kavio: the extension is appended to the name given.
    QVERIFY(QFile::exists(path(QStringLiteral("line1.kavio"))));

    const QJsonObject project = info(path(QStringLiteral("line1.kavio")));
    QCOMPARE(project.value(QStringLiteral("modelName")).toString(), QStringLiteral("KAVIO-FX"));
    // Index 1 is the named model's place in Model.ini.
    QCOMPARE(project.value(QStringLiteral("modelIndex")).toInt(), 1);
    QCOMPARE(project.value(QStringLiteral("plcVendorIndex")).toInt(), 1);
    QCOMPARE(project.value(QStringLiteral("isOpen")).toBool(), true);
    QCOMPARE(project.value(QStringLiteral("currentPage")).toInt(), 0);
    const QJsonArray pages = project.value(QStringLiteral("pages")).toArray();
    QCOMPARE(pages.size(), 3);
    // Page labels are the page index in two digits, so page 2 is "02".
    QCOMPARE(pages.at(2).toObject().value(QStringLiteral("paramText")).toString(),
             QStringLiteral("02"));
    // Every register field is written out: 9 keys in page 0's register object.
    QCOMPARE(pages.at(0).toObject().value(QStringLiteral("reg")).toObject().size(), 9);
    // Siemens S7-200: 9600 baud, 8 data bits, 1 stop bit, even parity, RS485, station 2.
    const QJsonObject link = project.value(QStringLiteral("link")).toObject();
    QCOMPARE(link.value(QStringLiteral("baudIndex")).toInt(), 3);
    QCOMPARE(link.value(QStringLiteral("dataBitsIndex")).toInt(), 3);
    QCOMPARE(link.value(QStringLiteral("stopBitsIndex")).toInt(), 0);
    QCOMPARE(link.value(QStringLiteral("parityIndex")).toInt(), 1);
    QCOMPARE(link.value(QStringLiteral("comTypeIndex")).toInt(), 2);
    QCOMPARE(link.value(QStringLiteral("station")).toInt(), 2);
    // A new project already holds every fixed-size list in full: 21 panel options, 32 extra
    // registers and 11 entries per lamp and key array.
    QCOMPARE(project.value(QStringLiteral("panelOptions")).toArray().size(), 21);
    QCOMPARE(project.value(QStringLiteral("extraRegisters")).toArray().size(), 32);
    for (const char* key : {"tLampPage", "fLampPage", "fKeyPage", "tLampFlicker", "fLampFlicker"})
        QCOMPARE(project.value(QLatin1String(key)).toArray().size(), 11);
    QCOMPARE(project.value(QStringLiteral("keyLampRegister"))
                 .toObject()
                 .value(QStringLiteral("address"))
                 .toInt(),
             10);
    // filePath is stored as the absolute path of the created file.
    QCOMPARE(project.value(QStringLiteral("filePath")).toString(),
             path(QStringLiteral("line1.kavio")));
}

void TestSegmoCli::newListsTheChoices_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("listed");
    // An unknown choice gets a refusal that lists the valid ones.
    QTest::newRow("model") << QStringList{"p", "--model", "NOPE"} << "Model.ini lists: DX-PANEL-9A";
    QTest::newRow("vendor") << QStringList{"p", "--vendor", "99"} << "--vendor 0 (";
    // An unknown PLC model gets choices listed per vendor, so the text reaches vendor 1's entry.
    QTest::newRow("PLC") << QStringList{"p", "--plc", "99"} << "--vendor 1 (";
}

void TestSegmoCli::newListsTheChoices()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, listed);
    const Run result = run(QStringList{QStringLiteral("new")} + arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(listed), qPrintable(result.err));
}

void TestSegmoCli::outputsThatMustNotBeReplaced_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A file that stdout is redirected to; empty means stdout is captured.
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("message");
    QTest::newRow("-o the project") << QStringList{"compile", "p.kavio", "-o", "p.kavio"}
                                    << QString() << "is the project itself";
    // link.hex and hard.hex are created by the test as a symbolic and a hard link to p.kavio.
    QTest::newRow("-o a link to the project") << QStringList{"compile", "p.kavio", "-o", "link.hex"}
                                              << QString() << "is the project itself";
    QTest::newRow("-o a hard link to the project")
        << QStringList{"compile", "p.kavio", "-o", "hard.hex"} << QString()
        << "is the project itself";
    QTest::newRow("report -o the project") << QStringList{"report", "p.kavio", "-o", "p.kavio"}
                                           << QString() << "is the project itself";
    QTest::newRow("report -o ./ the project")
        << QStringList{"report", "p.kavio", "-o", "./p.kavio", "--format", "csv"} << QString()
        << "is the project itself";
    // DIR/ is replaced with the test folder's path, giving an absolute name for the same file.
    QTest::newRow("report -o the project's absolute path")
        << QStringList{"report", "p.kavio", "-o", "DIR/p.kavio", "--format", "html"} << QString()
        << "is the project itself";
    QTest::newRow("report -o a link to the project")
        << QStringList{"report", "p.kavio", "-o", "link.hex", "--format", "csv"} << QString()
        << "is the project itself";
    QTest::newRow("report -o a hard link to the project")
        << QStringList{"report", "p.kavio", "-o", "hard.hex", "--format", "csv"} << QString()
        << "is the project itself";
    // /dev/full accepts the open and fails every write.
    QTest::newRow("-o /dev/full") << QStringList{"compile", "p.kavio", "-o", "/dev/full"}
                                  << QString() << "/dev/full";
    // Rows with /dev/full as the second column fail on stdout, not on a named file.
    QTest::newRow("info > /dev/full") << QStringList{"info", "p.kavio"} << "/dev/full"
                                      << "standard output";
    QTest::newRow("catalog > /dev/full") << QStringList{"catalog"} << "/dev/full"
                                         << "standard output";
    QTest::newRow("compile -o - > /dev/full")
        << QStringList{"compile", "p.kavio", "-o", "-"} << "/dev/full"
        << "standard output";
    QTest::newRow("--version > /dev/full") << QStringList{"--version"} << "/dev/full"
                                           << "standard output";
    QTest::newRow("help > /dev/full") << QStringList{"help"} << "/dev/full"
                                      << "standard output";
    QTest::newRow("help info > /dev/full") << QStringList{"help", "info"} << "/dev/full"
                                           << "standard output";
    QTest::newRow("ports > /dev/full") << QStringList{"ports"} << "/dev/full"
                                       << "standard output";
}

// Every failed write is exit code 4; the project and devices stay what they were.
void TestSegmoCli::outputsThatMustNotBeReplaced()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardOutput);
    QFETCH(QString, message);
    const QByteArray project = madeProject(QStringLiteral("p"));
    QVERIFY(!project.isEmpty());
    // Symbolic link: a different name that resolves to the project.
    QVERIFY(QFile::link(path(QStringLiteral("p.kavio")), path(QStringLiteral("link.hex"))));
    // Hard link: a different path with the same inode, so only comparing file identity, not names,
    // can catch it.
    QCOMPARE(::link(QFile::encodeName(path(QStringLiteral("p.kavio"))).constData(),
                    QFile::encodeName(path(QStringLiteral("hard.hex"))).constData()),
             0);
    // Turns the DIR/ placeholder into the absolute path of the test folder.
    arguments.replaceInStrings(QStringLiteral("DIR/"), m_dir->path() + QLatin1Char('/'));
    const Run result = run(arguments, QByteArray(), standardOutput);
    // Every case is 4, whether the output is the project or a device that refuses writes.
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QFile kept(path(QStringLiteral("p.kavio")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The project is compared byte for byte with what madeProject wrote.
    QCOMPARE(kept.readAll(), project);
    struct stat info
    {
    };
    // /dev/full must still be a character device, not replaced by a regular file holding the
    // output.
    QCOMPARE(::stat("/dev/full", &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
}

void TestSegmoCli::standardStreamsAndPipes()
{
    // These bytes are also fed on stdin below.
    const QByteArray project = madeProject(QStringLiteral("p"));
    const Run fromFile = run({QStringLiteral("info"), QStringLiteral("p.kavio")});
    QCOMPARE(fromFile.exitCode, 0);
    // A pipe has no size to trust; both names of standard input read it whole.
    for (const QString& name : {QStringLiteral("-"), QStringLiteral("/dev/stdin")}) {
        // Both spellings of stdin must give the same info as reading the file.
        const Run piped = run({QStringLiteral("info"), name}, project);
        QCOMPARE(piped.exitCode, 0);
        QJsonObject a = QJsonDocument::fromJson(piped.out).object();
        QJsonObject b = QJsonDocument::fromJson(fromFile.out).object();
        // filePath differs between stdin and the named file, so it is left out of the comparison.
        a.remove(QStringLiteral("filePath"));
        b.remove(QStringLiteral("filePath"));
        QCOMPARE(a, b);
    }
    // "-" on both sides: project from stdin, image to stdout.
    const Run image = run(
        {QStringLiteral("compile"), QStringLiteral("-"), QStringLiteral("-o"), QStringLiteral("-")},
        project);
    QCOMPARE(image.exitCode, 0);
    // A new one-page project compiles to 242 bytes, starting with the byte 0x08.
    QCOMPARE(image.out.size(), 242);
    QCOMPARE(quint8(image.out.at(0)), quint8(0x08));
    // info's own JSON is accepted by import from stdin; the name q becomes q.kavio.
    const Run imported =
        run({QStringLiteral("import"), QStringLiteral("-"), QStringLiteral("q")}, fromFile.out);
    QCOMPARE(imported.exitCode, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("q.kavio"))));
}

void TestSegmoCli::compileIntoAFifo()
{
    // Its bytes are not needed, only the file.
    madeProject(QStringLiteral("p"));
    const QString fifo = path(QStringLiteral("panel.fifo"));
    // Mode 0600, so only the test user can read or write the FIFO.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO blocks until the other end is opened, so the reader must run on its own
    // thread while the CLI writes.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    const Run result =
        run({QStringLiteral("compile"), QStringLiteral("p.kavio"), QStringLiteral("-o"), fifo});
    // Joined before any check, so a failed comparison cannot leave the thread running.
    reader.join();
    QCOMPARE(result.exitCode, 0);
    // The whole 242-byte image arrived through the FIFO.
    QCOMPARE(received.size(), 242);
    struct stat info
    {
    };
    // The FIFO is still a FIFO, so the tool wrote into it and did not replace it with a regular
    // file.
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

void TestSegmoCli::compileJsonSummary()
{
    const Run result =
        run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
             QStringLiteral("-o"), QStringLiteral("demo.hex"), QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 0);
    // The summary is one line of JSON on stdout.
    QCOMPARE(result.out.count('\n'), 1);
    const QJsonObject summary = QJsonDocument::fromJson(result.out).object();
    QCOMPARE(summary.value(QStringLiteral("pages")).toInt(), 5);
    // The five-page demo compiles to 398 bytes.
    QCOMPARE(summary.value(QStringLiteral("bytes")).toInt(), 398);
    QCOMPARE(summary.value(QStringLiteral("model")).toString(), QStringLiteral("DX-PANEL-9A"));
    QVERIFY(
        summary.value(QStringLiteral("plc")).toString().startsWith(QLatin1String("Mitsubishi")));
    // The CRC is written as 0x and four upper-case hex digits.
    QVERIFY(QRegularExpression(QStringLiteral("^0x[0-9A-F]{4}$"))
                .match(summary.value(QStringLiteral("crc")).toString())
                .hasMatch());
    // --json with -o - is refused with 1 before the nonexistent project x is opened; a missing
    // project gives 2.
    QCOMPARE(run({QStringLiteral("compile"), QStringLiteral("x"), QStringLiteral("--json"),
                  QStringLiteral("-o"), QStringLiteral("-")})
                 .exitCode,
             1);
}

void TestSegmoCli::decode()
{
    QCOMPARE(run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
                  QStringLiteral("-o"), QStringLiteral("demo.hex")})
                 .exitCode,
             0);
    const Run result = run({QStringLiteral("decode"), QStringLiteral("demo.hex")});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject image = QJsonDocument::fromJson(result.out).object();
    // decode reads back the same 398 bytes that compile wrote.
    QCOMPARE(image.value(QStringLiteral("bytes")).toInt(), 398);
    const QJsonArray pages = image.value(QStringLiteral("pages")).toArray();
    QCOMPARE(pages.size(), 5);
    QCOMPARE(pages.at(2).toObject().value(QStringLiteral("paramText")).toString(),
             QStringLiteral("H1"));
    const QJsonObject checksum = image.value(QStringLiteral("checksum")).toObject();
    // The checksum read from the image must equal the one recomputed from its bytes.
    QCOMPARE(checksum.value(QStringLiteral("stored")), checksum.value(QStringLiteral("computed")));
    // Key F3 of the demo leads to page 4.
    QCOMPARE(image.value(QStringLiteral("keys"))
                 .toObject()
                 .value(QStringLiteral("fKeyPage"))
                 .toArray()
                 .at(3)
                 .toInt(),
             4);
    // Only what the image holds: no description, no reserved register
    // fields the compiler leaves out, no link station or list.
    const QJsonObject page = pages.at(0).toObject();
    QVERIFY(!page.contains(QStringLiteral("description")));
    const QJsonObject reg = page.value(QStringLiteral("reg")).toObject();
    // reserved3 is in the image while the other reserved fields are not.
    QVERIFY(reg.contains(QStringLiteral("reserved3")));
    for (const char* absent : {"reserved0", "reserved1", "reserved2"})
        QVERIFY2(!reg.contains(QLatin1String(absent)), absent);
    const QJsonObject link =
        image.value(QStringLiteral("header")).toObject().value(QStringLiteral("link")).toObject();
    QVERIFY(link.contains(QStringLiteral("baudIndex")));
    QVERIFY(!link.contains(QStringLiteral("station")));
    QVERIFY(!link.contains(QStringLiteral("linkList")));

    // Bytes that are not an image at all.
    writeFile(QStringLiteral("broken.hex"), "not an image at all");
    const Run broken = run({QStringLiteral("decode"), QStringLiteral("broken.hex")});
    // 2 is the code for input that cannot be read as a panel image.
    QCOMPARE(broken.exitCode, 2);
    QVERIFY2(broken.err.contains(QLatin1String("not a panel image")), qPrintable(broken.err));
}

// A project made by new had empty lamp and key texts that import turned into
// "-1|-1|...": the round trip changed the project.
void TestSegmoCli::roundTripOfANewProject()
{
    QVERIFY(!newProject(QStringLiteral("a")).isEmpty());
    QJsonObject first = info(path(QStringLiteral("a.kavio")));
    QVERIFY(!first.isEmpty());
    // info's output is written unchanged as the import file.
    writeFile(QStringLiteral("a.json"), QJsonDocument(first).toJson());
    QCOMPARE(
        run({QStringLiteral("import"), QStringLiteral("a.json"), QStringLiteral("b")}).exitCode, 0);
    QJsonObject second = info(path(QStringLiteral("b.kavio")));
    first.remove(QStringLiteral("filePath"));
    second.remove(QStringLiteral("filePath"));
    // After the round trip the two projects agree in everything but filePath.
    QCOMPARE(second, first);
}

void TestSegmoCli::importStartsFromANewProject()
{
    writeFile(QStringLiteral("empty.json"), "{}");
    // An empty object is enough for import.
    QCOMPARE(
        run({QStringLiteral("import"), QStringLiteral("empty.json"), QStringLiteral("e")}).exitCode,
        0);
    QVERIFY(!newProject(QStringLiteral("n")).isEmpty());
    QJsonObject imported = info(path(QStringLiteral("e.kavio")));
    QJsonObject made = info(path(QStringLiteral("n.kavio")));
    imported.remove(QStringLiteral("filePath"));
    made.remove(QStringLiteral("filePath"));
    // import of {} and new both start from the same new project.
    QCOMPARE(imported, made);

    writeFile(QStringLiteral("labels.json"), R"({"pages": [{"paramText": "ab"}, {}]})");
    QCOMPARE(run({QStringLiteral("import"), QStringLiteral("labels.json"), QStringLiteral("l")})
                 .exitCode,
             0);
    const QJsonArray pages =
        info(path(QStringLiteral("l.kavio"))).value(QStringLiteral("pages")).toArray();
    // A lower-case label is stored upper-cased.
    QCOMPARE(pages.at(0).toObject().value(QStringLiteral("paramText")).toString(),
             QStringLiteral("AB"));
    // The page without a label takes the new project's label for index 1, "01".
    QCOMPARE(pages.at(1).toObject().value(QStringLiteral("paramText")).toString(),
             QStringLiteral("01"));
}

// A project written in place (here: hard-linked) that another program holds
// locked is waited for, and segmo-cli says so at once instead of hanging
// silently; the write follows once the lock is gone.
void TestSegmoCli::waitsAloudForALockedProject()
{
    const QString project = path(QStringLiteral("linked.kavio"));
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.kavio"), project));
    // A hard link makes the tool write in place instead of replacing the file.
    QCOMPARE(::link(QFile::encodeName(project).constData(),
                    QFile::encodeName(path(QStringLiteral("second.kavio"))).constData()),
             0);
    const QByteArray before = readAll(project);
    // Opened by the test itself to stand for the other program holding the project.
    const int holder = ::open(QFile::encodeName(project).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    // A shared lock is enough to hold off the CLI's write.
    QCOMPARE(::flock(holder, LOCK_SH), 0);
    QProcess cli;
    cli.start(kCli, {QStringLiteral("new"), project, QStringLiteral("--force")});
    QString errors;
    const bool told = QTest::qWaitFor(
        [&] {
            errors += QString::fromLocal8Bit(cli.readAllStandardError());
            return errors.contains(QStringLiteral("waiting for another program"));
        },
        30000);
    // Read while the lock is still held, to prove nothing was written during the wait.
    const QByteArray meanwhile = readAll(project);
    ::close(holder);
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY2(told, qPrintable(errors));
    QVERIFY2(errors.contains(project), qPrintable(errors));
    QCOMPARE(meanwhile, before);
    QCOMPARE(cli.exitCode(), 0);
    // Once released, the write happens: new --force replaces the demo with a new project.
    QVERIFY(readAll(project) != before);
}

void TestSegmoCli::writesRespectSegmosLock_data()
{
    // SHEET in the pages row is replaced by the exported CSV's path.
    QTest::addColumn<QStringList>("command"); // PROJECT stands for the project
    // True when the pid in the lock belongs to a running process.
    QTest::addColumn<bool>("liveHolder");
    const QStringList replace{"new", "PROJECT", "--force"};
    const QStringList pages{"pages", "PROJECT", "--import", "SHEET"};
    QTest::newRow("new --force, open in a live Segmo") << replace << true;
    QTest::newRow("pages --import, open in a live Segmo") << pages << true;
    QTest::newRow("new --force, the Segmo has gone") << replace << false;
    QTest::newRow("pages --import, the Segmo has gone") << pages << false;
}

// A project that a live Segmo has open (its lock beside the file) is not
// written by segmo-cli: the next save there would undo it, or it would undo
// what the window holds. A lock whose process has gone is stale.
void TestSegmoCli::writesRespectSegmosLock()
{
    QFETCH(QStringList, command);
    QFETCH(bool, liveHolder);
    const QString project = path(QStringLiteral("open.kavio"));
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.kavio"), project));
    // The copy is made writable by its owner, so only the lock can stop the write.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    // A sheet exported from the same project gives pages --import valid input.
    const Run exported = run({QStringLiteral("pages"), project, QStringLiteral("-o"),
                              path(QStringLiteral("sheet.csv"))});
    QCOMPARE(exported.exitCode, 0);
    QProcess segmo; // stands in for the Segmo that has the project open
    // A pid no running process is expected to have, for the rows whose lock is stale.
    qint64 pid = 999999999;
    if (liveHolder) {
        // sleep supplies a live pid for the lock file.
        segmo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(segmo.waitForStarted());
        pid = segmo.processId();
    }
    // The lock sits beside the project as a hidden file: a dot, the project's name, then .lock.
    const QString lock = path(QStringLiteral(".open.kavio.lock"));
    // The host is this machine, so the pid can be checked as a local process.
    writeFile(QStringLiteral(".open.kavio.lock"), QStringLiteral("user=alice\nhost=%1\npid=%2\n")
                                                      .arg(QSysInfo::machineHostName())
                                                      .arg(pid)
                                                      .toUtf8());
    const QByteArray before = readAll(project);
    command.replaceInStrings(QStringLiteral("PROJECT"), project);
    command.replaceInStrings(QStringLiteral("SHEET"), path(QStringLiteral("sheet.csv")));
    const Run result = run(command);
    segmo.kill();
    segmo.waitForFinished();
    if (!liveHolder) {
        // With a stale lock the write goes ahead.
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        return;
    }
    QCOMPARE(result.exitCode, 4);
    // The refusal names the lock file and the user and host written in it.
    QVERIFY2(result.err.contains(QStringLiteral("open in Segmo (alice on ")) &&
                 result.err.contains(lock),
             qPrintable(result.err));
    // The project is compared with its bytes read before the run.
    QCOMPARE(readAll(project), before);
}

// A report from a cron job or a service, without $XDG_RUNTIME_DIR: written,
// and nothing of Qt's on stderr.
void TestSegmoCli::reportWithoutARuntimeFolderIsQuiet()
{
    for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("html")}) {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only XDG_RUNTIME_DIR is removed from the inherited environment.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        cli.setProcessEnvironment(environment);
        const QString output = path(QStringLiteral("report.") + format);
        cli.start(kCli, {QStringLiteral("report"), kExamples + QStringLiteral("/demo.kavio"),
                         QStringLiteral("--format"), format, QStringLiteral("-o"), output});
        // 60 s, twice run()'s time-out, since the PDF is rendered.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // Stderr must be empty: no warning printed by Qt about the missing folder.
        QCOMPARE(QString::fromLocal8Bit(cli.readAllStandardError()), QString());
        // The report was still written.
        QVERIFY(QFileInfo(output).size() > 0);
    }
}

// A user may write a project in a folder where they cannot create files.
// Saving overwrites it in place: owner and mode stay.
void TestSegmoCli::saveInAFolderWeCannotWrite()
{
    // Changing owners and running a step as another user need root, and runuser to do it.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        QSKIP("needs root and runuser to run a step as nobody");
    // The build folder may lie under a home directory that nobody cannot enter, and the test then
    // cannot run.
    if (QProcess::execute(QStringLiteral("runuser"),
                          {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                           QStringLiteral("test"), QStringLiteral("-x"), kCli}) != 0)
        QSKIP("nobody cannot reach segmo-cli in this build folder");
    // A folder under /tmp, so its permissions can be set without touching the build folder.
    QTemporaryDir shared(QStringLiteral("/tmp/segmo-readonly-XXXXXX"));
    QVERIFY(shared.isValid());
    // Mode 0755: only the owner (root) may create files in it, so the import cannot write a new
    // file beside the project.
    QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                             QFile::ExeGroup);
    const QString project = shared.filePath(QStringLiteral("p.kavio"));
    const QString json = shared.filePath(QStringLiteral("p.json"));
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.kavio"), project));
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.json"), json));
    // Mode 0646: others may write the files but not the folder.
    for (const QString& file : {project, json})
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                        QFile::ReadGroup | QFile::WriteOther);
    // The project is owned by uid and gid 65534; the final check shows the owner was kept.
    QVERIFY(::chown(QFile::encodeName(project).constData(), 65534, 65534) == 0);
    // Re-serialised through QJsonDocument so the spacing matches the text the next replace looks
    // for.
    QByteArray demo = QJsonDocument::fromJson([&] {
                          QFile f(json);
                          f.open(QIODevice::ReadOnly);
                          return f.readAll();
                      }())
                          .toJson();
    // The password changes, so a successful write can be seen afterwards.
    demo.replace("\"password\": 2468", "\"password\": 1357");
    writeFile(QStringLiteral("changed.json"), demo);
    QFile::remove(json);
    QVERIFY(QFile::copy(path(QStringLiteral("changed.json")), json));
    // The import file is left read-only; only the project is written.
    QFile::setPermissions(json, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);

    QProcess process;
    // The import runs as nobody, with --force because the project already exists.
    process.start(QStringLiteral("runuser"),
                  {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), kCli,
                   QStringLiteral("import"), QStringLiteral("--force"), json, project});
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // The edit reached the project.
    QCOMPARE(info(project).value(QStringLiteral("password")).toInt(), 1357);
    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(project).constData(), &st), 0);
    // Owner 65534 and mode 0646 are unchanged: the file was overwritten in place, not replaced
    // with a new file owned by the writer.
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(int(st.st_mode & 0777), 0646);
}

void TestSegmoCli::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target");
    // DEMO_JSON, DEMO and TARGET are placeholders replaced in the test.
    QTest::newRow("import --force")
        << QStringList{"import", "--force", "DEMO_JSON", "TARGET"} << "p.kavio";
    QTest::newRow("new --force") << QStringList{"new", "--force", "--pages", "100", "TARGET"}
                                 << "p.kavio";
    QTest::newRow("compile -o") << QStringList{"compile", "DEMO", "-o", "TARGET"} << "image.hex";
}

void TestSegmoCli::fullDiskKeepsTheOldFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    const QString disk = path(QStringLiteral("disk"));
    // A small file system is mounted in the test folder, so it can be filled.
    MOUNT_TINY_FILE_SYSTEM(tiny, disk);
    const QString file = disk + QLatin1Char('/') + target;
    // 2700 bytes of 'o', so any truncation or partial write shows in the comparison.
    const QByteArray old(2700, 'o');
    writeAll(file, old);
    // Fills the remaining space before the command runs.
    tiny.fill();
    arguments.replaceInStrings(QStringLiteral("DEMO_JSON"),
                               kExamples + QStringLiteral("/demo.json"));
    // DEMO_JSON is replaced first; the shorter DEMO would otherwise match inside it.
    arguments.replaceInStrings(QStringLiteral("DEMO"), kExamples + QStringLiteral("/demo.kavio"));
    arguments.replaceInStrings(QStringLiteral("TARGET"), file);
    const Run result = run(arguments);
    // Read before unmounting, since the file is gone once the file system is.
    const QByteArray now = readAll(file);
    tiny.unmount();
    QCOMPARE(result.exitCode, 4);
    // A failed write leaves the old file byte for byte.
    QCOMPARE(now, old);
}

void TestSegmoCli::newRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Every refusal of new is exit code 1.
    QTest::newRow("no project") << QStringList{} << "takes 1 argument";
    QTest::newRow("unknown model") << QStringList{"p", "--model", "NOPE"} << "unknown panel model";
    QTest::newRow("unknown vendor") << QStringList{"p", "--vendor", "99"} << "no PLC vendor 99";
    QTest::newRow("unknown PLC") << QStringList{"p", "--plc", "99"} << "no PLC model";
    QTest::newRow("0 pages") << QStringList{"p", "--pages", "0"} << "--pages";
    QTest::newRow("101 pages") << QStringList{"p", "--pages", "101"} << "--pages";
    QTest::newRow("pages not a number") << QStringList{"p", "--pages", "x"} << "needs a number";
    QTest::newRow("unknown option") << QStringList{"p", "--colour"} << "Unknown option";
    // existing.kavio is written by newRefuses, so a name that exists needs --force.
    QTest::newRow("existing file") << QStringList{"existing"} << "--force";
    // An empty name and a folder's path name no file, and must not create a bare ".kavio".
    QTest::newRow("an empty name") << QStringList{""} << "names no project file";
    QTest::newRow("a folder's path") << QStringList{"sub/"} << "names no project file";
}

void TestSegmoCli::newRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The file to keep is written before each row, and compared at the end.
    writeFile(QStringLiteral("existing.kavio"), "keep me");
    const Run result = run(QStringList{QStringLiteral("new")} + arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // No row may leave a project behind under any of the names it could have used.
    QVERIFY(!QFile::exists(path(QStringLiteral("p.kavio"))));
    QVERIFY(!QFile::exists(path(QStringLiteral(".kavio"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("sub/.kavio"))));
    QFile kept(path(QStringLiteral("existing.kavio")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
}

void TestSegmoCli::compile()
{
    QCOMPARE(run({QStringLiteral("new"), QStringLiteral("p")}).exitCode, 0);
    const Run result = run({QStringLiteral("compile"), QStringLiteral("p.kavio")});
    QCOMPARE(result.exitCode, 0);
    // Without -o the image goes to ledprj.hex in the working folder.
    QFile image(path(QStringLiteral("ledprj.hex")));
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    // A one-page project is 242 bytes, the first being 0x08.
    QCOMPARE(bytes.size(), 242);
    QCOMPARE(quint8(bytes.at(0)), quint8(0x08));
    // The image size is reported on stderr.
    QVERIFY(result.err.contains(QLatin1String("242 bytes")));
    // A new project's registers have one use each.
    QVERIFY2(!result.err.contains(QLatin1String("warning")), qPrintable(result.err));

    QCOMPARE(run({QStringLiteral("compile"), QStringLiteral("p.kavio"), QStringLiteral("-o"),
                  QStringLiteral("other.hex")})
                 .exitCode,
             0);
    QVERIFY(QFile::exists(path(QStringLiteral("other.hex"))));

    // The demo keeps the old buzzer bit, the T10 lamp's: compiled, with a warning.
    const Run demo = run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
                          QStringLiteral("-o"), QStringLiteral("demo.hex")});
    QCOMPARE(demo.exitCode, 0);
    // The warning names the register and both uses of its bit.
    QVERIFY2(demo.err.contains(QLatin1String("warning: register M30: one bit with several uses: "
                                             "T10 lamp bit, buzzer bit")),
             qPrintable(demo.err));
}

void TestSegmoCli::compileRefuses_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Argument errors give 1, unreadable input 2, and capacity or content errors 3.
    QTest::newRow("no project") << QByteArray() << QStringList{} << 1 << "takes 1 argument";
    // The load failure is reported by its numeric result.
    QTest::newRow("missing file") << QByteArray() << QStringList{"missing.kavio"} << 2
                                  << "load result 1";
    QTest::newRow("not a project")
        << QByteArray("garbage") << QStringList{"input.kavio"} << 2 << "load result 2";
    // A boot text of 3800 characters takes the image past its 4000-byte capacity.
    const QByteArray tooLarge = handMadeProject([](CLedProject& p) {
        p.options().setBootTextEnabled(true);
        p.options().setBootText(QString(3800, QLatin1Char('B')));
    });
    QTest::newRow("too large") << tooLarge << QStringList{"input.kavio"} << 3
                               << "maximum capacity: 4000 bytes";
    // 256 rows stored past the import check must still be refused by compile.
    QTest::newRow("a row count over its byte")
        << handMadeProject([](CLedProject& p) { p.options().setDynTextRows(256); })
        << QStringList{"input.kavio"} << 3 << "dynTextRows is 256";
    QTest::newRow("a NUL in the boot text") << handMadeProject([](CLedProject& p) {
        p.options().setBootTextEnabled(true);
        p.options().setBootText(QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    }) << QStringList{"input.kavio"} << 3 << "boot text holds a NUL";
    // A second -o is refused before the project x is opened.
    QTest::newRow("two outputs") << QByteArray() << QStringList{"x", "-o", "a", "-o", "b"} << 1
                                 << "one output file";
    QTest::newRow("a panel model Model.ini does not list")
        << handMadeProject([](CLedProject& p) { p.modelName = QStringLiteral("NO-SUCH-PANEL"); })
        << QStringList{"input.kavio"} << 2 << "\"NO-SUCH-PANEL\" is not in";
}

void TestSegmoCli::compileRefuses()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Input starting with '{' is JSON and is imported first; other non-empty input is written as a
    // project file as it is.
    if (file.startsWith('{')) {
        writeFile(QStringLiteral("input.json"), file);
        QCOMPARE(run({QStringLiteral("import"), QStringLiteral("input.json"),
                      QStringLiteral("input.kavio")})
                     .exitCode,
                 0);
    } else if (!file.isEmpty()) {
        writeFile(QStringLiteral("input.kavio"), file);
    }
    const Run result = run(QStringList{QStringLiteral("compile")} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // A failed compile leaves no ledprj.hex behind.
    QVERIFY(!QFile::exists(path(QStringLiteral("ledprj.hex")))); // nothing written on failure
}

void TestSegmoCli::importInfoRoundTrip()
{
    QCOMPARE(run({QStringLiteral("import"), kExamples + QStringLiteral("/demo.json"),
                  QStringLiteral("a")})
                 .exitCode,
             0);
    QJsonObject first = info(path(QStringLiteral("a.kavio")));
    writeFile(QStringLiteral("a.json"), QJsonDocument(first).toJson());
    QCOMPARE(
        run({QStringLiteral("import"), QStringLiteral("a.json"), QStringLiteral("b")}).exitCode, 0);
    QJsonObject second = info(path(QStringLiteral("b.kavio")));
    // filePath names the newly written file, not the one imported.
    QCOMPARE(second.value(QStringLiteral("filePath")).toString(), path(QStringLiteral("b.kavio")));
    first.remove(QStringLiteral("filePath"));
    second.remove(QStringLiteral("filePath"));
    QCOMPARE(second, first);
    // Key F4 of the demo leads to page 4.
    QCOMPARE(first.value(QStringLiteral("fKeyPage")).toArray().at(4).toInt(), 4);
    // Option 17 keeps its exact text through the round trip.
    QCOMPARE(first.value(QStringLiteral("panelOptions")).toArray().at(17).toString(),
             QStringLiteral("-1|0|1|2|4|-1|-1|-1|-1|-1|-1|"));
}

void TestSegmoCli::importRefuses_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // The rules themselves are TestProjectImport's table; these rows show
    // the exit code and that no file is left.
    QTest::newRow("not JSON") << QByteArray("{pages") << "bad.json is not JSON: ";
    QTest::newRow("unknown key") << QByteArray(R"({"passwrod": 1234})")
                                 << "\"passwrod\" is not a key";
    QTest::newRow("unknown panel model")
        << QByteArray(R"({"modelName": "NOPE"})") << "Model.ini lists";
}

// What the editors store passes: lower-case letters are stored upper-cased,
// the reading rules' empty numbers and speeds of 0 load.
void TestSegmoCli::importTakesWhatTheEditorsWrite()
{
    writeFile(QStringLiteral("ok.json"), "{" +
                                             panelOptionsJson({{1, "he-1 0"},
                                                               {2, ""},
                                                               {5, "2"},
                                                               {6, "0|65535|"},
                                                               {7, "ab|  8|"},
                                                               {9, "0"},
                                                               {13, "255"},
                                                               {14, "12345678901234567890ABCD"}}) +
                                             "}");
    const Run result =
        run({QStringLiteral("import"), QStringLiteral("ok.json"), QStringLiteral("ok.kavio")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QJsonArray options =
        info(path(QStringLiteral("ok.kavio"))).value(QStringLiteral("panelOptions")).toArray();
    // Lower-case letters are stored upper-cased.
    QCOMPARE(options.at(1).toString(), QStringLiteral("HE-1 0"));
    // The spaces inside a row text are kept.
    QCOMPARE(options.at(7).toString(), QStringLiteral("AB|  8|"));
}

// A link that names some fields takes the others from the chosen PLC, as
// new --vendor 1 --plc 0 makes them, not from the first PLC.
void TestSegmoCli::partialLinkTakesTheChosenPlcDefaults()
{
    QCOMPARE(run({QStringLiteral("new"), QStringLiteral("s7"), QStringLiteral("--vendor"),
                  QStringLiteral("1"), QStringLiteral("--plc"), QStringLiteral("0")})
                 .exitCode,
             0);
    QJsonObject expected =
        info(path(QStringLiteral("s7.kavio"))).value(QStringLiteral("link")).toObject();
    // The only field the partial link names.
    expected.insert(QStringLiteral("station"), 3);
    // Vendor 1 and PLC 0 as in the new command above, and only the station in the link.
    writeFile(QStringLiteral("partial.json"),
              R"({"plcVendorIndex": 1, "plcModelIndex": 0, "link": {"station": 3}})");
    QCOMPARE(
        run({QStringLiteral("import"), QStringLiteral("partial.json"), QStringLiteral("partial")})
            .exitCode,
        0);
    // Every other link field equals the chosen PLC's defaults that new wrote.
    QCOMPARE(info(path(QStringLiteral("partial.kavio"))).value(QStringLiteral("link")).toObject(),
             expected);
}

void TestSegmoCli::importRefuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    writeFile(QStringLiteral("bad.json"), json);
    // Import refusals give 1.
    const Run result =
        run({QStringLiteral("import"), QStringLiteral("bad.json"), QStringLiteral("bad.kavio")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // A refused import leaves no project file.
    QVERIFY(!QFile::exists(path(QStringLiteral("bad.kavio"))));
}

// Export, an edit in the file, import: the project takes the edit and
// writes the edited file back exactly.
void TestSegmoCli::pagesThroughASpreadsheetFile()
{
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.kavio"), path("demo.kavio")));
    const Run exported = run({QStringLiteral("pages"), QStringLiteral("demo.kavio")});
    QCOMPARE(exported.exitCode, 0);
    // The export begins with its header row.
    QVERIFY(exported.out.startsWith("index,label,description,register,"));
    QByteArray edited = exported.out;
    // The page register D100 is changed to D200 in the sheet.
    edited.replace(",D100,", ",D200,");
    writeFile(QStringLiteral("pages.csv"), edited);
    const Run imported = run({QStringLiteral("pages"), QStringLiteral("demo.kavio"),
                              QStringLiteral("--import"), QStringLiteral("pages.csv")});
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
    // The import reports the number of pages and the project's name.
    QVERIFY2(imported.err.contains(QStringLiteral("imported 5 page(s) into demo.kavio")),
             qPrintable(imported.err));
    QCOMPARE(run({QStringLiteral("pages"), QStringLiteral("demo.kavio"), QStringLiteral("-o"),
                  QStringLiteral("again.csv")})
                 .exitCode,
             0);
    QFile again(path(QStringLiteral("again.csv")));
    QVERIFY(again.open(QIODevice::ReadOnly));
    // Exporting again reproduces the edited sheet exactly, so nothing else moved.
    QCOMPARE(again.readAll(), edited);
}

void TestSegmoCli::pagesRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // An empty sheet writes no sheet.csv.
    QTest::addColumn<QByteArray>("sheet"); // written to sheet.csv
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");
    const QStringList import{"pages", "demo.kavio", "--import", "sheet.csv"};
    QTest::newRow("a faulty file names every fault")
        << import << QByteArray("register;digits\r\nD1;7\r\nQ2;0\r\n") << 1
        << QStringList{"sheet.csv: line 2, column B (digits): 7 is not from 1 to 6",
                       "sheet.csv: line 3, column A (register): \"Q2\"",
                       "sheet.csv: line 3, column B (digits): 0 is not from 1 to 6",
                       "demo.kavio is unchanged"};
    QTest::newRow("both ways at once")
        << QStringList{"pages", "demo.kavio", "-o", "x.csv", "--import", "sheet.csv"}
        << QByteArray("register\r\nD1\r\n") << 1 << QStringList{"give one"};
    // "-" names standard input, which cannot be imported into.
    QTest::newRow("into standard input")
        << QStringList{"pages", "-", "--import", "sheet.csv"} << QByteArray("register\r\nD1\r\n")
        << 1 << QStringList{"not of standard input"};
    QTest::newRow("no such sheet") << QStringList{"pages", "demo.kavio", "--import", "missing.csv"}
                                   << QByteArray() << 1 << QStringList{"missing.csv"};
    QTest::newRow("no such project")
        << QStringList{"pages", "missing.kavio", "--import", "sheet.csv"}
        << QByteArray("register\r\nD1\r\n") << 2 << QStringList{"cannot open project"};
    // Writing the export over the project is refused with 4.
    QTest::newRow("written over the project")
        << QStringList{"pages", "demo.kavio", "-o", "demo.kavio"} << QByteArray() << 4
        << QStringList{"is the project itself"};
}

void TestSegmoCli::pagesRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sheet);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    // Every row works on a copy of the demo, compared with the shipped file at the end.
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/demo.kavio"), path("demo.kavio")));
    if (!sheet.isEmpty())
        writeFile(QStringLiteral("sheet.csv"), sheet);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    for (const QString& message : messages)
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QFile project(path(QStringLiteral("demo.kavio")));
    QFile demo(kExamples + QStringLiteral("/demo.kavio"));
    QVERIFY(project.open(QIODevice::ReadOnly) && demo.open(QIODevice::ReadOnly));
    // Whatever the row, the project matches the shipped demo byte for byte.
    QCOMPARE(project.readAll(), demo.readAll());
}

void TestSegmoCli::catalog()
{
    const Run result = run({QStringLiteral("catalog")});
    QCOMPARE(result.exitCode, 0);
    const QJsonArray vendors =
        QJsonDocument::fromJson(result.out).object().value(QStringLiteral("vendors")).toArray();
    // At least five vendors are listed.
    QVERIFY(vendors.size() >= 5);
    const QJsonObject model =
        vendors.at(0).toObject().value(QStringLiteral("models")).toArray().at(0).toObject();
    // The first model of the first vendor has link default baudIndex 3.
    QCOMPARE(model.value(QStringLiteral("linkDefaults"))
                 .toObject()
                 .value(QStringLiteral("baudIndex"))
                 .toInt(),
             3);
    const QJsonObject type = model.value(QStringLiteral("bitTypes")).toArray().at(0).toObject();
    QCOMPARE(type.value(QStringLiteral("name")).toString(), QStringLiteral("X"));
    // Each type entry has 20 fields.
    QCOMPARE(type.size(), 20);
    QCOMPARE(type.value(QStringLiteral("addrTypeName")).toString(), QStringLiteral("AT_BIT"));
    QCOMPARE(type.value(QStringLiteral("addrType")).toInt(), 1);

    // A library that cannot be read gives 2.
    const Run missing = run({QStringLiteral("catalog"), QStringLiteral("missing.dll")});
    QCOMPARE(missing.exitCode, 2);
    // Nothing is written to stdout when the catalogue fails.
    QVERIFY(missing.out.isEmpty());
}

void TestSegmoCli::demoProjectMatchesItsSource()
{
    QJsonObject shipped = info(kExamples + QStringLiteral("/demo.kavio"));
    QCOMPARE(run({QStringLiteral("import"), kExamples + QStringLiteral("/demo.json"),
                  QStringLiteral("demo")})
                 .exitCode,
             0);
    QJsonObject rebuilt = info(path(QStringLiteral("demo.kavio")));
    shipped.remove(QStringLiteral("filePath"));
    rebuilt.remove(QStringLiteral("filePath"));
    // The shipped demo is the project that importing demo.json rebuilds.
    QCOMPARE(rebuilt, shipped);
    QCOMPARE(run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio")}).exitCode,
             0);
}

void TestSegmoCli::downloadToTheEmulator()
{
    const QString ports = path(QStringLiteral("ports"));
    const auto restore = emulatedPanelsEnvironment(ports);
    // The emulator serves the port COM9 in the port folder.
    EmulatorProcess emulator(ports, m_dir->path());
    QVERIFY(emulator.start({}));
    // The firmware folder does not exist, so only the image is sent.
    const Run result = run({QStringLiteral("download"), kExamples + QStringLiteral("/demo.kavio"),
                            QStringLiteral("--port"), QStringLiteral("COM9"),
                            QStringLiteral("--firm-dir"), path(QStringLiteral("no-firmware"))});
    QCOMPARE(result.exitCode, 0);
    // The whole image of 398 bytes was sent.
    QVERIFY(result.err.contains(QLatin1String("progress 398/398 bytes")));
    // The long silent wait for the panel's save is announced once the image is out.
    const int saving = result.err.indexOf(
        QLatin1String("waiting for the panel to save; this can take minutes; Ctrl+C cancels"));
    // The save message follows the last progress line.
    QVERIFY2(saving > result.err.indexOf(QLatin1String("progress 398/398 bytes")),
             qPrintable(result.err));
    // Each log line starts with a time stamp like [12:34:56.789].
    QVERIFY(result.err.contains(
        QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] "),
                           QRegularExpression::MultilineOption)));
    QCOMPARE(run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
                  QStringLiteral("-o"), QStringLiteral("expected.hex")})
                 .exitCode,
             0);
    QFile expected(path(QStringLiteral("expected.hex")));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // The image the emulated panel saved is the one compile writes.
    QCOMPARE(emulator.savedImage(), expected.readAll());
}

// --force flashes the firmware of the panel's own version; stderr carries
// the job's time-stamped log and nothing else (no debug lines).
void TestSegmoCli::downloadWithForcedFirmware_data()
{
    QTest::addColumn<QByteArray>("head"); // flag, model and version of the file
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("flashed");
    QTest::addColumn<QString>("logged");
    QTest::newRow("--force, the panel's version")
        << QByteArray::fromHex("5a4b2a950100") << "--force" << true << "forced by --force";
    QTest::newRow("--force, another panel's flag")
        << QByteArray::fromHex("11112a950101") << "--force" << false
        << "The firmware file is for another panel (flag:1111 model:10901)";
    QTest::newRow("--force, another model")
        << QByteArray::fromHex("5a4b30390101") << "--force" << false << "model:12345";
    QTest::newRow("--force-other-model, another panel's flag")
        << QByteArray::fromHex("11112a950101") << "--force-other-model" << true
        << "forced by --force-other-model";
}

// --force overrides the version comparison only; another panel's firmware
// needs its own option.
void TestSegmoCli::downloadWithForcedFirmware()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, option);
    QFETCH(bool, flashed);
    QFETCH(QString, logged);
    const QString ports = path(QStringLiteral("ports"));
    const auto restore = emulatedPanelsEnvironment(ports);
    QVERIFY(QDir().mkpath(path(QStringLiteral("Firm"))));
    // 6 bytes of head and 94 of filler make a 100-byte file.
    const QByteArray firmware = head + QByteArray(94, 'f');
    // The firmware file is named after the model the emulated panel reports.
    writeFile(QStringLiteral("Firm/10901.xbin"), firmware);
    EmulatorProcess emulator(ports, m_dir->path());
    QVERIFY(emulator.start({}));
    const Run result = run({QStringLiteral("download"), kExamples + QStringLiteral("/demo.kavio"),
                            QStringLiteral("--port"), QStringLiteral("COM9"), option,
                            QStringLiteral("--firm-dir"), path(QStringLiteral("Firm"))});
    // Whether or not the firmware was flashed, the download itself succeeds.
    QCOMPARE(result.exitCode, 0);
    // A refused firmware sends nothing, so the emulator has received none.
    QCOMPARE(emulator.receivedFirmware(), flashed ? firmware : QByteArray());
    QVERIFY2(result.err.contains(logged), qPrintable(result.err));
    // No debug lines reach stderr.
    QVERIFY(!result.err.contains(QStringLiteral("CTRL")));
    // The demo's register conflict is in the log too.
    QVERIFY(result.err.contains(QStringLiteral("] warning: register M30: one bit")));
    const QRegularExpression logLine(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] "));
    // Every non-empty line must carry the time stamp.
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines)
        QVERIFY2(logLine.match(line).hasMatch(), qPrintable(line));
}

// Three panels and a port without one, served at once from a compiled image:
// a line per port, the image on each good panel, the worst code as exit code.
void TestSegmoCli::downloadToSeveralPanelsAtOnce()
{
    const QString ports = path(QStringLiteral("ports"));
    const auto restore = emulatedPanelsEnvironment(ports);
    QCOMPARE(run({QStringLiteral("compile"), kExamples + QStringLiteral("/demo.kavio"),
                  QStringLiteral("-o"), QStringLiteral("demo.hex")})
                 .exitCode,
             0);
    // Each emulator has its own folder, and its own port number from the loop.
    std::vector<std::unique_ptr<EmulatorProcess>> panels;
    for (int com : {11, 12, 13}) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("panel%1").arg(com)));
        panels.push_back(std::make_unique<EmulatorProcess>(
            ports, path(QStringLiteral("panel%1").arg(com)), com));
        // The first panel is slow, so that it ends last; the third hangs up
        // after the first block.
        const QStringList faults = com == 11   ? QStringList{"--delay", "20"}
                                   : com == 13 ? QStringList{"--hangup-after", "1"}
                                               : QStringList{};
        QVERIFY(panels.back()->start(faults));
    }
    // COM14 has no emulator behind it.
    const Run result =
        run({QStringLiteral("download"), QStringLiteral("demo.hex"), QStringLiteral("--port"),
             QStringLiteral("COM11"), QStringLiteral("--port"), QStringLiteral("COM12"),
             QStringLiteral("--port"), QStringLiteral("COM13"), QStringLiteral("--port"),
             QStringLiteral("COM14"), QStringLiteral("--firm-dir"), path(QStringLiteral("none"))});
    // The hung-up panel ends with no response, or with the port it closed.
    QMap<QString, int> codes;
    // Each stdout line reads "COMn: code ..."; the code may be negative.
    const QRegularExpression line(QStringLiteral("^(COM\\d+): (-?\\d+) "));
    for (const QString& text :
         QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        codes.insert(match.captured(1), match.captured(2).toInt());
    }
    // QMap sorts its keys, so this checks that all four ports are reported once each.
    QCOMPARE(codes.keys(), (QStringList{"COM11", "COM12", "COM13", "COM14"}));
    QCOMPARE(codes.value("COM11"), 0);
    QCOMPARE(codes.value("COM12"), 0);
    QVERIFY(codes.value("COM13") != 0);
    // A port that cannot be opened gives 1, like the "no panel" row.
    QCOMPARE(codes.value("COM14"), 1);
    // The worst code is COM13's or, if lower, the 1 of COM14.
    QCOMPARE(result.exitCode, qMax(codes.value("COM13"), 1)); // the worst
    QFile image(path(QStringLiteral("demo.hex")));
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    QCOMPARE(panels.at(0)->savedImage(), bytes);
    QCOMPARE(panels.at(1)->savedImage(), bytes);
    // The panel that hung up has saved nothing.
    QVERIFY(panels.at(2)->savedImage().isEmpty());
}

// A new project names COM1 whatever ports the machine has: the tool does not
// probe the ports (the window's File New asks for the user's port).
void TestSegmoCli::newProjectPortIsTheSameEverywhere()
{
    // The folder it runs in has settings that name COM7, a port that exists.
    QSettings(path(QStringLiteral("Segmo.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("MainWindow/port"), QStringLiteral("COM7"));
    const QString ports = path(QStringLiteral("ports"));
    // COM7 in the port folder is a link to /dev/null, so the port exists.
    QVERIFY(QDir().mkpath(ports));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), ports + QStringLiteral("/COM7")));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    // Unset when the test ends, even after a failed check.
    auto restore = qScopeGuard([] { qunsetenv("ZTSERIAL_PORT_DIR"); });
    QVERIFY(!newProject(QStringLiteral("here")).isEmpty());
    // The new project still names COM1.
    QCOMPARE(info(path(QStringLiteral("here.kavio"))).value(QStringLiteral("portName")).toString(),
             QStringLiteral("COM1"));
}

void TestSegmoCli::downloadPortArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no port") << QStringList{} << "--port needs a port name";
    // One bad name among good ones refuses the whole run.
    QTest::newRow("a bad port among good ones")
        << QStringList{"--port", "COM3", "--port", "tty3"} << "not \"tty3\"";
    QTest::newRow("no cable plugged in")
        << QStringList{"--all-cables"} << "no download cable is plugged in";
}

void TestSegmoCli::downloadPortArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // A folder that does not exist, so no cable can be found.
    qputenv("ZTSERIAL_SYSFS_ROOT", path(QStringLiteral("no-sysfs")).toUtf8());
    auto restore = qScopeGuard([] { qunsetenv("ZTSERIAL_SYSFS_ROOT"); });
    const Run result =
        run(QStringList{QStringLiteral("download"), kExamples + QStringLiteral("/demo.kavio")} +
            arguments);
    // Every port-argument fault gives 10.
    QCOMPARE(result.exitCode, 10);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestSegmoCli::downloadEndsOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QStringList>("emulatorOptions");
    QTest::addColumn<bool>("firmwareUpdate");
    // The emulator's log line that triggers the signal.
    QTest::addColumn<QString>("sendAt"); // the emulator's log line
    // The job's pauses in percent: short where the signal meets a panel
    // exchange, whole where it must land in a pause.
    QTest::addColumn<QByteArray>("pausePercent");
    QTest::newRow("SIGINT in the block transfer")
        << int(SIGINT) << QStringList{"--delay", "30"} << false << "PRB" << QByteArray("5");
    QTest::newRow("SIGTERM while the panel saves")
        << int(SIGTERM) << QStringList{"--silent-save"} << false << "SAV" << QByteArray("5");
    QTest::newRow("SIGINT in the pause after update mode")
        << int(SIGINT) << QStringList() << true << "UPD" << QByteArray("100");
    QTest::newRow("SIGHUP in the block transfer")
        << int(SIGHUP) << QStringList{"--delay", "30"} << false << "PRB" << QByteArray("5");
}

// Ctrl+C, a stop request or a closed terminal cancels the download: the port
// is released (no lock file, no exclusive mode), and segmo-cli ends with 7 at
// once instead of waiting out a pause or the panel's long time-outs.
void TestSegmoCli::downloadEndsOnSignal()
{
    QFETCH(int, signalNumber);
    QFETCH(QStringList, emulatorOptions);
    QFETCH(bool, firmwareUpdate);
    QFETCH(QString, sendAt);
    QFETCH(QByteArray, pausePercent);
    const QString ports = path(QStringLiteral("ports"));
    const QString firmware = path(QStringLiteral("Firm"));
    // The firmware folder always exists; it holds a file only in the update row.
    QVERIFY(QDir().mkpath(firmware));
    if (firmwareUpdate) // the emulated panel's flag and model, a newer version
        writeFile(QStringLiteral("Firm/10901.xbin"),
                  QByteArray::fromHex("5a4b2a950101") + QByteArray(94, 'f'));
    EmulatorProcess emulator(ports, m_dir->path());
    QVERIFY(emulator.start(emulatorOptions));
    QProcess cli;
    // The environment is built here because the pause varies by row and a lock folder is added.
    QStringList environment = QProcess::systemEnvironment();
    const QString locks = path(QStringLiteral("locks"));
    QVERIFY(QDir().mkpath(locks));
    // Locks go to a private folder, so the test can check none is left.
    environment << QStringLiteral("ZTSERIAL_PORT_DIR=") + ports
                << QStringLiteral("ZTSERIAL_LOCK_DIR=") + locks
                << QStringLiteral("SEGMO_PAUSE_PERCENT=") + QString::fromLatin1(pausePercent);
    cli.setEnvironment(environment);
    cli.start(kCli, {QStringLiteral("download"), kExamples + QStringLiteral("/demo.kavio"),
                     QStringLiteral("--port"), QStringLiteral("COM9"), QStringLiteral("--firm-dir"),
                     firmware});
    QVERIFY(cli.waitForStarted());
    // Waits up to 60 s for the emulator to log the step.
    const bool reached =
        QTest::qWaitFor([&] { return !emulator.logLinesStartingWith(sendAt).isEmpty(); }, 60000);
    // Only a running segmo-cli is signalled: the id of one that has ended is
    // 0, and kill(0, ...) would signal this test's whole process group.
    const qint64 pid = cli.processId();
    if (cli.state() == QProcess::Running && pid > 0)
        ::kill(pid_t(pid), signalNumber);
    // A job that ignored the signal would wait out minutes of time-outs.
    const bool ended = cli.waitForFinished(30000);
    // A CLI that did not end is killed, so it does not outlive the test.
    if (!ended)
        cli.kill();
    // The checks come after the cleanup, so a failure leaves no process behind.
    QVERIFY(reached);
    QVERIFY(ended);
    // A normal exit with 7: the signal was handled, not fatal.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 7);
    const QString errors = QString::fromLocal8Bit(cli.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("download failed (0x8007)")), qPrintable(errors));
    // The panel saved nothing.
    QVERIFY(emulator.savedImage().isEmpty());
    // The port's lock file was removed.
    QCOMPARE(QDir(locks).entryList(QDir::Files), QStringList());
    // Non-blocking, so the open does not wait for the line.
    const int port = ::open(QFile::encodeName(ports + QStringLiteral("/COM9")).constData(),
                            O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(port >= 0);
    // Preset to 1, so a successful call that reports 0 proves exclusive mode was released.
    int exclusive = 1;
    QCOMPARE(::ioctl(port, TIOCGEXCL, &exclusive), 0);
    ::close(port);
    QCOMPARE(exclusive, 0);
}

void TestSegmoCli::downloadRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString demo = kExamples + QStringLiteral("/demo.kavio");
    // Bad port names give 10, an unreadable project 11.
    QTest::newRow("no port") << QStringList{demo} << 10 << "--port";
    QTest::newRow("bad port name") << QStringList{demo, "--port", "ttyS0"} << 10 << "--port";
    QTest::newRow("a port name with a newline")
        << QStringList{demo, "--port", "COM5\n"} << 10 << "--port";
    QTest::newRow("COM0") << QStringList{demo, "--port", "COM0"} << 10 << "--port";
    QTest::newRow("a port past any number")
        << QStringList{demo, "--port", "COM99999999999"} << 10 << "--port";
    QTest::newRow("missing project")
        << QStringList{"missing.kavio", "--port", "COM9"} << 11 << "load result 1";
    // No emulator runs, so COM9 cannot be opened and the download ends with 1.
    QTest::newRow("no panel") << QStringList{demo, "--port", "COM9"} << 1
                              << "Cannot open serial port COM9";
    // Images made in-process (compile refuses the larger): the panel holds
    // fewer than 4000 bytes.
    QTest::newRow("an image of 3999 bytes goes on to the port")
        << QStringList{"IMAGE3999", "--port", "COM9"} << 1 << "Cannot open serial port COM9";
    // 4000 bytes is refused with 12 before any port is opened.
    QTest::newRow("an image of 4000 bytes")
        << QStringList{"IMAGE4000", "--port", "COM9"} << 12 << "the image has 4000 bytes";
}

void TestSegmoCli::downloadRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // An image is built only when the row names it.
    for (const int size : {3999, 4000}) {
        const QString name = QStringLiteral("IMAGE%1").arg(size);
        if (!arguments.contains(name))
            continue;
        // A hundred pages are 3410 bytes; the boot text adds 2 and its length.
        CLedProject project;
        project.modelName = QStringLiteral("DX-PANEL-9A");
        for (int i = 0; i < 100; ++i)
            project.addPage();
        project.options().setBootTextEnabled(true);
        // For 3999 bytes, 3999 − 3410 − 2 = 587 characters of boot text.
        project.options().setBootText(QString(size - 3410 - 2, QLatin1Char('B')));
        const QByteArray image = project.buildImage();
        // Checks the arithmetic before the file is used.
        QCOMPARE(image.size(), size);
        writeFile(name + QStringLiteral(".hex"), image);
        // The placeholder is replaced by the path of the written image.
        arguments.replaceInStrings(name, path(name + QStringLiteral(".hex")));
    }
    // The ports folder is never created here, so no port can be opened.
    qputenv("ZTSERIAL_PORT_DIR", path(QStringLiteral("ports")).toUtf8());
    const Run result = run(QStringList{QStringLiteral("download")} + arguments);
    qunsetenv("ZTSERIAL_PORT_DIR");
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestSegmoCli::portsListsThePortFolder()
{
    const QString ports = path(QStringLiteral("ports"));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    EmulatorProcess emulator(ports, m_dir->path());
    QVERIFY(emulator.start({}));
    const Run result = run({QStringLiteral("ports")});
    qunsetenv("ZTSERIAL_PORT_DIR");
    QCOMPARE(result.exitCode, 0);
    // A line per port: name, path and state, separated by tabs.
    QVERIFY2(result.out.contains("COM9\t" + (ports + QStringLiteral("/COM9")).toUtf8() + "\tfree"),
             result.out.constData());
}

void TestSegmoCli::portsThatAreNoTerminal_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("/dev/null") << "/dev/null";
}

// A port name linked to something that opens but is no terminal: no panel
// can answer there.
void TestSegmoCli::portsThatAreNoTerminal()
{
    QFETCH(QString, target);
    const QString ports = path(QStringLiteral("ports"));
    QVERIFY(QDir().mkpath(ports));
    if (target == QLatin1String("file"))
        writeFile(QStringLiteral("file"), "not a port");
    else if (target == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path(target)).constData(), 0600), 0);
    // /dev/null is linked as it is; the others are made in the test folder.
    QVERIFY(QFile::link(target.startsWith(QLatin1Char('/')) ? target : path(target),
                        ports + QStringLiteral("/COM9")));
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    const Run result = run({QStringLiteral("ports")});
    qunsetenv("ZTSERIAL_PORT_DIR");
    // An unusable port does not make `ports` fail.
    QCOMPARE(result.exitCode, 0);
    const QString listed = QString::fromUtf8(result.out);
    QVERIFY2(listed.contains(QLatin1String("\tunavailable\t")) &&
                 listed.contains(QLatin1String("not a serial device")),
             qPrintable(listed));
}

void TestSegmoCli::portProblemsAreNamed_data()
{
    // Selects which obstacle the test sets up before the two runs.
    QTest::addColumn<QString>("holder"); // what keeps COM9 from being opened
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("reason");
    // A link to a device that does not exist, as when the adapter is unplugged.
    QTest::newRow("broken link") << "unplugged"
                                 << "unavailable"
                                 << QStringList{"-> /dev/ttyUSB-unplugged: no such device"};
    QTest::newRow("another program's lock") << "flock"
                                            << "busy" << QStringList{"in use by another program"};
    // PID and LOCK are placeholders replaced with the real pid and lock path.
    QTest::newRow("UUCP lock file")
        << "uucp"
        << "busy" << QStringList{"in use by process PID (lock file LOCK)"};
    QTest::newRow("not in the device's group")
        << "nobody"
        << "unavailable" << QStringList{"permission denied", "group dialout", "log in again"};
    // A group that may not read and write is no use to join: no group is named.
    QTest::newRow("only the owner may open it")
        << "owner only"
        << "unavailable"
        << QStringList{"permission denied", "Only its owner root", "60-segmo-cable.rules"};
}

// `ports` and `download` say why COM9 cannot be opened.
void TestSegmoCli::portProblemsAreNamed()
{
    QFETCH(QString, holder);
    QFETCH(QString, state);
    QFETCH(QStringList, reason);
    // The pseudo-terminal's slave is a terminal that stands in for the serial port.
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString ports = path(QStringLiteral("ports"));
    QVERIFY(QDir().mkpath(ports));
    QVERIFY(QFile::link(holder == QLatin1String("unplugged")
                            ? QStringLiteral("/dev/ttyUSB-unplugged")
                            : pty.slavePath(),
                        ports + QStringLiteral("/COM9")));
    // The lock folder is the test folder, where the UUCP lock file is written.
    QStringList environment = QProcess::systemEnvironment();
    environment << QStringLiteral("ZTSERIAL_PORT_DIR=") + ports
                << QStringLiteral("ZTSERIAL_LOCK_DIR=") + m_dir->path()
                << QStringLiteral("SEGMO_PAUSE_PERCENT=5");
    QStringList command;
    QProcess sleeper;
    // Held open through both runs; in the flock row it carries the lock.
    const int other = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(other >= 0);
    if (holder == QLatin1String("flock")) {
        // LOCK_NB makes the lock take effect at once, or fail.
        QCOMPARE(flock(other, LOCK_EX | LOCK_NB), 0);
    } else if (holder == QLatin1String("uucp")) {
        // A running process whose pid goes into the lock file.
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(sleeper.waitForStarted());
        const QString pid = QString::number(sleeper.processId());
        // The lock file name that UucpLock derives from the slave's path, relative to the lock
        // folder.
        const QString lockFile =
            QString::fromStdString(UucpLock::fileName(pty.slavePath().toStdString()));
        reason.replaceInStrings(QStringLiteral("PID"), pid);
        reason.replaceInStrings(QStringLiteral("LOCK"), path(lockFile));
        // The pid right-justified in 10 characters, then a newline, the usual form of a UUCP lock
        // file.
        writeFile(lockFile, pid.toUtf8().rightJustified(10) + '\n');
    } else if (holder == QLatin1String("nobody") || holder == QLatin1String("owner only")) {
        if (::geteuid() != 0 ||
            QProcess::execute(QStringLiteral("runuser"),
                              {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                               QStringLiteral("test"), QStringLiteral("-x"), kCli}) != 0)
            QSKIP("needs root, runuser and a build folder that nobody can reach");
        // Others may enter and read the test folder, so nobody can reach the port folder and the
        // lock folder.
        QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) | QFile::ExeOther |
                                                 QFile::ReadOther);
        // Both runs are prefixed with runuser, so they run as nobody.
        command << QStringLiteral("-u") << QStringLiteral("nobody") << QStringLiteral("--");
        // Owned like a serial adapter (root:dialout, 0660), or by root alone.
        const bool ownerOnly = holder == QLatin1String("owner only");
        const QByteArray slave = QFile::encodeName(pty.slavePath());
        QCOMPARE(::chown(slave.constData(), 0, ownerOnly ? 0 : 20), 0);
        QCOMPARE(::chmod(slave.constData(), ownerOnly ? 0600 : 0660), 0);
    }
    // stdout and stderr are merged, so a reason is found in either.
    const auto runCli = [&](const QStringList& arguments) {
        QProcess process;
        process.setEnvironment(environment);
        if (command.isEmpty())
            process.start(kCli, arguments);
        else
            process.start(QStringLiteral("runuser"), command + QStringList{kCli} + arguments);
        process.waitForFinished(30000);
        return std::make_pair(process.exitCode(),
                              QString::fromLocal8Bit(process.readAllStandardOutput() +
                                                     process.readAllStandardError()));
    };
    // Both commands run while the obstacle is in place.
    const auto [listed, list] = runCli({QStringLiteral("ports")});
    const auto [exitCode, downloadErrors] =
        runCli({QStringLiteral("download"), kExamples + QStringLiteral("/demo.kavio"),
                QStringLiteral("--port"), QStringLiteral("COM9")});
    ::close(other);
    sleeper.kill();
    sleeper.waitForFinished();

    QCOMPARE(listed, 0);
    // The COM9 line of the listing; value(0) gives an empty line if it is missing, and the check
    // then prints the whole list.
    const QString line = list.split(QLatin1Char('\n')).filter(QStringLiteral("COM9\t")).value(0);
    QVERIFY2(line.contains(QLatin1Char('\t') + state + QLatin1Char('\t')), qPrintable(list));
    // A port that cannot be opened gives 1.
    QCOMPARE(exitCode, 1);
    // Each reason must appear both in the listing and in the download's errors.
    for (const QString& part : reason) {
        QVERIFY2(line.contains(part), qPrintable(line));
        QVERIFY2(downloadErrors.contains(part), qPrintable(downloadErrors));
    }
    // In the owner-only row the device's group is root, and the tool must not advise joining it.
    QVERIFY2(!downloadErrors.contains(QLatin1String("usermod -aG root")),
             qPrintable(downloadErrors));
}

// A test main without a GUI application, since no widgets are needed.
QTEST_GUILESS_MAIN(TestSegmoCli)
#include "TestSegmoCli.moc"
