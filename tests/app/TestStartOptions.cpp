/*
 * Checks how StartOptions reads the command line of a windowed program. Each data row gives the
 * arguments after the program name, the action parse must return, the path it must keep and
 * whether the build flag ends up set. parse() puts the program name in front and compares the
 * action. Only rows that end in Start go on to check the path and the flag, and a Refuse must come
 * with an error text.
 */
#include "WorkingFolder.h"
#include "app/StartOptions.h"

#include <QtTest>

// The command line of the programs with a window, read before Qt starts.
class TestStartOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestStartOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path"); // relative to the current folder; "/..." as given
    QTest::addColumn<bool>("build");

    // The action column holds ints, so the enum values are converted once here and reused in the
    // rows below.
    const int start = StartOptions::Start;
    const int refuse = StartOptions::Refuse;
    QTest::newRow("nothing") << QStringList{} << start << "" << false;
    QTest::newRow("relative path")
        << QStringList{"work/a.kavio"} << start << "work/a.kavio" << false;
    QTest::newRow("absolute path") << QStringList{"/p/a.kavio"} << start << "/p/a.kavio" << false;
    // Qt's own options, including the ones that take a value such as -platform offscreen, are
    // consumed so that only a.kavio is left as the path.
    QTest::newRow("Qt's options pass")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse", "a.kavio"} << start
        << "a.kavio" << false;
    // A single dash is enough for a flag registered with addFlag in parse().
    QTest::newRow("the toolbox's -build") << QStringList{"-build"} << start << "" << true;
    // After "--" a word starting with a dash is taken as the path, not as an option.
    QTest::newRow("a path after --")
        << QStringList{"--", "-odd.kavio"} << start << "-odd.kavio" << false;
    // Help wins even when a valid path comes before it.
    QTest::newRow("help") << QStringList{"a.kavio", "-h"} << int(StartOptions::ShowHelp) << ""
                          << false;
    QTest::newRow("version") << QStringList{"--version"} << int(StartOptions::ShowVersion) << ""
                             << false;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << refuse << "" << false;
    // Only one path is allowed; a second one is refused.
    QTest::newRow("two paths") << QStringList{"a.kavio", "b.kavio"} << refuse << "" << false;
}

void TestStartOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(bool, build);
    // The folder exists so that relative paths resolve against a known current directory.
    WorkingFolder folder;
    StartOptions options(QStringLiteral("segmo-batch"), QString(), QStringLiteral("IMAGE"),
                         QString());
    options.addFlag(QStringLiteral("build"), QString());
    QCOMPARE(int(options.parse(QStringList{QStringLiteral("segmo-batch")} + arguments)), action);
    if (action == StartOptions::Refuse)
        QVERIFY(!options.errorText().isEmpty());
    // Help, version and refusal carry no path or flags worth checking.
    if (action != StartOptions::Start)
        return;
    // Relative paths are expected to come back made absolute against the working folder, while
    // absolute ones come back as given.
    const QString expected =
        path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : folder.path(path);
    QCOMPARE(options.path(), expected);
    QCOMPARE(options.isSet(QStringLiteral("build")), build);
}

QTEST_GUILESS_MAIN(TestStartOptions)
#include "TestStartOptions.moc"
