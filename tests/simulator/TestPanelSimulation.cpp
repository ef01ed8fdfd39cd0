/*
 * Checks the panel simulator at two levels. PanelDisplay's pure functions format numbers, read
 * registers at a given width and slide text. A PanelSimulation is built from the fillLinePanel
 * fixture, compiled into an image and decoded as a panel would read it. Each data-driven test
 * pairs a _data table with a body. The panel helper builds a simulation from a row count and a
 * tweak, set writes comma-separated NAME=value pairs, and press presses named keys. The bodies
 * compare the shown rows, lamp states, register-map uses, memory words or set results with the
 * table.
 */
#include "SimulatorFixture.h"
#include "simulator/PanelDisplay.h"
#include "simulator/PanelSimulation.h"

#include <QtTest>

using ProjectTweak = std::function<void(CLedProject&)>;
// Lets a std::function tweak travel through a QTest data column.
Q_DECLARE_METATYPE(ProjectTweak)

class TestPanelSimulation : public QObject
{
    Q_OBJECT

private slots:
    void number_data();
    void number();
    void registerReading_data();
    void registerReading();
    void display_data();
    void display();
    void pageRows_data();
    void pageRows();
    void texts_data();
    void texts();
    void twoWordRegisters_data();
    void twoWordRegisters();
    void everyTwoWordUseHasItsHighWord_data();
    void everyTwoWordUseHasItsHighWord();
    void customAreasInTheMapFollowTheImage_data();
    void customAreasInTheMapFollowTheImage();
    void lamps_data();
    void lamps();
    void settingAPage_data();
    void settingAPage();
    void everyRegisterOnceWithItsUses();
    void bootAndScreenSaverTexts();
    void registerNames_data();
    void registerNames();
    void slide_data();
    void slide();

private:
    // Every simulation starts from the decoded image, so a tweak only takes effect if it survives
    // buildImage and decode.
    static PanelSimulation panel(int rows, const ProjectTweak& tweak = {})
    {
        return PanelSimulation(linePanelImage(tweak), rows);
    }
    static void set(PanelSimulation& panel, const QString& assignments)
    {
        // Empty parts are skipped, so an empty string sets nothing. Each part must hold an '=' and
        // a name that parses, because the optional from parse is dereferenced directly.
        for (const QString& one : assignments.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = one.split(QLatin1Char('='));
            panel.setRegister(*RegisterRef::parse(parts.at(0)), parts.at(1).toLongLong());
        }
    }
    static void press(PanelSimulation& panel, const QString& keys)
    {
        // QVERIFY2 names the key that pressKeyNamed refused; an empty string presses nothing.
        for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts))
            QVERIFY2(panel.pressKeyNamed(key), qPrintable(key));
    }
};

void TestPanelSimulation::number_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<QString>("shown");
    // 1234 with one decimal is 123.4. Five digits with zeros give 0123.4, and the leading space is
    // the sign cell that an unsigned value leaves blank.
    QTest::newRow("leading zeros, one decimal") << 1234LL << 5 << 1 << false << true << " 0123.4";
    QTest::newRow("spaces, one decimal") << 1234LL << 5 << 1 << false << false << "  123.4";
    // -56 with two decimals is 0.56: the digit before the point is kept, the minus takes the sign
    // cell and the spare digit cell is blank.
    QTest::newRow("a digit before the point") << -56LL << 4 << 2 << true << false << "- 0.56";
    QTest::newRow("zero with decimals") << 0LL << 4 << 2 << false << false << "  0.00";
    QTest::newRow("zero, leading zeros") << 0LL << 4 << 0 << false << true << " 0000";
    QTest::newRow("exactly fits") << 9999LL << 4 << 0 << false << false << " 9999";
    // 12345 needs five digit cells but has four, so every digit cell shows a dash while the
    // unsigned sign cell stays blank.
    QTest::newRow("does not fit") << 12345LL << 4 << 0 << false << false << " ----";
    // The point keeps its place among the dashes.
    QTest::newRow("does not fit, the point stays")
        << 123456LL << 4 << 2 << true << true << " --.--";
    // When a negative value does not fit, the sign cell is dashed too.
    QTest::newRow("negative does not fit") << -12345LL << 4 << 0 << true << false << "-----";
    // Two digits that are both decimals leave no cell before the point, so no value fits.
    QTest::newRow("decimals need a digit in front") << 5LL << 2 << 2 << false << false << " --";
    // The most negative qint64 has no positive counterpart in 64 bits; it must still come out as
    // dashes.
    QTest::newRow("smallest 64-bit value")
        << std::numeric_limits<qint64>::min() << 5 << 0 << true << false << "------";
    // Six digits have no sign cell: a minus takes the first digit cell.
    QTest::newRow("six digits, unsigned") << 123456LL << 6 << 0 << false << false << "123456";
    // A positive signed value uses all six cells, since no sign cell is reserved.
    QTest::newRow("six digits, signed and positive")
        << 654321LL << 6 << 0 << true << false << "654321";
    QTest::newRow("six digits, five after the minus")
        << -12345LL << 6 << 0 << true << false << "-12345";
    QTest::newRow("six digits, negative does not fit")
        << -123456LL << 6 << 0 << true << false << "------";
    // -56 at two decimals with zeros: the minus, then 000.56 in the remaining five digit cells.
    QTest::newRow("six digits, negative with zeros")
        << -56LL << 6 << 2 << true << true << "-000.56";
    QTest::newRow("six digits, negative with spaces")
        << -56LL << 6 << 2 << true << false << "-  0.56";
    // Six digits have no sign cell: 1234567 at one decimal gives five dashes, the point, and a
    // dash.
    QTest::newRow("six digits, too large") << 1234567LL << 6 << 1 << false << false << "-----.-";
    // Nine digits are capped at six dashes with no sign cell, the most this format shows.
    QTest::newRow("more digits than a panel has")
        << 1234567LL << 9 << 0 << false << false << "------";
}

void TestPanelSimulation::number()
{
    QFETCH(qint64, value);
    QFETCH(int, digits);
    QFETCH(int, decimals);
    QFETCH(bool, isSigned);
    QFETCH(bool, zeros);
    QFETCH(QString, shown);
    QCOMPARE(PanelDisplay::number(value, digits, decimals, isSigned, zeros), shown);
}

void TestPanelSimulation::registerReading_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<qint64>("read");
    // -1 read as one unsigned word keeps its low 16 bits: 65535.
    QTest::newRow("unsigned word of -1") << -1LL << 1 << false << 65535LL;
    // The same bits read as signed are -1.
    QTest::newRow("signed word of 65535") << 65535LL << 1 << true << -1LL;
    // One word keeps 16 bits: 70000 - 65536 = 4464.
    QTest::newRow("word keeps 16 bits") << 70000LL << 1 << false << 4464LL;
    // As two unsigned words -1 is 2^32 - 1 = 4294967295.
    QTest::newRow("double word, unsigned") << -1LL << 2 << false << 4294967295LL;
    // -70000 fits in 32 bits, so a signed double word returns it unchanged.
    QTest::newRow("double word, signed") << -70000LL << 2 << true << -70000LL;
    QTest::newRow("signed word in range") << -56LL << 1 << true << -56LL;
}

void TestPanelSimulation::registerReading()
{
    QFETCH(qint64, stored);
    QFETCH(int, words);
    QFETCH(bool, isSigned);
    QFETCH(qint64, read);
    QCOMPARE(PanelDisplay::registerReading(stored, words, isSigned), read);
}

void TestPanelSimulation::display_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<ProjectTweak>("tweak");
    QTest::addColumn<QString>("registers");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");
    // The fixture as built, so its dynamic text on D140 is active.
    const ProjectTweak asIs;
    const ProjectTweak noDynamicText = [](CLedProject& p) { p.options().setDynTextRows(0); };
    const ProjectTweak sixDigits = [](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.options().setSixDigitMode(true);
        p.rightDecimals = 2;
        p.rightRegister.count = 2; // six digits need a double word (D1 and D2)
        p.useAlarm = false;        // D2 is the alarm's register
    };
    // With no dynamic text and both custom areas off there is no home screen, so the panel opens
    // on page 0.
    const ProjectTweak noHome = [](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.useCustomLeft = false;
        p.useCustomRight = false;
    };
    // Left area D0 shows 7 and right area D1 shows 1234, side by side in one eight-cell row.
    QTest::newRow("home: the custom areas") << 1 << noDynamicText << "D0=7,D1=1234"
                                            << "" << QStringList{"  7 1234"};
    // On two rows the left area takes the upper row and the right area the lower, each
    // right-aligned in eight cells.
    QTest::newRow("home on two rows") << 2 << noDynamicText << "D0=7,D1=1234"
                                      << "" << QStringList{"       7", "    1234"};
    QTest::newRow("home: only the left area") << 1 << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.useCustomRight = false;
    }) << "D0=7,D1=5"
                                              << "" << QStringList{"  7"};
    // With only the signed right area, -5 shows a minus in the sign cell and the 5 at the end.
    QTest::newRow("home: only the right area, signed") << 1 << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.useCustomLeft = false;
        p.rightSigned = true;
    }) << "D0=7,D1=-5"
                                                       << "" << QStringList{"   -   5"};
    // 123456 with two decimals is 1234.56; the point takes no cell of its own.
    QTest::newRow("six digits") << 1 << sixDigits << "D1=123456"
                                << "" << QStringList{"  1234.56"};
    // On two rows the six-digit value takes the lower row and the upper row stays blank: 655 is
    // 6.55.
    QTest::newRow("six digits on two rows") << 2 << sixDigits << "D1=655"
                                            << "" << QStringList{"", "     6.55"};
    QTest::newRow("six digits, negative") << 1 << ProjectTweak([sixDigits](CLedProject& p) {
        sixDigits(p);
        p.rightSigned = true;
    }) << "D1=-5"
                                          << "" << QStringList{"  -  0.05"};
    // Without sixDigits' count of 2, D1 is read as one word: 123456 - 65536 = 57920.
    QTest::newRow("a word register keeps 16 bits") << 1 << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.options().setSixDigitMode(true);
    }) << "D1=123456"
                                                   << "" << QStringList{"   57920"};
    // Value 1 picks RUN, because the fixture lists values 0|1|2| against STOP|RUN|ERR|.
    QTest::newRow("dynamic text row by value") << 1 << asIs << "D140=1"
                                               << "" << QStringList{"RUN"};
    // Value 0 shows the home areas instead of STOP: left D0 is 0 and right D1 is 5.
    QTest::newRow("a row of value 0 never shows") << 1 << asIs << "D140=0,D1=5"
                                                  << "" << QStringList{"  0    5"};
    // Dynamic text covers only the upper row, and the right area keeps the lower one.
    QTest::newRow("dynamic text over the upper row only") << 2 << asIs << "D140=2,D0=3,D1=42"
                                                          << "" << QStringList{"ERR", "      42"};
    // 9 matches no listed value, so the home areas are shown.
    QTest::newRow("no dynamic text row for the value") << 1 << asIs << "D140=9,D1=3"
                                                       << "" << QStringList{"  0    3"};
    QTest::newRow("without a home, page 0") << 1 << noHome << "D100=42"
                                            << "" << QStringList{"P1    42"};
    // F2 calls up C1 on D102 (five digits, one decimal, leading zeros), so 1234 shows as 0123.4
    // after the label.
    QTest::newRow("key to a page, leading zeros") << 1 << asIs << "D102=1234"
                                                  << "F2" << QStringList{"C1 0123.4"};
    QTest::newRow("a page on two rows") << 2 << asIs << "D102=1234"
                                        << "F2" << QStringList{"C1", "   0123.4"};
    QTest::newRow("signed and negative") << 1 << asIs << "D110=-56"
                                         << "F3" << QStringList{"H1 - 0.56"};
    // The stored -1 read as an unsigned word is 65535, which is 6553.5 with one decimal.
    QTest::newRow("unsigned page reads a word") << 1 << asIs << "D102=-1"
                                                << "F2" << QStringList{"C1 6553.5"};
    QTest::newRow("too large for its digits") << 1 << asIs << "D100=12345"
                                              << "F1" << QStringList{"P1  ----"};
    // F9 has no page, so the dynamic text stays up.
    QTest::newRow("a key without a page changes nothing") << 1 << asIs << "D140=2"
                                                          << "F9" << QStringList{"ERR"};
    // From home, three DOWNs reach pages 0, 1 and 2; UP then returns to page 1, C1.
    QTest::newRow("down and up") << 1 << asIs << "D102=5"
                                 << "DOWN,DOWN,DOWN,UP" << QStringList{"C1 0000.5"};
    // UP from home wraps to the last page, P2 on D130.
    QTest::newRow("up from home wraps to the last page") << 1 << asIs << "D130=7"
                                                         << "UP" << QStringList{"P2     7"};
    QTest::newRow("up on page 0 wraps to the last page") << 1 << asIs << "D130=7"
                                                         << "F1,UP" << QStringList{"P2     7"};
    QTest::newRow("home again") << 1 << asIs << "D140=1"
                                << "F1,HOME" << QStringList{"RUN"};
    // A nonzero alarm on D2 overrides the page that F2 called up, showing EE and the value with
    // zeros.
    QTest::newRow("the alarm before everything") << 1 << asIs << "D2=5,D102=1"
                                                 << "F2" << QStringList{"EE  0005"};
    QTest::newRow("the alarm on two rows") << 2 << asIs << "D2=12"
                                           << "" << QStringList{"EE", "    0012"};
    // The stored -1 does not fit the alarm field, so its digits are dashes.
    QTest::newRow("the alarm does not fit") << 1 << asIs << "D2=-1"
                                            << "" << QStringList{"EE  ----"};
    // With the alarm off, D2 is ignored and the dynamic text shows.
    QTest::newRow("no alarm when it is off")
        << 1 << ProjectTweak([](CLedProject& p) { p.useAlarm = false; }) << "D2=5,D140=1"
        << "" << QStringList{"RUN"};
}

void TestPanelSimulation::display()
{
    QFETCH(int, rows);
    QFETCH(ProjectTweak, tweak);
    QFETCH(QString, registers);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    // Registers are set before any key is pressed, so the alarm and dynamic text already apply
    // while keys move between pages.
    PanelSimulation simulation = panel(rows, tweak);
    set(simulation, registers);
    press(simulation, keys);
    QCOMPARE(simulation.display(), shown);
}

// Page P1 on D100, read as 32 bits, over every field width: a row has
// eight cells, the label at the start, the number at the end.
void TestPanelSimulation::pageRows_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("oneRow");
    QTest::addColumn<QString>("lowerRow");
    // The label takes two cells and the number is right-aligned in the last one.
    QTest::newRow("1 digit") << 1 << 0 << false << false << 7LL << "P1     7"
                             << "       7";
    QTest::newRow("1 digit, negative") << 1 << 0 << true << false << -7LL << "P1    -7"
                                       << "      -7";
    QTest::newRow("2 digits, does not fit") << 2 << 0 << false << false << 100LL << "P1    --"
                                            << "      --";
    // -12 in three digits: the sign cell, then a blank, then 12.
    QTest::newRow("3 digits, negative") << 3 << 0 << true << false << -12LL << "P1  - 12"
                                        << "    - 12";
    QTest::newRow("4 digits, negative does not fit")
        << 4 << 0 << true << false << -12345LL << "P1 -----"
        << "   -----";
    // Five digits plus the sign cell fill the six cells after the label.
    QTest::newRow("5 digits, negative") << 5 << 0 << true << false << -12345LL << "P1-12345"
                                        << "  -12345";
    QTest::newRow("5 digits, unsigned") << 5 << 1 << false << true << 99999LL << "P1 9999.9"
                                        << "   9999.9";
    // Six digits use every cell after the label, leaving none for a sign.
    QTest::newRow("6 digits, unsigned") << 6 << 0 << false << false << 123456LL << "P1123456"
                                        << "  123456";
    QTest::newRow("6 digits, signed positive") << 6 << 0 << true << false << 654321LL << "P1654321"
                                               << "  654321";
    QTest::newRow("6 digits, negative takes a digit cell")
        << 6 << 0 << true << false << -12345LL << "P1-12345"
        << "  -12345";
    QTest::newRow("6 digits, negative does not fit")
        << 6 << 0 << true << false << -123456LL << "P1------"
        << "  ------";
    QTest::newRow("6 digits, negative with zeros") << 6 << 2 << true << true << -5LL << "P1-000.05"
                                                   << "  -000.05";
    // -1 read as unsigned 32 bits is 4294967295, ten digits, far more than six.
    QTest::newRow("6 digits, unsigned reads 32 bits")
        << 6 << 0 << false << false << -1LL << "P1------"
        << "  ------";
}

void TestPanelSimulation::pageRows()
{
    QFETCH(int, digits);
    QFETCH(int, decimals);
    QFETCH(bool, isSigned);
    QFETCH(bool, zeros);
    QFETCH(qint64, value);
    QFETCH(QString, oneRow);
    QFETCH(QString, lowerRow);
    const ProjectTweak tweak = [&](CLedProject& p) {
        p.setPageTotalDigits(0, quint32(digits));
        p.setPageDecimals(0, quint32(decimals));
        p.setPageSigned(0, isSigned);
        p.setPageLeadingZero(0, zeros);
        // A count of 2 makes page 0 read D100 and D101 together as one 32-bit value.
        p.setPageCount(0, 2);
    };
    // Each case runs on one row (label and number together) and on two rows (label above, number
    // below).
    for (const int rows : {1, 2}) {
        PanelSimulation simulation = panel(rows, tweak);
        simulation.setRegister(*RegisterRef::parse("D100"), value);
        QVERIFY(simulation.showPage(0));
        QCOMPARE(simulation.display(),
                 rows == 1 ? QStringList{oneRow} : (QStringList{"P1", lowerRow}));
    }
}

// Texts that do not slide are cut to the row's eight cells; sliding ones
// are whole (the caller slides them).
void TestPanelSimulation::texts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("slide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << 1 << false << "RUN"
                          << "RUN";
    QTest::newRow("cut") << 1 << false << "STOPPED-NOW"
                         << "STOPPED-";
    QTest::newRow("cut on two rows") << 2 << false << "STOPPED-NOW"
                                     << "STOPPED-";
    // A point rides on the cell before it, so the row cuts after the eighth digit and keeps that
    // digit's point.
    QTest::newRow("a point takes no cell") << 1 << false << "1.2.3.4.5.6.7.8.9"
                                           << "1.2.3.4.5.6.7.8.";
    QTest::newRow("sliding: whole") << 1 << true << "STOPPED-NOW"
                                    << "STOPPED-NOW";
    // AB plus six spaces fills the eight cells; the cut drops CD and the trailing blanks are
    // removed.
    QTest::newRow("blank cells at the end left out") << 1 << false << "AB      CD"
                                                     << "AB";
}

void TestPanelSimulation::texts()
{
    QFETCH(int, rows);
    QFETCH(bool, slide);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // One text serves as dynamic text for value 5, as boot text and as screen-saver text, so all
    // three displays are checked against the same expectation.
    PanelSimulation simulation = panel(rows, [&](CLedProject& p) {
        p.options().setDynTextContents(text + QStringLiteral("|RUN|ERR|"));
        p.options().setDynTextValues(QStringLiteral("5|1|2|"));
        p.options().setDynTextSlide(slide);
        p.options().setBootText(text);
        p.options().setBootTextSlide(slide);
        p.screenSaverMode = 2;
        p.options().setScreenSaverText(text);
        p.options().setScreenSaverSlide(slide);
    });
    set(simulation, QStringLiteral("D140=5"));
    QCOMPARE(simulation.display().first(), shown);
    QCOMPARE(simulation.bootDisplay().first(), shown);
    QCOMPARE(simulation.saverDisplay().first(), shown);
    // A short text still yields one entry per panel row.
    QCOMPARE(simulation.display().size(), rows);
}

// PLC memory is 16-bit words: a register read as 32 bits is its word (low)
// and the next (high); it is written the same way, in two's complement.
void TestPanelSimulation::twoWordRegisters_data()
{
    QTest::addColumn<QString>("registers");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<QString>("shown");
    // 70000 = 1 * 65536 + 4464, which with one decimal is 7000.0.
    QTest::newRow("a value over 16 bits") << "D102=70000" << 4464LL << 1LL << "C1 7000.0";
    // -2 in 32-bit two's complement has low word 65534 and high word 65535.
    QTest::newRow("negative") << "D102=-2" << 65534LL << 65535LL << "C1-   0.2";
    // D103 = 1 alone makes D102 read 65536, shown as 6553.6.
    QTest::newRow("the high word alone") << "D103=1" << 0LL << 1LL << "C1 6553.6";
    // 4294967297 is 2^32 + 1; only the low 32 bits, 1, are kept.
    QTest::newRow("bits beyond 32 are dropped") << "D102=4294967297" << 1LL << 0LL << "C1    0.1";
}

void TestPanelSimulation::twoWordRegisters()
{
    QFETCH(QString, registers);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(QString, shown);
    PanelSimulation simulation = panel(1, [](CLedProject& p) {
        p.setPageCount(1, 2); // C1 on D102 and D103
        p.setPageSigned(1, true);
        p.setPageLeadingZero(1, false);
    });
    set(simulation, registers);
    QCOMPARE(qint64(simulation.memory().read(*RegisterRef::parse("D102"))), low);
    QCOMPARE(qint64(simulation.memory().read(*RegisterRef::parse("D103"))), high);
    // Key 2 calls up page 1, C1, because the fixture gives F1..F4 to pages 0..3.
    QVERIFY(simulation.pressKey(2));
    QCOMPARE(simulation.display(), QStringList{shown});
    // A word read as 16 bits is written as one word.
    set(simulation, QStringLiteral("D100=70000"));
    // P1 reads D100 as one word, so 70000 keeps 4464 and D101 stays 0.
    QCOMPARE(simulation.memory().read(*RegisterRef::parse("D100")), 4464u);
    QCOMPARE(simulation.memory().read(*RegisterRef::parse("D101")), 0u);
}

void TestPanelSimulation::lamps_data()
{
    QTest::addColumn<QString>("registers");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("tLamp");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("state");
    const int off = int(PanelSimulation::Lamp::Off);
    const int on = int(PanelSimulation::Lamp::On);
    const int flickering = int(PanelSimulation::Lamp::Flickering);
    // F1's lamp belongs to P1, so it is on only while P1 is up.
    QTest::newRow("F1 lamp with its page") << ""
                                           << "F1" << false << 1 << on;
    QTest::newRow("F1 lamp on another page") << ""
                                             << "F2" << false << 1 << off;
    QTest::newRow("F2 lamp flickers") << ""
                                      << "F2" << false << 2 << flickering;
    // A lamp whose flicker was never set flickers, as the image's flicker bits say.
    QTest::newRow("F lamp from its register bit") << "M12=1"
                                                  << "" << false << 3 << flickering;
    QTest::newRow("F lamp set not to flicker") << "M10=1"
                                               << "" << false << 1 << on;
    QTest::newRow("no lamp at home") << ""
                                     << "" << false << 1 << off;
    QTest::newRow("T1 with its page") << ""
                                      << "F1" << true << 1 << on;
    QTest::newRow("T2 flickers with H1") << ""
                                         << "F3" << true << 2 << flickering;
    // T lamp bits start at M20, so M27 is T8.
    QTest::newRow("T8 from its register bit") << "M27=1"
                                              << "" << true << 8 << flickering;
    QTest::newRow("T1 from its register bit") << "M20=1"
                                              << "" << true << 1 << on;
    // M28 is the clock point and lights no lamp, so T9 moves to M29 and T10 to M30.
    QTest::newRow("the clock point is no lamp") << "M28=1"
                                                << "" << true << 9 << off;
    QTest::newRow("T9 after the clock point") << "M29=1"
                                              << "" << true << 9 << flickering;
    QTest::newRow("T10") << "M30=1"
                         << "" << true << 10 << flickering;
}

void TestPanelSimulation::lamps()
{
    QFETCH(QString, registers);
    QFETCH(QString, keys);
    QFETCH(bool, tLamp);
    QFETCH(int, n);
    QFETCH(int, state);
    PanelSimulation simulation = panel(1);
    set(simulation, registers);
    press(simulation, keys);
    QCOMPARE(int(tLamp ? simulation.tLamp(n) : simulation.fLamp(n)), state);
}

void TestPanelSimulation::settingAPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<quint32>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("stored");
    using R = PanelSimulation::SetResult;
    // P1 is limited to 0..1200 by the fixture: 1200 is stored, and out-of-range values leave the
    // register at 0.
    QTest::newRow("within the limits") << "F1" << 1200LL << 0u << int(R::Done) << 1200LL;
    QTest::newRow("above the maximum") << "F1" << 1201LL << 0u << int(R::AboveMaximum) << 0LL;
    QTest::newRow("below the minimum") << "F1" << -1LL << 0u << int(R::BelowMinimum) << 0LL;
    QTest::newRow("not settable") << "F2" << 5LL << 0u << int(R::NotSettable) << 0LL;
    // P2 is encrypted; 2468 is the fixture's password.
    QTest::newRow("wrong password") << "F4" << 5LL << 1111u << int(R::WrongPassword) << 0LL;
    QTest::newRow("with the password") << "F4" << 5LL << 2468u << int(R::Done) << 5LL;
}

void TestPanelSimulation::settingAPage()
{
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(quint32, password);
    QFETCH(int, result);
    QFETCH(qint64, stored);
    PanelSimulation simulation = panel(1);
    press(simulation, key);
    QCOMPARE(int(simulation.setPageValue(value, password)), result);
    // The stored value is read from the register of the page now shown, so a refused set must
    // leave it at 0.
    const CLedRegister& reg = simulation.project().page(simulation.currentPage())->reg;
    QCOMPARE(simulation.registerValue(RegisterRef::of(reg)), stored);
}

void TestPanelSimulation::everyRegisterOnceWithItsUses()
{
    const PanelSimulation simulation = panel(1, [](CLedProject& p) {
        p.setPageAddress(1, 100); // C1 shares P1's register
    });
    QMap<QString, QString> uses;
    for (const PanelSimulation::Use& use : simulation.registers()) {
        // Each register may appear only once; registers with several uses join their roles into
        // one entry.
        QVERIFY2(!uses.contains(use.reg.name()), qPrintable(use.reg.name()));
        uses.insert(use.reg.name(), use.role);
    }
    QCOMPARE(uses.value("D100"), QStringLiteral("page 0 (P1), page 1 (C1)"));
    QCOMPARE(uses.value("M0"), QStringLiteral("F1 key"));
    QCOMPARE(uses.value("M19"), QStringLiteral("F10 lamp"));
    QCOMPARE(uses.value("M28"), QStringLiteral("clock point"));
    // The default buzzer bit is the T10 lamp's: both uses are listed.
    QCOMPARE(uses.value("M30"), QStringLiteral("T10 lamp, buzzer"));
    QCOMPARE(uses.value("D2"), QStringLiteral("alarm"));
    QCOMPARE(uses.value("D140"), QStringLiteral("dynamic text"));
    QCOMPARE(uses.value("D0"), QStringLiteral("custom left"));
    QCOMPARE(uses.value("D1"), QStringLiteral("custom right"));
    // D101 is not listed while P1 reads only one word.
    QVERIFY(!uses.contains("D101"));

    // A count of 2 on page 0 makes D100 two words, while C1's D102 stays one.
    const PanelSimulation wide = panel(1, [](CLedProject& p) { p.setPageCount(0, 2); });
    QCOMPARE(wide.wordsOf(*RegisterRef::parse("D100")), 2);
    QCOMPARE(wide.wordsOf(*RegisterRef::parse("D102")), 1);
    bool listed = false;
    for (const PanelSimulation::Use& use : wide.registers())
        listed = listed || (use.reg.name() == "D101" && use.role == "high word of D100");
    QVERIFY(listed);
}

void TestPanelSimulation::everyTwoWordUseHasItsHighWord_data()
{
    QTest::addColumn<QString>("use"); // which register reads two words
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("role"); // of the high word
    QTest::newRow("a page") << "page"
                            << "D100"
                            << "high word of D100";
    QTest::newRow("the alarm") << "alarm"
                               << "D2"
                               << "high word of D2";
    QTest::newRow("a buzzer on a word") << "buzzer"
                                        << "D50"
                                        << "high word of D50";
    QTest::newRow("the dynamic text") << "dynamic"
                                      << "D140"
                                      << "high word of D140";
}

// Whatever reads a register as 32 bits (a count of 2 or more) reads its
// next word too: the map lists that word, and a value set on the register
// is written over both words, as the panel reads it.
void TestPanelSimulation::everyTwoWordUseHasItsHighWord()
{
    QFETCH(QString, use);
    QFETCH(QString, low);
    QFETCH(QString, role);
    PanelSimulation simulation = panel(1, [&use](CLedProject& p) {
        if (use == QLatin1String("page"))
            p.setPageCount(0, 2);
        else if (use == QLatin1String("alarm"))
            p.alarmRegister.count = 2;
        else if (use == QLatin1String("buzzer")) {
            p.buzzerRegister = p.alarmRegister; // a D register
            p.buzzerRegister.address = 50;
            p.buzzerRegister.count = 2;
        } else {
            p.extraRegisters[0].count = 2;
        }
    });
    const RegisterRef reg = *RegisterRef::parse(low);
    RegisterRef high = reg;
    // The high word is at the next address, for example D100 and D101.
    ++high.address;
    QCOMPARE(simulation.wordsOf(reg), 2);
    bool listed = false;
    for (const PanelSimulation::Use& each : simulation.registers())
        listed = listed || (each.reg == high && each.role.contains(role));
    QVERIFY(listed);
    set(simulation, low + QStringLiteral("=70000"));
    QCOMPARE(simulation.memory().read(reg), 4464u);
    QCOMPARE(simulation.memory().read(high), 1u);
    QCOMPARE(simulation.registerValue(reg), 70000);
}

void TestPanelSimulation::customAreasInTheMapFollowTheImage_data()
{
    QTest::addColumn<bool>("sixDigits");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("both areas") << false << true << true;
    // In six-digit mode with neither area used, no custom register is listed.
    QTest::newRow("six digits, right area unused") << true << false << false;
    QTest::newRow("six digits, left area used") << true << true << true;
    QTest::newRow("six digits, only the right area") << true << false << true;
}

// The map lists a custom area's register exactly when the image holds it:
// where its area is used, in six-digit mode too.
void TestPanelSimulation::customAreasInTheMapFollowTheImage()
{
    QFETCH(bool, sixDigits);
    QFETCH(bool, left);
    QFETCH(bool, right);
    const PanelSimulation simulation = panel(1, [&](CLedProject& p) {
        p.options().setSixDigitMode(sixDigits);
        p.useCustomLeft = left;
        p.useCustomRight = right;
    });
    QStringList roles;
    // Only the custom-area uses are picked out, in the order uses returns them.
    for (const PanelSimulation::Use& use : simulation.uses()) {
        if (use.kind == PanelSimulation::Use::CustomLeft ||
            use.kind == PanelSimulation::Use::CustomRight)
            roles << use.reg.name() + QLatin1Char(' ') + use.role;
    }
    QStringList expected;
    if (left)
        expected << QStringLiteral("D0 custom left");
    if (right)
        expected << QStringLiteral("D1 custom right");
    // The expected list names left before right.
    QCOMPARE(roles, expected);
    // What the image holds, read back as a panel reads it.
    QCOMPARE(simulation.project().useCustomLeft, left);
    QCOMPARE(simulation.project().useCustomRight, right);
}

void TestPanelSimulation::bootAndScreenSaverTexts()
{
    PanelSimulation two = panel(2, [](CLedProject& p) {
        p.screenSaverMode = 2;
        p.options().setScreenSaverText(QStringLiteral("PAUSE"));
    });
    // Boot text takes the upper row of two, and the lower row stays empty.
    QCOMPARE(two.bootDisplay(), (QStringList{"HELLO", ""}));
    // The fixture's boot time of 3 seconds.
    QCOMPARE(two.bootSeconds(), 3);
    QCOMPARE(two.saverDisplay(), (QStringList{"PAUSE", ""}));
    const PanelSimulation quiet =
        panel(1, [](CLedProject& p) { p.options().setBootTextEnabled(false); });
    // With boot text off there are no boot rows at all, not even blank ones.
    QVERIFY(quiet.bootDisplay().isEmpty());
    QCOMPARE(quiet.saverDisplay(), quiet.display()); // dimmed or dark: the caller's
}

void TestPanelSimulation::registerNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::newRow("word") << "D102" << true << "D102";
    // The type letter is upper-cased in the name.
    QTest::newRow("bit, lower case") << "m7" << true << "M7";
    QTest::newRow("station") << "2:D102" << true << "2:D102";
    // Station 0 is valid but does not appear in the name.
    QTest::newRow("station 0 is left out") << "0:M1" << true << "M1";
    QTest::newRow("other type") << "X5" << false << "";
    QTest::newRow("no address") << "D" << false << "";
    // An address that long is refused.
    QTest::newRow("too long") << "D12345678901" << false << "";
}

void TestPanelSimulation::registerNames()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    const std::optional<RegisterRef> reg = RegisterRef::parse(text);
    QCOMPARE(reg.has_value(), valid);
    if (valid)
        QCOMPARE(reg->name(), name);
}

void TestPanelSimulation::slide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    // A text that fits the width never moves, whatever the step.
    QTest::newRow("fits: stays") << "RUN" << 5 << "RUN";
    // Step 1 brings the first letter in at the right edge, and by step 4 the row shows ABCD.
    QTest::newRow("runs in from the right") << "ABCDEF" << 1 << "   A";
    QTest::newRow("fills the row") << "ABCDEF" << 4 << "ABCD";
    // At step 9 only the last letter is left, at the left edge.
    QTest::newRow("runs out to the left") << "ABCDEF" << 9 << "F   ";
    QTest::newRow("and again") << "ABCDEF" << 10 << "    ";
    // A round lasts 10 steps, the text's 6 letters plus the width of 4, so step 11 looks like step
    // 1.
    QTest::newRow("one more round") << "ABCDEF" << 11 << "   A";
}

void TestPanelSimulation::slide()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(QString, shown);
    // A width of 4 instead of a row's eight keeps the cases short.
    QCOMPARE(PanelDisplay::slide(text, 4, step), shown);
}

QTEST_MAIN(TestPanelSimulation)
#include "TestPanelSimulation.moc"
