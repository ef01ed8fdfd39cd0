/*
 * Tests the settings helpers in-process: the program folder taken from argv[0], the recent-file
 * list, window geometry, port and language settings, where files go when the program folder is
 * read-only, and how a port and a language are chosen. init() gives each test function a fresh
 * WorkingFolder and points setProgramDir at it, so every test starts with no ini files, and
 * cleanup() drops that folder before the next test. The tests open the ini files by bare name,
 * such as MruFile.ini, and expect them where the helpers wrote them. Each _data function lists
 * rows, and its test fetches one row and compares the helper's answer.
 */
#include "TestFiles.h"
#include "WorkingFolder.h"
#include "app/LanguageSetup.h"
#include "app/PortSelection.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "settings/WindowGeometry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Enough of a window for the geometry helpers.
struct FakeWindow
{
    // These starting values equal oldPos and oldSize in geometry_data, so a row whose stored value
    // is not applied expects them unchanged.
    QPoint position{11, 22};
    QSize extent{300, 200};
    QPoint pos() const { return position; }
    QSize size() const { return extent; }
    void move(const QPoint& p) { position = p; }
    void resize(const QSize& s) { extent = s; }
};

} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void programDirFromArgument_data();
    void programDirFromArgument();
    void recentFiles();
    void removeRecentFile();
    void geometry_data();
    void geometry();
    void geometryRoundTrip();
    void portAndLanguageSettings();
    void settingsOfAReadOnlyInstall();
    void choosePort_data();
    void choosePort();
    void language_data();
    void language();

private:
    // Held by pointer so that init() can make a new folder for each test and cleanup() can destroy
    // it.
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestSettingsFiles::init()
{
    // The settings files live in the program directory when it is writable.
    m_dir = std::make_unique<WorkingFolder>();
    QVERIFY(m_dir->isValid());
    // Without this, the helpers would read and write the settings files of another folder.
    setProgramDir(m_dir->path());
}

void TestSettingsFiles::cleanup()
{
    m_dir.reset();
}

void TestSettingsFiles::programDirFromArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("dir");
    // A backslash path is cut at its last backslash.
    QTest::newRow("backslashes") << "C:\\Tools\\Segmo\\Segmo.exe"
                                 << "C:\\Tools\\Segmo";
    // The backslash is used even though a slash follows it: "C:/a\\b/Segmo" gives "C:/a".
    QTest::newRow("backslash wins over slash") << "C:/a\\b/Segmo"
                                               << "C:/a";
    QTest::newRow("slashes") << "/opt/segmo/bin/Segmo"
                             << "/opt/segmo/bin";
    // With no separator at all the argument comes back unchanged.
    QTest::newRow("bare name") << "Segmo"
                               << "Segmo";
    // A program in the root gives an empty folder.
    QTest::newRow("root") << "/Segmo"
                          << "";
}

void TestSettingsFiles::programDirFromArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, dir);
    QCOMPARE(::programDirFromArgument(argument), dir);
}

void TestSettingsFiles::recentFiles()
{
    QVERIFY(::recentFiles().isEmpty());
    QVERIFY(addRecentFile(QStringLiteral("/p/a.kavio")));
    QVERIFY(addRecentFile(QStringLiteral("/p/b.kavio")));
    // A path already in the list returns false and keeps its place, so b stays first.
    QVERIFY(!addRecentFile(QStringLiteral("/p/a.kavio"))); // stays in its old place
    QCOMPARE(::recentFiles(),
             (QStringList{QStringLiteral("/p/b.kavio"), QStringLiteral("/p/a.kavio")}));
    // Nine more make eleven entries in all. The list keeps 10, newest first (n8), and the oldest,
    // a, is dropped.
    for (int i = 0; i < 9; ++i)
        addRecentFile(QStringLiteral("/p/n%1.kavio").arg(i));
    const QStringList list = ::recentFiles();
    QCOMPARE(list.size(), 10);
    QCOMPARE(list.first(), QStringLiteral("/p/n8.kavio"));
    QVERIFY(!list.contains(QStringLiteral("/p/a.kavio"))); // the eleventh pushed it out
    // The list is stored in MruFile.ini.
    QVERIFY(QFile::exists(QStringLiteral("MruFile.ini")));
}

void TestSettingsFiles::removeRecentFile()
{
    ::addRecentFile(QStringLiteral("/p/a.kavio"));
    addRecentFile(QStringLiteral("/p/b.kavio"));
    QVERIFY(::removeRecentFile(QStringLiteral("/p/a.kavio")));
    // A path that is no longer in the list returns false.
    QVERIFY(!::removeRecentFile(QStringLiteral("/p/a.kavio")));
    QCOMPARE(::recentFiles(), QStringList{QStringLiteral("/p/b.kavio")});
}

void TestSettingsFiles::geometry_data()
{
    QTest::addColumn<QPoint>("storedPos");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    const QPoint oldPos(11, 22);
    const QSize oldSize(300, 200);
    QTest::newRow("both applied") << QPoint(5, 6) << QSize(640, 480) << QPoint(5, 6)
                                  << QSize(640, 480);
    // A stored x of 0 leaves the position alone while the size is still applied.
    QTest::newRow("x = 0 not applied")
        << QPoint(0, 6) << QSize(640, 480) << oldPos << QSize(640, 480);
    // A negative x is applied, but a size with width 0 is not, so oldSize stays.
    QTest::newRow("negative position applied")
        << QPoint(-5, 6) << QSize(0, 100) << QPoint(-5, 6) << oldSize;
    QTest::newRow("0 x 100 not applied")
        << QPoint(5, 6) << QSize(0, 100) << QPoint(5, 6) << oldSize;
}

void TestSettingsFiles::geometry()
{
    QFETCH(QPoint, storedPos);
    QFETCH(QSize, storedSize);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    storeWindowGeometry(QStringLiteral("DlgTextMonitor"), storedPos, storedSize);
    FakeWindow window;
    restoreWindowGeometry(&window, QStringLiteral("DlgTextMonitor"));
    QCOMPARE(window.position, pos);
    QCOMPARE(window.extent, size);
}

void TestSettingsFiles::geometryRoundTrip()
{
    FakeWindow window;
    // With no stored keys the window keeps its own values.
    restoreWindowGeometry(&window, QStringLiteral("Missing")); // no keys: nothing changes
    QCOMPARE(window.position, QPoint(11, 22));
    window.position = QPoint(40, 50);
    window.extent = QSize(800, 600);
    saveWindowGeometry(&window, QStringLiteral("MainWindow"));
    FakeWindow other;
    restoreWindowGeometry(&other, QStringLiteral("MainWindow"));
    QCOMPARE(other.position, QPoint(40, 50));
    QCOMPARE(other.extent, QSize(800, 600));
    // Geometry is stored in LedPos.ini under the window's name, key "pos".
    QSettings ini(QStringLiteral("LedPos.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("/MainWindow/pos")).toPoint(), QPoint(40, 50));
}

void TestSettingsFiles::portAndLanguageSettings()
{
    QCOMPARE(portSetting(), QString());
    savePortSetting(QStringLiteral("COM7"));
    QCOMPARE(portSetting(), QStringLiteral("COM7"));
    saveLanguageSetting(QStringLiteral("english"));
    QCOMPARE(languageSetting(), QStringLiteral("english"));
    // Port and language share Segmo.ini, under /MainWindow/port and /language/country.
    QSettings ini(QStringLiteral("Segmo.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("/MainWindow/port")).toString(), QStringLiteral("COM7"));
    QCOMPARE(ini.value(QStringLiteral("/language/country")).toString(), QStringLiteral("english"));
}

// An installed program's folder is read-only: the same files go to the
// user's configuration folder, and a portable copy keeps its own.
void TestSettingsFiles::settingsOfAReadOnlyInstall()
{
    const QString program = m_dir->path(QStringLiteral("program"));
    const QString config = m_dir->path(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(program));
    // The program folder gets a tmpfs of its own, which needs root, so the test is skipped without
    // it.
    TinyFileSystem readOnly(program);
    if (!readOnly.isMounted())
        QSKIP("needs root to mount a read-only folder");
    // Remounting read-only makes every write into the program folder fail.
    QVERIFY(::mount("tmpfs", QFile::encodeName(program).constData(), "tmpfs",
                    MS_REMOUNT | MS_RDONLY, "size=64k") == 0);
    // XDG_CONFIG_HOME is set only around the calls, so the helpers find the fallback folder
    // through it.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    setProgramDir(program);
    int failures = 0;
    // Each failed write is counted. Zero failures shows the files went to the fallback folder
    // rather than being lost.
    SettingsFiles::setWriteFailureHandler([&failures](const QString&) { ++failures; });
    ::addRecentFile(QStringLiteral("/p/a.kavio"));
    saveLanguageSetting(QStringLiteral("english"));
    storeWindowGeometry(QStringLiteral("MainWindow"), QPoint(5, 6), QSize(700, 500));
    // The handler is cleared before the captured `failures` goes out of scope.
    SettingsFiles::setWriteFailureHandler(nullptr);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(failures, 0);
    // Nothing may land in the program folder; all three files must appear under config/Segmo.
    QCOMPARE(QDir(program).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(config + QStringLiteral("/Segmo")).entryList(QDir::Files),
             (QStringList{"LedPos.ini", "MruFile.ini", "Segmo.ini"}));
    // Reading back needs the same variable, or the helpers would not find config/Segmo.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    QCOMPARE(::recentFiles(), QStringList{QStringLiteral("/p/a.kavio")});
    QCOMPARE(languageSetting(), QStringLiteral("english"));
    qunsetenv("XDG_CONFIG_HOME");
}

void TestSettingsFiles::choosePort_data()
{
    QTest::addColumn<int>("cable");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("ports"); // "COMn" or "COMn busy"
    QTest::addColumn<QString>("chosen");

    const QStringList ports{QStringLiteral("COM1 busy"), QStringLiteral("COM3"),
                            QStringLiteral("COM4")};
    // A cable number of 0 or more wins even when that port is not listed; -1 means no cable.
    QTest::newRow("cable wins") << 35 << "COM4" << ports << "COM35";
    QTest::newRow("stored and listed") << -1 << "COM4" << ports << "COM4";
    QTest::newRow("stored busy still chosen") << -1 << "COM1" << ports << "COM1";
    // A stored port that is missing from the list falls back to the first free listed port, COM3,
    // skipping the busy COM1.
    QTest::newRow("stored not listed: first free") << -1 << "COM9" << ports << "COM3";
    QTest::newRow("nothing stored: first free") << -1 << "" << ports << "COM3";
    // With no free port at all, or no ports, the choice is COM1.
    QTest::newRow("all busy") << -1 << "COM9" << QStringList{QStringLiteral("COM2 busy")} << "COM1";
    QTest::newRow("no ports") << -1 << "COM9" << QStringList() << "COM1";
}

void TestSettingsFiles::choosePort()
{
    QFETCH(int, cable);
    QFETCH(QString, stored);
    QFETCH(QStringList, ports);
    QFETCH(QString, chosen);
    QList<SystemPort> list;
    for (const QString& port : ports) {
        SystemPort p;
        // "COM1 busy" becomes the name "COM1", number 1 and busy true.
        p.name = port.section(QLatin1Char(' '), 0, 0);
        p.number = p.name.mid(3).toInt();
        p.busy = port.endsWith(QLatin1String("busy"));
        list.append(p);
    }
    QCOMPARE(choosePortName(cable, stored, list), chosen);
}

void TestSettingsFiles::language_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("country");
    QTest::newRow("chinese stays") << "chinese"
                                   << "en_US"
                                   << "chinese";
    QTest::newRow("english stays") << "english"
                                   << "zh_CN"
                                   << "english";
    // Any stored value other than chinese or english gives english, whatever the locale.
    QTest::newRow("anything else is English") << "klingon"
                                              << "zh_CN"
                                              << "english";
    // An empty stored value is decided by the locale: zh_CN gives chinese, and any other locale
    // gives english.
    QTest::newRow("empty on a Chinese system") << ""
                                               << "zh_CN"
                                               << "chinese";
    QTest::newRow("empty elsewhere") << ""
                                     << "de_DE"
                                     << "english";
}

void TestSettingsFiles::language()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, country);
    QCOMPARE(LanguageSetup::countryFor(stored, QLocale(locale)), country);
}

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "TestSettingsFiles.moc"
