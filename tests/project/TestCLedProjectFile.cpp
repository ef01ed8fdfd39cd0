/*
 * Checks the binary project-file format, both through CLedProject::save and load and through
 * CLedProjectFile's toBytes and fromBytes. Expected bytes come from HandMadeProjectFile, which
 * lays a file out field by field and can report field boundaries. fillRichProject supplies a
 * project whose pages, options, registers and lists the round-trip tests compare. load() returns 0
 * when the project loads, 1 when the file cannot be opened and 2 for a refused format; a refused
 * file leaves the project closed with no pages. Every load reads the model list loaded once in
 * initTestCase.
 */
#include "HandMadeProjectFile.h"
#include "ProjectFixtures.h"
#include "TestFiles.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Lowers the file size limit for one scope, so that writes past it fail as
// on a full disk.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered, so the destructor can raise it again. SIGXFSZ is ignored
    // first because its default action ends the process; while it is ignored, a write past the
    // limit fails with EFBIG.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Restores the saved limit before the old handler, so no later write meets the lowered
        // limit under the signal's default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestCLedProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void layoutOfANewProject();
    void richProjectRoundTrip();
    void savedBytesStableAfterReload();
    void noPagesRoundTrip();
    void nullTextReadsEmpty();
    void refusedFiles_data();
    void refusedFiles();
    void everyTruncationRefused_data();
    void everyTruncationRefused();
    void cannotOpen();
    void bytesPastTheEndRefused_data();
    void bytesPastTheEndRefused();
    void retiredModelNames_data();
    void retiredModelNames();
    void modelIndexFollowsModelList_data();
    void modelIndexFollowsModelList();
    void shortOptionListIsPadded();
    void secondUseCustomRightWins();
    void flickerRoundTrip();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
    void assignmentsNormalisedOnLoad_data();
    void assignmentsNormalisedOnLoad();
    void saveIntoMissingFolderFails();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    // Loaded once and passed to every load, which uses it to set model names and indexes.
    CLedManager m_models;
};

void TestCLedProjectFile::initTestCase()
{
    // A loaded project takes its panel model position from the model list.
    QVERIFY(m_models.load(QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini")));
}

void TestCLedProjectFile::init()
{
    // Every test writes into this one temporary folder, which is removed with the fixture; a
    // folder that could not be made would fail every save.
    QVERIFY(m_dir.isValid());
}

void TestCLedProjectFile::layoutOfANewProject()
{
    CLedProject project;
    project.addPage();
    QVERIFY(project.save(path(QStringLiteral("new.kavio"))));

    HandMadeProjectFile expected;
    expected.announcedPages = 1;
    expected.writtenPages = 1;
    // Comparing hex makes a mismatch print readable bytes in the failure message.
    QCOMPARE(readAll(path(QStringLiteral("new.kavio"))).toHex(), expected.bytes().toHex());
    QCOMPARE(project.banner, CLedProjectFile::kBanner);
    QCOMPARE(project.version, QStringLiteral("V1.0.0.0"));
}

void TestCLedProjectFile::richProjectRoundTrip()
{
    CLedProject rich;
    fillRichProject(rich);
    rich.isModified = true;
    QVERIFY(rich.save(path(QStringLiteral("rich.kavio"))));
    QVERIFY(rich.isModified); // the caller clears it

    CLedProject loaded;
    QCOMPARE(loaded.load(path(QStringLiteral("rich.kavio")), m_models), 0);
    QVERIFY(loaded.isOpen);
    QCOMPARE(loaded.pages(), rich.pages());
    QCOMPARE(loaded.options().texts(), rich.options().texts());
    for (int kind = 0; kind < CLedProject::kAssignmentKinds; ++kind) {
        const auto k = CLedProject::AssignmentKind(kind);
        QCOMPARE(loaded.assignments(k).items(), rich.assignments(k).items());
    }
    QCOMPARE(loaded.link, rich.link);
    QCOMPARE(loaded.keyRegister, rich.keyRegister);
    QCOMPARE(loaded.alarmRegister, rich.alarmRegister);
    QCOMPARE(loaded.extraRegisters, rich.extraRegisters);
    QCOMPARE(loaded.spareLists, rich.spareLists);
    QCOMPARE(loaded.modelName, rich.modelName);
    QCOMPARE(loaded.portName, rich.portName);
    QCOMPARE(loaded.filePath, rich.filePath);
    // The current page, flags and numbers checked one by one are the values the file gave back;
    // buildImage() must then produce the same image for both projects.
    QCOMPARE(loaded.currentPage, 2);
    QCOMPARE(loaded.screenSaverBrightness, -3);
    QCOMPARE(loaded.useAlarm, false);
    QCOMPARE(loaded.useCustomRight, false);
    QCOMPARE(loaded.keyVoiceOff, true);
    QCOMPARE(loaded.rightDecimals, 2u);
    QCOMPARE(loaded.useBuzzer, false);
    QCOMPARE(loaded.buildImage(), rich.buildImage());
}

void TestCLedProjectFile::savedBytesStableAfterReload()
{
    CLedProject rich;
    fillRichProject(rich);
    const QString file = path(QStringLiteral("stable.kavio"));
    QVERIFY(rich.save(file));
    const QByteArray first = readAll(file);
    // Over 1000 bytes, so the comparison below covers more than the header.
    QVERIFY(first.size() > 1000);

    // Loaded and saved again, unchanged: the same bytes.
    CLedProject loaded;
    QCOMPARE(loaded.load(file, m_models), 0);
    // Saving a loaded project must write every field as before, normalised texts and recomputed
    // indexes included.
    QVERIFY(loaded.save(file));
    QCOMPARE(readAll(file).toHex(), first.toHex());
}

void TestCLedProjectFile::noPagesRoundTrip()
{
    CLedProject empty;
    QVERIFY(empty.save(path(QStringLiteral("empty.kavio"))));
    // An empty project saves exactly as a default HandMadeProjectFile, with zero pages announced
    // and written.
    QCOMPARE(readAll(path(QStringLiteral("empty.kavio"))), HandMadeProjectFile().bytes());
    CLedProject loaded;
    QCOMPARE(loaded.load(path(QStringLiteral("empty.kavio")), m_models), 0);
    QCOMPARE(loaded.pageCount(), 0);
}

void TestCLedProjectFile::nullTextReadsEmpty()
{
    HandMadeProjectFile file;
    // With the optional reset, the hand-made file writes portName as a null text, which load reads
    // as an empty string.
    file.portName.reset();
    writeAll(path(QStringLiteral("null.kavio")), file.bytes());
    CLedProject loaded;
    QCOMPARE(loaded.load(path(QStringLiteral("null.kavio")), m_models), 0);
    QCOMPARE(loaded.portName, QString());

    // Written back, the empty text is length 0, never 0xFFFFFFFF; the lamp
    // and key arrays come back in their one text form.
    QVERIFY(loaded.save(path(QStringLiteral("null.kavio"))));
    HandMadeProjectFile expected;
    expected.portName = QString();
    // Save writes options 15 to 19 as eleven "-1|" parts each, the text form of the arrays rebuilt
    // on load, so the expected file sets them likewise.
    for (int i = 15; i < 20; ++i)
        expected.panelOptions[i] = QStringLiteral("-1|").repeated(11);
    QCOMPARE(readAll(path(QStringLiteral("null.kavio"))), expected.bytes());
}

void TestCLedProjectFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Each row starts from a valid hand-made file and spoils one thing.
    HandMadeProjectFile valid;
    QTest::newRow("empty file") << QByteArray();
    HandMadeProjectFile otherBanner = valid;
    otherBanner.banner = QStringLiteral("Some other program");
    QTest::newRow("other banner") << otherBanner.bytes();
    HandMadeProjectFile otherVersion = valid;
    otherVersion.version = QStringLiteral("V1.0.0.1");
    QTest::newRow("other version") << otherVersion.bytes();

    HandMadeProjectFile tooManyPages = valid;
    tooManyPages.announcedPages = 101;
    tooManyPages.writtenPages = 101;
    QTest::newRow("101 pages") << tooManyPages.bytes();
    // Three pages are announced but only one is written, so the reader must run out of bytes
    // rather than read past the end.
    HandMadeProjectFile lyingCount = valid;
    lyingCount.announcedPages = 3;
    lyingCount.writtenPages = 1;
    QTest::newRow("announces more pages than it holds") << lyingCount.bytes();

    HandMadeProjectFile hugeList = valid;
    hugeList.panelOptions.clear();
    QByteArray bytes = hugeList.bytes();
    // The option count sits before four spare-list counts and 32 registers of 36 bytes.
    const int countOffset = bytes.size() - 4 * 4 - 32 * 36 - 4;
    // The count thus starts 4 + 16 + 1152 = 1172 bytes before the end; 0x7F in its first, highest
    // byte makes it at least 0x7F000000, far more than the file holds.
    bytes[countOffset] = char(0x7F);
    QTest::newRow("list count beyond the file") << bytes;

    // Counts within the file's size but beyond what a project holds: a
    // million option texts took seconds and hundreds of MB.
    HandMadeProjectFile manyOptions = valid;
    // Adds empty texts until there are 65 (indices 0 to 64); each is small, so the file stays
    // short and only the count is refused.
    for (int i = manyOptions.panelOptions.size(); i <= 64; ++i)
        manyOptions.panelOptions.append(QString());
    QTest::newRow("65 option texts") << manyOptions.bytes();

    QByteArray hugeText = valid.bytes();
    const int modelLength = 4 + CLedProjectFile::kBanner.size() * 2 + 4 + 16 + 8;
    // Lengths are big-endian, as the odd-length row shows, so 0x40 in the first byte turns the
    // 2-byte length of "0" into 0x40000002.
    hugeText[modelLength] = char(0x40);
    QTest::newRow("text length beyond the file") << hugeText;

    QByteArray oddText = valid.bytes();
    oddText[modelLength + 3] = char(0x01); // modelName "0" announced as 1 byte
    QTest::newRow("odd text length") << oddText;

    CLedProject lists;
    // toBytes writes these 101-entry lists, so only the reader refuses them.
    lists.link.linkList = QStringList(QStringLiteral("x"));
    for (int i = 0; i < 100; ++i)
        lists.link.linkList.append(QStringLiteral("x"));
    QTest::newRow("a link list of 101") << CLedProjectFile::toBytes(lists);
    CLedProject spare;
    for (int i = 0; i <= 100; ++i)
        spare.spareLists[3].append(QString());
    QTest::newRow("a spare list of 101") << CLedProjectFile::toBytes(spare);
}

void TestCLedProjectFile::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    writeAll(path(QStringLiteral("bad.kavio")), bytes);
    // Constructed with the path, as when opening; load must still return 2 and leave the project
    // closed and empty.
    CLedProject project(path(QStringLiteral("bad.kavio")));
    QCOMPARE(project.load(path(QStringLiteral("bad.kavio")), m_models), 2);
    QVERIFY(!project.isOpen);
    QCOMPARE(project.pageCount(), 0);
}

// A file cut anywhere is refused, read from memory as load() reads it after
// the file. Cut at every length of the header and first page, at every field
// boundary of a hand-made file (and one byte either side), and with a stride
// of 7 bytes (prime to the 4-byte fields) through the rest; the project-file
// fuzz target covers arbitrary cuts.
void TestCLedProjectFile::everyTruncationRefused_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QList<int>>("cuts");

    CLedProject rich;
    fillRichProject(rich);
    const QByteArray whole = CLedProjectFile::toBytes(rich);
    // Where the first page ends: the file of the same project with another
    // second page's description differs from here on, within the second page.
    CLedProject otherSecondPage;
    fillRichProject(otherSecondPage);
    otherSecondPage.setPageDescription(1, QStringLiteral("another text"));
    const QByteArray other = CLedProjectFile::toBytes(otherSecondPage);
    int firstPageEnd = 0;
    // Finds the first byte where the two files differ, which lies in the second page, past the
    // last byte of the first.
    while (firstPageEnd < qMin(whole.size(), other.size()) &&
           whole.at(firstPageEnd) == other.at(firstPageEnd))
        ++firstPageEnd;
    // Keeps the found offset between 200 bytes and half the file, so a wrong scan cannot quietly
    // shrink the dense run of cuts.
    QVERIFY(firstPageEnd > 200 && firstPageEnd < whole.size() / 2);
    QList<int> cuts;
    // Every length below that offset, then every 7th length, plus the whole file less one byte.
    for (int size = 0; size < firstPageEnd; ++size)
        cuts << size;
    for (int size = firstPageEnd; size < whole.size(); size += 7)
        cuts << size;
    cuts << whole.size() - 1;
    QTest::newRow("rich project: head, then every 7th length") << whole << cuts;

    HandMadeProjectFile handMade;
    handMade.announcedPages = 3;
    handMade.writtenPages = 3;
    QList<int> boundaries;
    // bytes() fills boundaries with field offsets; cuts just before, at and after each are kept
    // only within 0 to size - 1, so the whole file is never among them.
    const QByteArray handMadeBytes = handMade.bytes(&boundaries);
    QList<int> fieldCuts;
    for (int boundary : boundaries)
        for (int size : {boundary - 1, boundary, boundary + 1})
            if (size >= 0 && size < handMadeBytes.size())
                fieldCuts << size;
    // More than 300 cuts, so the boundary list cannot come back empty or sparse.
    QVERIFY(fieldCuts.size() > 300);
    QTest::newRow("hand-made file: at every field boundary") << handMadeBytes << fieldCuts;
}

void TestCLedProjectFile::everyTruncationRefused()
{
    QFETCH(QByteArray, whole);
    QFETCH(QList<int>, cuts);
    CLedProject project;
    // The whole file must load first, so each refusal below is due to the cut alone.
    QCOMPARE(CLedProjectFile::fromBytes(project, whole, m_models), CLedProjectFile::Loaded);
    for (int size : cuts) {
        if (CLedProjectFile::fromBytes(project, whole.left(size), m_models) !=
            CLedProjectFile::InvalidFormat)
            QFAIL(qPrintable(QStringLiteral("a file cut to %1 bytes was accepted").arg(size)));
        // The project is reused, so a refused load must close a project left open by the earlier
        // successful one.
        QVERIFY(!project.isOpen);
    }
}

void TestCLedProjectFile::bytesPastTheEndRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why"); // "" when it loads
    CLedProject rich;
    fillRichProject(rich);
    const QByteArray whole = CLedProjectFile::toBytes(rich);
    const QString end = QString::number(whole.size());
    // An empty reason means the bytes load; "-" means they are refused without checking the
    // reason.
    QTest::newRow("exactly the project") << whole << "";
    QTest::newRow("one byte more")
        << whole + '\0' << "1 bytes after the project's end at offset " + end;
    // A longer project written over by a shorter one without cutting the file.
    QTest::newRow("the tail of an older, longer file")
        << whole + QByteArray(whole.size() / 2, 'x')
        << QStringLiteral("%1 bytes after the project's end at offset %2")
               .arg(whole.size() / 2)
               .arg(end);
    // A write cut short: its second half never came, the file's length did.
    QByteArray halfZero = whole;
    // Keeps the length but zeros everything from the middle on; a refusal is expected, but its
    // reason depends on where the zeros are read, so it is not checked.
    halfZero.replace(whole.size() / 2, whole.size() - whole.size() / 2,
                     QByteArray(whole.size() - whole.size() / 2, '\0'));
    QTest::newRow("second half zeros") << halfZero << "-";
}

// Every byte of a project file belongs to the project: a file with more is
// refused, naming where the project ended.
void TestCLedProjectFile::bytesPastTheEndRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    const QString file = writtenFile(path(QStringLiteral("tail.kavio")), bytes);
    CLedProject project;
    QString reason;
    // Called directly, CLedProjectFile::load also fills reason; for a refused tail it names how
    // many bytes follow and the offset where the project ended.
    const int result = CLedProjectFile::load(project, file, m_models, &reason);
    QCOMPARE(result,
             why.isEmpty() ? int(CLedProjectFile::Loaded) : int(CLedProjectFile::InvalidFormat));
    if (why != QLatin1String("-"))
        QCOMPARE(reason, why);
}

void TestCLedProjectFile::cannotOpen()
{
    CLedProject project;
    // 1 means the file could not be opened, for a missing path and for a folder alike.
    QCOMPARE(project.load(path(QStringLiteral("missing.kavio")), m_models), 1);
    QCOMPARE(project.load(m_dir.path(), m_models), 1);
    QVERIFY(!project.isOpen);
}

void TestCLedProjectFile::retiredModelNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    const QString replacement = QStringLiteral("DX-PANEL-9A");
    // Empty and the three retired names load as the first model in the list. Matching is
    // case-sensitive, so a lower-case form is kept.
    QTest::newRow("empty") << "" << replacement;
    QTest::newRow("KAVIO-A") << "KAVIO-A" << replacement;
    QTest::newRow("KAVIO-B") << "KAVIO-B" << replacement;
    QTest::newRow("KAVIO-C") << "KAVIO-C" << replacement;
    QTest::newRow("lower case kept") << "kavio-b"
                                     << "kavio-b";
    QTest::newRow("KAVIO-FX kept") << "KAVIO-FX"
                                   << "KAVIO-FX";
}

void TestCLedProjectFile::retiredModelNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    CLedProject project;
    project.modelName = stored;
    QVERIFY(project.save(path(QStringLiteral("model.kavio"))));
    CLedProject back;
    QCOMPARE(back.load(path(QStringLiteral("model.kavio")), m_models), 0);
    QCOMPARE(back.modelName, loaded);
}

void TestCLedProjectFile::modelIndexFollowsModelList_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<quint32>("modelIndex");
    QTest::newRow("first") << "DX-PANEL-9A" << 0u;
    QTest::newRow("second") << "KAVIO-FX" << 1u;
    QTest::newRow("retired name") << "KAVIO-B" << 0u;
    QTest::newRow("not listed") << "OTHER" << 0u;
}

void TestCLedProjectFile::modelIndexFollowsModelList()
{
    QFETCH(QString, modelName);
    QFETCH(quint32, modelIndex);
    CLedProject project;
    project.modelName = modelName;
    // The saved index 3 is ignored: load sets modelIndex to the model's position in m_models, and
    // a retired or unlisted name gives 0.
    project.modelIndex = 3;
    QVERIFY(project.save(path(QStringLiteral("index.kavio"))));
    CLedProject back;
    QCOMPARE(back.load(path(QStringLiteral("index.kavio")), m_models), 0);
    QCOMPARE(back.modelIndex, modelIndex);
}

void TestCLedProjectFile::shortOptionListIsPadded()
{
    HandMadeProjectFile file;
    // Only the first 15 option texts are written, and load pads them to 21; option 0 set to "1"
    // reads back through sixDigitMode(), so the kept texts keep their positions.
    file.panelOptions = file.panelOptions.mid(0, 15);
    file.panelOptions[0] = QStringLiteral("1");
    writeAll(path(QStringLiteral("short.kavio")), file.bytes());
    CLedProject project;
    QCOMPARE(project.load(path(QStringLiteral("short.kavio")), m_models), 0);
    QCOMPARE(project.options().texts().size(), 21);
    // The lamp and key arrays are rebuilt in their one text form; option 20 stays empty.
    QCOMPARE(project.options().texts().mid(15, 5),
             QVector<QString>(5, QStringLiteral("-1|").repeated(11)).toList());
    QCOMPARE(project.options().texts().at(20), QString());
    QCOMPARE(project.options().sixDigitMode(), 1);
    for (int kind = 0; kind < CLedProject::kAssignmentKinds; ++kind)
        QCOMPARE(project.assignments(CLedProject::AssignmentKind(kind)).items(),
                 QVector<qint32>(11, -1));
}

void TestCLedProjectFile::secondUseCustomRightWins()
{
    HandMadeProjectFile file;
    // The hand-made file writes the custom-right flag twice, and the second value is the one
    // loaded.
    file.useCustomRightFirst = true;
    file.useCustomRightSecond = false;
    writeAll(path(QStringLiteral("right.kavio")), file.bytes());
    CLedProject project;
    QCOMPARE(project.load(path(QStringLiteral("right.kavio")), m_models), 0);
    QVERIFY(!project.useCustomRight);
}

void TestCLedProjectFile::flickerRoundTrip()
{
    CLedProject project;
    project.setTLampFlicker(2, true);
    project.setFLampFlicker(3, false);
    QVERIFY(project.save(path(QStringLiteral("flicker.kavio"))));
    CLedProject back;
    QCOMPARE(back.load(path(QStringLiteral("flicker.kavio")), m_models), 0);
    QCOMPARE(back.tLampFlicker(2), 1);
    QCOMPARE(back.fLampFlicker(3), 0);
    // Entries never set stay -1 through save and load, unlike the 0 that the four-argument
    // constructor gives a new project.
    QCOMPARE(back.tLampFlicker(3), -1);
    QCOMPARE(back.fLampFlicker(2), -1);
}

void TestCLedProjectFile::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("descriptionLength");
    // Below QSaveFile's 16 KB buffer the failing write happened only in the
    // final flush, and the empty file was renamed over the project.
    QTest::newRow("a few KB") << 20 << 0;
    QTest::newRow("beyond the write buffer") << 100 << 200;
}

void TestCLedProjectFile::failedSaveKeepsPreviousFile()
{
    QFETCH(int, pages);
    QFETCH(int, descriptionLength);
    const QString file = path(QStringLiteral("keep.kavio"));
    CLedProject small;
    small.addPage();
    QVERIFY(small.save(file));
    const QByteArray before = readAll(file);
    // The folder is listed first so that the check below can show the failed save left no extra
    // file.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);

    CLedProject large;
    for (int i = 0; i < pages; ++i) {
        large.addPage();
        large.setPageDescription(i, QString(descriptionLength, QLatin1Char('x')));
    }
    {
        // A saved file may grow only 100 bytes past the one-page file's size, so writing the
        // larger project fails. The scope ends before the checks read files.
        const FileSizeLimit diskFull(rlim_t(before.size()) + 100);
        QVERIFY(!large.save(file));
    }
    // The failed save must leave the earlier bytes in place.
    QCOMPARE(readAll(file), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore); // no temporary file left
}

void TestCLedProjectFile::assignmentsNormalisedOnLoad_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<qint32>>("expected");
    const QVector<qint32> none(11, -1);
    QVector<qint32> key1OnPage0 = none;
    key1OnPage0[1] = 0;
    // With one page, 7 names no page and becomes -1, and the first 0 is kept while the repeated 0
    // becomes -1, so only entry 2 reads page 0.
    QTest::newRow("missing page and repeats") << 1 << "-1|7|0|0|" << [&] {
        QVector<qint32> v = none;
        v[2] = 0;
        return v;
    }();
    // 57 is beyond the one page and -5 is negative, so every entry reads -1.
    QTest::newRow("pages beyond the count, negative") << 1 << "-1|57|57|-5|" << none;
    // Entry 0 is cleared even though page 1 exists, while entry 1 keeps page 0.
    QTest::newRow("element 0 carries nothing") << 2 << "1|0|" << key1OnPage0;
    QTest::newRow("valid kept") << 2 << "-1|0|1|" << [&] {
        QVector<qint32> v = key1OnPage0;
        v[2] = 1;
        return v;
    }();
}

// A file may hold lamp and key arrays that no editor makes; loaded, they
// name existing pages only, once each, and their text says the same, so the
// key block never calls up a missing page.
void TestCLedProjectFile::assignmentsNormalisedOnLoad()
{
    QFETCH(int, pages);
    QFETCH(QString, text);
    QFETCH(QVector<qint32>, expected);
    // Each array kind is tried alone by writing the text into option 15 + kind of an otherwise
    // valid file.
    for (int kind = CLedProject::TLampPage; kind <= CLedProject::FKeyPage; ++kind) {
        HandMadeProjectFile file;
        file.announcedPages = quint32(pages);
        file.writtenPages = pages;
        file.panelOptions[15 + kind] = text;
        writeAll(path(QStringLiteral("arrays.kavio")), file.bytes());
        CLedProject loaded;
        QCOMPARE(loaded.load(path(QStringLiteral("arrays.kavio")), m_models), 0);
        const CLedAssignmentArray& array = loaded.assignments(CLedProject::AssignmentKind(kind));
        QCOMPARE(array.items(), expected);
        // The stored text is rewritten to match the cleaned array, not kept as read.
        QCOMPARE(loaded.options().texts().at(15 + kind), array.toText());
    }
}

void TestCLedProjectFile::saveIntoMissingFolderFails()
{
    CLedProject project;
    // save() makes no folders, so a path into a missing one fails.
    QVERIFY(!project.save(path(QStringLiteral("no/such/folder/p.kavio"))));
}

QTEST_GUILESS_MAIN(TestCLedProjectFile)
#include "TestCLedProjectFile.moc"
