/*
 * Tests the segmo-simulator program in two ways: it runs the built program as a child process
 * under its three names, and it drives a SimulatorWindow in-process. The process tests use
 * --print, --json, --help and --version and check the exit code, stdout and stderr. The window
 * tests check boot text, keys, lamps, the screen saver, page setting and the memory table.
 * initTestCase writes every image and project file once into a temporary directory, which is also
 * each child process's working directory, so data rows name files by bare name. Before each test,
 * init clears UserPrompt and makes it unattended, so dialogs are answered by queued actions and
 * messages are counted rather than shown.
 */
#include "SegmoBuild.h"
#include "SimulatorFixture.h"
#include "tools/segmo-simulator/LedRowsView.h"
#include "tools/segmo-simulator/SimulatorWindow.h"
#include "ui/UserPrompt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The simulator as a user and a script meet it: the program under its three
// names with --print, and its window.
class TestSegmoSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void print_data();
    void print();
    void printJson();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void windowPlaysThePanel();
    void windowSetsAPage_data();
    void windowSetsAPage();
    void memoryTableDrivesTheDisplay();
    void memoryTableWritesWords();
    void longTextsSlideAtTheirSpeed();

private:
    // Returns the full path inside the temporary directory, or an empty string when the file
    // cannot be opened or fewer bytes than given were written. Callers QVERIFY the result is not
    // empty.
    QString writeImage(const QByteArray& bytes, const QString& name = QStringLiteral("ledprj.hex"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // Each call builds a fresh window on the line panel image, owned by the caller, so keys
    // pressed and registers set in one test never carry into another.
    std::unique_ptr<SimulatorWindow> window()
    {
        return std::make_unique<SimulatorWindow>(PanelSimulation(linePanelImage(), 1),
                                                 QStringLiteral("ledprj.hex"));
    }
    // findItems matches reg exactly in any column and takes the first hit. The item returned is
    // column 2 of that row, the value cell the tests read and edit. The result is nullptr when no
    // cell matches.
    QTableWidgetItem* memoryValue(SimulatorWindow& w, const QString& reg)
    {
        auto* table = w.findChild<QTableWidget*>(QStringLiteral("memory"));
        const QList<QTableWidgetItem*> found = table->findItems(reg, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : table->item(found.first()->row(), 2);
    }

    // Runs the program; false when it did not end normally.
    bool runProgram(const QString& program, const QStringList& arguments, QProcess& process)
    {
        process.setWorkingDirectory(m_dir.path());
        // SEGMO_PROGRAM_DIR comes from SegmoBuild.h, so segmo-simulator and both .exe names are
        // all looked up in that one directory.
        process.start(QStringLiteral(SEGMO_PROGRAM_DIR "/") + program, arguments);
        // A hang past 30 seconds or a crash makes the caller's QVERIFY fail. The exit code itself
        // is left to the caller to compare.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    }
    // The line panel with `pages` pages in all.
    QString writePages(int pages, const QString& name)
    {
        CLedProject project;
        fillLinePanel(project);
        // Pages are only added, so a project that already has at least `pages` pages is written
        // unchanged.
        while (project.pageCount() < pages)
            project.addPage();
        return writeImage(project.buildImage(), name);
    }

    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_dir;
    // Kept after initTestCase so broken.hex can be derived from the exact bytes of ledprj.hex.
    QByteArray m_image;
};

void TestSegmoSimulator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CLedProject project;
    fillLinePanel(project);
    m_image = project.buildImage();
    QVERIFY(!writeImage(m_image).isEmpty());
    // The same panel saved as a project, so the "a project file" row compiles it instead of
    // reading a built image.
    QVERIFY(project.save(m_dir.filePath(QStringLiteral("line.kavio"))));
    // The copy keeps the image's size and layout and differs in one bit. This way the "a broken
    // CRC" row is refused by the checksum alone.
    QByteArray broken = m_image;
    broken[128 + 23] = char(broken.at(128 + 23) ^ 0x01); // a page byte: the CRC no longer matches
    QVERIFY(!writeImage(broken, QStringLiteral("broken.hex")).isEmpty());
    QVERIFY(!writeImage("not an image", QStringLiteral("text.hex")).isEmpty());
    // wide.hex is the variant whose page C1 reads D102 and D103 as one value; the two-word print
    // rows and memoryTableWritesWords use it.
    QVERIFY(!writeImage(
                 linePanelImage([](CLedProject& p) { p.setPageCount(1, 2); }).project.buildImage(),
                 QStringLiteral("wide.hex"))
                 .isEmpty());
    QVERIFY(!writePages(CLedProject::kMaxPages, QStringLiteral("full.hex")).isEmpty());
    QVERIFY(!writePages(CLedProject::kMaxPages + 1, QStringLiteral("pages.hex")).isEmpty());
    QVERIFY(!writePages(125, QStringLiteral("bytes.hex")).isEmpty());
    CLedProject misread;
    fillLinePanel(misread);
    // The embedded NUL character is what the "a project compile refuses" row expects the simulator
    // to reject, with exit code 2.
    misread.options().setBootText(QStringLiteral("HE") + QChar(0) + QStringLiteral("LLO"));
    QVERIFY(misread.save(m_dir.filePath(QStringLiteral("nul.kavio"))));
    CLedProject unknown;
    fillLinePanel(unknown);
    unknown.modelName = QStringLiteral("NO-SUCH-PANEL");
    QVERIFY(unknown.save(m_dir.filePath(QStringLiteral("unknown.kavio"))));
}

void TestSegmoSimulator::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
}

void TestSegmoSimulator::print_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    const QString simulator = QStringLiteral("segmo-simulator");
    const QString image = QStringLiteral("ledprj.hex");
    // Lamp line with nothing lit. Each of the ten T and ten F positions shows '.' when off; the
    // rows below use '1' for on and '*' for flickering, matching the JSON test where F2 flickers
    // and T1 is on.
    const QString dark = QStringLiteral("T: ..........  F: ..........  buzzer: off\n");
    QTest::newRow("home") << simulator << QStringList{"--set", "D140=1", image} << 0
                          << "RUN\n" + dark;
    QTest::newRow("a value of 0 shows no text")
        << simulator << QStringList{"--set", "D140=0", "--set", "D1=42", image} << 0
        << "  0   42\n" + dark;
    // The last key, F2, selects page C1. D102=1234 is shown with one decimal and padded to four
    // digits: 1234 gives 0123.4.
    QTest::newRow("keys and registers")
        << simulator << QStringList{"--set", "D102=1234", "--keys", "F3,F2", image} << 0
        << "C1 0123.4\nT: ..........  F: .*........  buzzer: off\n";
    // With two rows the page name and value are on separate lines. Here -56 is shown with two
    // decimals as "- 0.56".
    QTest::newRow("a page on two rows")
        << simulator << QStringList{"--rows", "2", "--page", "2", "--set", "D110=-56", image} << 0
        << "H1\n   - 0.56\nT: .*........  F: ..........  buzzer: off\n";
    // Under this name the display defaults to two rows, so P1 and 7 are on separate lines. The
    // one-row name below puts them on one line.
    QTest::newRow("the two-row name")
        << "KavioMoniter2.exe" << QStringList{"--page", "0", "--set", "D100=7", image} << 0
        << "P1\n       7\nT: 1.........  F: 1.........  buzzer: off\n";
    QTest::newRow("the one-row name")
        << "KavioMoniter.exe" << QStringList{"--page", "0", "--set", "D100=7", image} << 0
        << "P1     7\nT: 1.........  F: 1.........  buzzer: off\n";
    QTest::newRow("lamps and buzzer from their bits")
        << simulator << QStringList{"--set", "M29=1", "--set", "M30=1", "--set", "M19=1", image}
        << 0 << "  0    0\nT: ........**  F: .........*  buzzer: on\n";
    // The "0:" prefix addresses a register by station.
    QTest::newRow("a station") << simulator << QStringList{"--set", "0:D140=2", image} << 0
                               << "ERR\n" + dark;
    QTest::newRow("a project file") << simulator << QStringList{"--keys", "F1", "line.kavio"} << 0
                                    << "P1     0\nT: 1.........  F: 1.........  buzzer: off\n";
    QTest::newRow("the boot text")
        << simulator << QStringList{"--boot", image} << 0 << "HELLO\n" + dark;
    // 70000 splits into low word 4464 in D102 and high word 1 in D103. C1 reads them as one value
    // and shows 7000.0.
    QTest::newRow("two words, low first")
        << simulator << QStringList{"--set", "D102=70000", "--page", "1", "wide.hex"} << 0
        << "C1 7000.0\nT: ..........  F: .*........  buzzer: off\n";
    // A high word of 1 alone is 65536, shown with one decimal as 6553.6.
    QTest::newRow("the high word")
        << simulator << QStringList{"--set", "D103=1", "--page", "1", "wide.hex"} << 0
        << "C1 6553.6\nT: ..........  F: .*........  buzzer: off\n";
    QTest::newRow("100 pages") << simulator << QStringList{"full.hex"} << 0 << "  0    0\n" + dark;
    // Exit code 2 rows are images or projects the simulator refuses. Each expects no output on
    // stdout.
    QTest::newRow("more than 100 pages") << simulator << QStringList{"pages.hex"} << 2 << "";
    QTest::newRow("4000 bytes or more") << simulator << QStringList{"bytes.hex"} << 2 << "";
    QTest::newRow("a project compile refuses") << simulator << QStringList{"nul.kavio"} << 2 << "";
    QTest::newRow("a panel model Model.ini does not list")
        << simulator << QStringList{"unknown.kavio"} << 2 << "";
    QTest::newRow("a broken CRC") << simulator << QStringList{"broken.hex"} << 2 << "";
    QTest::newRow("not an image") << simulator << QStringList{"text.hex"} << 2 << "";
    QTest::newRow("a missing file") << simulator << QStringList{"none.hex"} << 2 << "";
    // Exit code 1 rows are bad command-line arguments. Each expects no output on stdout.
    QTest::newRow("a bad register") << simulator << QStringList{"--set", "X1=2", image} << 1 << "";
    QTest::newRow("a bit takes 0 or 1")
        << simulator << QStringList{"--set", "M100=2", image} << 1 << "";
    QTest::newRow("a bad key") << simulator << QStringList{"--keys", "F11", image} << 1 << "";
    QTest::newRow("no such page") << simulator << QStringList{"--page", "9", image} << 1 << "";
    QTest::newRow("three rows") << simulator << QStringList{"--rows", "3", image} << 1 << "";
    QTest::newRow("no image") << simulator << QStringList{} << 1 << "";
}

void TestSegmoSimulator::print()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QProcess process;
    // --print goes first, so every data row's arguments follow it.
    QVERIFY(runProgram(program, QStringList{"--print"} + arguments, process));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitCode() == exitCode, qPrintable(err));
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
    // Every failing row must explain itself on stderr behind the program's prefix.
    if (exitCode != 0)
        QVERIFY2(err.startsWith(QLatin1String("segmo-simulator: ")), qPrintable(err));
}

void TestSegmoSimulator::printJson()
{
    QProcess process;
    QVERIFY(runProgram(
        QStringLiteral("KavioMoniter2.exe"),
        {"--json", "--set", "D102=1234", "--set", "M20=1", "--keys", "F2", "ledprj.hex"}, process));
    QCOMPARE(process.exitCode(), 0);
    QJsonParseError parseError;
    const QJsonObject shown =
        QJsonDocument::fromJson(process.readAllStandardOutput(), &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(shown.value("rows").toArray(), (QJsonArray{"C1", "   0123.4"}));
    // The defaults passed to toInt and toBool differ from the expected values, so a missing key
    // fails the comparison instead of passing by default.
    QCOMPARE(shown.value("page").toInt(-1), 1);
    QCOMPARE(shown.value("alarm").toBool(true), false);
    QCOMPARE(shown.value("buzzer").toBool(true), false);
    QCOMPARE(shown.value("tLamps").toArray().at(0).toString(), QStringLiteral("on"));
    QCOMPARE(shown.value("fLamps").toArray().at(1).toString(), QStringLiteral("flickering"));
    QCOMPARE(shown.value("fLamps").toArray().at(0).toString(), QStringLiteral("off"));

    QProcess home;
    QVERIFY(runProgram(QStringLiteral("segmo-simulator"), {"--json", "ledprj.hex"}, home));
    // On the home display "page" must be an explicit JSON null. A missing key would read as
    // undefined, and isNull would be false.
    QVERIFY(QJsonDocument::fromJson(home.readAllStandardOutput()).object().value("page").isNull());
}

void TestSegmoSimulator::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QStringList{"--print", "--json", "--rows",    "--page", "--set",
                                         "--keys",  "--boot", "--version", "whole"};
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringList{"segmo-simulator " SEGMO_VERSION "\n"};
    QTest::newRow("an unknown option")
        << QStringList{"--bogus", "ledprj.hex"} << 1 << QStringList{};
}

void TestSegmoSimulator::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display variables left, Qt has nothing to connect to, so a pass shows that help,
    // version and option errors are handled before any GUI starts.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    QVERIFY(runProgram(QStringLiteral("segmo-simulator"), arguments, process));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitCode() == exitCode, qPrintable(err));
    const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Each expected text need only appear somewhere in the output, not in order.
    for (const QString& text : out)
        QVERIFY2(printed.contains(text), qPrintable(text));
}

// Boot text first, then the home display; keys call up pages and light their
// lamps; flickering lamps blink with the panel's clock; the screen saver
// comes after its minutes and goes with the next key.
void TestSegmoSimulator::windowPlaysThePanel()
{
    auto w = window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    LedRowsView* view = w->rowsView();
    QCOMPARE(view->rows(), QStringList{"HELLO"});
    // advance moves the simulated clock instead of waiting. That is what lets the three-minute
    // screen saver below run instantly and to the millisecond.
    w->advance(3000);
    QCOMPARE(view->rows(), QStringList{"  0    0"}); // D140 is 0: no dynamic text

    auto* key2 = w->findChild<QPushButton*>(QStringLiteral("key2"));
    // M1 follows the key while it is held and clears again on release.
    QTest::mousePress(key2, Qt::LeftButton);
    QCOMPARE(memoryValue(*w, QStringLiteral("M1"))->checkState(), Qt::Checked); // held
    QTest::mouseRelease(key2, Qt::LeftButton);
    QCOMPARE(memoryValue(*w, QStringLiteral("M1"))->checkState(), Qt::Unchecked);
    QCOMPARE(view->rows(), QStringList{"C1 0000.0"});
    auto lit = [&](const char* lamp) {
        return w->findChild<QWidget*>(QLatin1String(lamp))->property("lit").toBool();
    };
    QVERIFY(!lit("fLamp1"));
    const bool before = lit("fLamp2"); // F2 flickers
    // Half a second of panel clock toggles a flickering lamp. Comparing against the state read
    // before makes the test independent of the blink phase.
    w->advance(500);
    QCOMPARE(lit("fLamp2"), !before);

    w->panel().setRegister(*RegisterRef::parse("M30"), 1);
    // Advancing by zero applies the register change to the lamps without passing time.
    w->advance(0);
    QVERIFY(lit("buzzer"));

    // The line panel's screen saver: 3 minutes after the last key the
    // backlight goes off.
    w->pressHome();
    // pressHome restarts the idle count. One millisecond short of three minutes must not start the
    // saver; the next millisecond does.
    w->advance(3 * 60 * 1000 - 1);
    QVERIFY(!w->inScreenSaver());
    w->advance(1);
    QVERIFY(w->inScreenSaver());
    QVERIFY(view->isDark());
    w->pressHome();
    QVERIFY(!w->inScreenSaver());
    QVERIFY(!view->isDark());
    // Saving a screenshot is optional, driven by the environment variable.
    if (qEnvironmentVariableIsSet("SEGMO_SIMULATOR_SHOT"))
        w->grab().save(qEnvironmentVariable("SEGMO_SIMULATOR_SHOT"));
}

void TestSegmoSimulator::windowSetsAPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("messages");
    // Key 1's page accepts 1200 but neither 1201 nor a second decimal. A rejection leaves the
    // stored value at 0 and shows one message.
    QTest::newRow("within the limits") << 1 << "1200"
                                       << "" << 1200LL << 0;
    QTest::newRow("above the maximum") << 1 << "1201"
                                       << "" << 0LL << 1;
    QTest::newRow("too many decimals") << 1 << "12.5"
                                       << "" << 0LL << 1;
    // Key 4's page asks for a password. A wrong one stores nothing and shows one message.
    QTest::newRow("wrong password") << 4 << "5"
                                    << "1" << 0LL << 1;
    QTest::newRow("with the password") << 4 << "5"
                                       << "2468" << 5LL << 0;
}

void TestSegmoSimulator::windowSetsAPage()
{
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QString, password);
    QFETCH(qint64, stored);
    QFETCH(int, messages);
    auto w = window();
    w->pressKey(key);
    // The action must be queued before setPageValue opens the dialog. UserPrompt, being
    // unattended, hands the dialog to it.
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("value"))->setText(value);
        // The password field exists only on pages that ask for one, so for key 1 it is skipped.
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("password")))
            field->setText(password);
        return int(QDialog::Accepted);
    });
    w->setPageValue();
    QCOMPARE(UserPrompt::messages().size(), messages);
    // Keys are numbered from 1 and pages from 0, so key 4 edits page 3. The stored value must
    // agree in the panel and in the table.
    const CLedRegister& reg = w->panel().project().page(key - 1)->reg;
    QCOMPARE(w->panel().registerValue(RegisterRef::of(reg)), stored);
    QCOMPARE(memoryValue(*w, QStringLiteral("D%1").arg(reg.address))->text(),
             QString::number(stored));
}

// C1 reads D102 and D103 as one 32-bit value: both words are in the table,
// and editing either changes the page.
void TestSegmoSimulator::memoryTableWritesWords()
{
    SimulatorWindow w(
        PanelSimulation(linePanelImage([](CLedProject& p) { p.setPageCount(1, 2); }), 1),
        QStringLiteral("wide.hex"));
    w.advance(3000);
    w.pressKey(2);
    // Writing 70000 into the low word's cell splits it: D102 keeps 4464 and D103 receives 1.
    memoryValue(w, QStringLiteral("D102"))->setText(QStringLiteral("70000"));
    QCOMPARE(w.rowsView()->rows(), QStringList{"C1 7000.0"});
    QCOMPARE(memoryValue(w, QStringLiteral("D103"))->text(), QStringLiteral("1"));
    memoryValue(w, QStringLiteral("D103"))->setText(QStringLiteral("0"));
    // Clearing the high word leaves 4464, which C1 shows as 0446.4.
    QCOMPARE(w.rowsView()->rows(), QStringList{"C1 0446.4"});
    QCOMPARE(memoryValue(w, QStringLiteral("D102"))->text(), QStringLiteral("4464"));
}

void TestSegmoSimulator::memoryTableDrivesTheDisplay()
{
    auto w = window();
    w->advance(3000);
    memoryValue(*w, QStringLiteral("D140"))->setText(QStringLiteral("1"));
    QCOMPARE(w->rowsView()->rows(), QStringList{"RUN"});
    // Text that is not a number is refused, and the cell goes back to the last value.
    memoryValue(*w, QStringLiteral("D140"))->setText(QStringLiteral("no number"));
    QCOMPARE(memoryValue(*w, QStringLiteral("D140"))->text(), QStringLiteral("1"));
    // Checking a bit's cell sets the register and lights its lamp at once, with no clock advance.
    memoryValue(*w, QStringLiteral("M20"))->setCheckState(Qt::Checked); // T1
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("tLamp1"))->property("lit").toBool());
    QCOMPARE(w->panel().registerValue(*RegisterRef::parse("M20")), 1);
}

// A boot text longer than the row runs through it, one character per step
// (speed 8: 100 ms); a dynamic text without sliding is cut to the row.
void TestSegmoSimulator::longTextsSlideAtTheirSpeed()
{
    SimulatorWindow w(PanelSimulation(linePanelImage([](CLedProject& p) {
                                          p.options().setBootText(QStringLiteral("FILL-LINE-1"));
                                          p.options().setBootTextSpeed(8);
                                          p.options().setBootTextTime(30);
                                          p.options().setDynTextSlide(false);
                                          // Values and contents are parallel pipe-separated lists,
                                          // so D140=3 picks STOPPED-NOW.
                                          p.options().setDynTextValues(QStringLiteral("3|1|2|"));
                                          p.options().setDynTextContents(
                                              QStringLiteral("STOPPED-NOW|RUN|ERR|"));
                                      }),
                                      1),
                      QStringLiteral("ledprj.hex"));
    w.panel().setRegister(*RegisterRef::parse("D140"), 3);
    // After 800 ms the row still shows the first eight characters. Each further 100 ms moves the
    // text one character, so three steps start it at the fourth character, "L-LINE-1".
    w.advance(8 * 100);
    QCOMPARE(w.rowsView()->rows(), QStringList{"FILL-LIN"});
    w.advance(3 * 100);
    QCOMPARE(w.rowsView()->rows(), QStringList{"L-LINE-1"});
    w.pressHome(); // a key ends the boot text
    // Sliding is off for the dynamic text, so STOPPED-NOW is cut to the row's eight characters.
    QCOMPARE(w.rowsView()->rows(), QStringList{"STOPPED-"});
}

QTEST_MAIN(TestSegmoSimulator)
#include "TestSegmoSimulator.moc"
