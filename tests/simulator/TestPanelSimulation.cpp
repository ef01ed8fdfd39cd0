#include "SimulatorFixture.h"
#include "simulator/PanelDisplay.h"
#include "simulator/PanelSimulation.h"

#include <QtTest>

using ProjectTweak = std::function<void(CLedProject&)>;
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
    static PanelSimulation panel(int rows, const ProjectTweak& tweak = {})
    {
        return PanelSimulation(linePanelImage(tweak), rows);
    }
    static void set(PanelSimulation& panel, const QString& assignments)
    {
        for (const QString& one : assignments.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = one.split(QLatin1Char('='));
            panel.memory().setValue(*RegisterRef::parse(parts.at(0)), parts.at(1).toLongLong());
        }
    }
    static void press(PanelSimulation& panel, const QString& keys)
    {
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
    QTest::newRow("leading zeros, one decimal") << 1234LL << 5 << 1 << false << true << " 0123.4";
    QTest::newRow("spaces, one decimal") << 1234LL << 5 << 1 << false << false << "  123.4";
    QTest::newRow("a digit before the point") << -56LL << 4 << 2 << true << false << "- 0.56";
    QTest::newRow("zero with decimals") << 0LL << 4 << 2 << false << false << "  0.00";
    QTest::newRow("zero, leading zeros") << 0LL << 4 << 0 << false << true << " 0000";
    QTest::newRow("exactly fits") << 9999LL << 4 << 0 << false << false << " 9999";
    QTest::newRow("does not fit") << 12345LL << 4 << 0 << false << false << " ----";
    QTest::newRow("does not fit, the point stays")
        << 123456LL << 4 << 2 << true << true << " --.--";
    QTest::newRow("negative does not fit") << -12345LL << 4 << 0 << true << false << "-----";
    QTest::newRow("decimals need a digit in front") << 5LL << 2 << 2 << false << false << " --";
    QTest::newRow("smallest 64-bit value")
        << std::numeric_limits<qint64>::min() << 6 << 0 << true << false << "-------";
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
    QTest::newRow("unsigned word of -1") << -1LL << 1 << false << 65535LL;
    QTest::newRow("signed word of 65535") << 65535LL << 1 << true << -1LL;
    QTest::newRow("word keeps 16 bits") << 70000LL << 1 << false << 4464LL;
    QTest::newRow("double word, unsigned") << -1LL << 2 << false << 4294967295LL;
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
    const ProjectTweak asIs;
    const ProjectTweak noDynamicText = [](CLedProject& p) { p.options().setDynTextRows(0); };
    const ProjectTweak sixDigits = [](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.options().setSixDigitMode(true);
        p.rightDecimals = 2;
        p.rightRegister.count = 2; // six digits need a double word
    };
    const ProjectTweak noHome = [](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.useCustomLeft = false;
        p.useCustomRight = false;
    };
    QTest::newRow("home: the custom areas") << 1 << noDynamicText << "D0=7,D1=1234"
                                            << "" << QStringList{"  7 1234"};
    QTest::newRow("home on two rows") << 2 << noDynamicText << "D0=7,D1=1234"
                                      << "" << QStringList{"  7", " 1234"};
    QTest::newRow("six digits") << 1 << sixDigits << "D1=123456"
                                << "" << QStringList{" 1234.56"};
    QTest::newRow("six digits on two rows") << 2 << sixDigits << "D1=655"
                                            << "" << QStringList{"", "    6.55"};
    QTest::newRow("a word register keeps 16 bits") << 1 << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(0);
        p.options().setSixDigitMode(true);
    }) << "D1=123456"
                                                   << "" << QStringList{"  57920"};
    QTest::newRow("dynamic text row by value") << 1 << asIs << "D140=1"
                                               << "" << QStringList{"RUN"};
    QTest::newRow("no dynamic text row for the value") << 1 << asIs << "D140=9,D1=3"
                                                       << "" << QStringList{"  0    3"};
    QTest::newRow("without a home, page 0") << 1 << noHome << "D100=42"
                                            << "" << QStringList{"P1   42"};
    QTest::newRow("key to a page, leading zeros") << 1 << asIs << "D102=1234"
                                                  << "F2" << QStringList{"C1 0123.4"};
    QTest::newRow("a page on two rows") << 2 << asIs << "D102=1234"
                                        << "F2" << QStringList{"C1", " 0123.4"};
    QTest::newRow("signed and negative") << 1 << asIs << "D110=-56"
                                         << "F3" << QStringList{"H1- 0.56"};
    QTest::newRow("unsigned page reads a word") << 1 << asIs << "D102=-1"
                                                << "F2" << QStringList{"C1 6553.5"};
    QTest::newRow("too large for its digits") << 1 << asIs << "D100=12345"
                                              << "F1" << QStringList{"P1 ----"};
    QTest::newRow("a key without a page changes nothing") << 1 << asIs << "D140=2"
                                                          << "F9" << QStringList{"ERR"};
    QTest::newRow("down and up") << 1 << asIs << "D102=5"
                                 << "DOWN,DOWN,DOWN,UP" << QStringList{"C1 0000.5"};
    QTest::newRow("up from home wraps to the last page") << 1 << asIs << "D130=7"
                                                         << "UP" << QStringList{"P2  7"};
    QTest::newRow("home again") << 1 << asIs << "D140=0"
                                << "F1,HOME" << QStringList{"STOP"};
    QTest::newRow("the alarm before everything") << 1 << asIs << "D2=5,D102=1"
                                                 << "F2" << QStringList{"EE 0005"};
    QTest::newRow("the alarm on two rows") << 2 << asIs << "D2=12"
                                           << "" << QStringList{"EE", " 0012"};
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
    PanelSimulation simulation = panel(rows, tweak);
    set(simulation, registers);
    press(simulation, keys);
    QCOMPARE(simulation.display(), shown);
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
    QTest::newRow("T8 from its register bit") << "M27=1"
                                              << "" << true << 8 << flickering;
    QTest::newRow("T1 from its register bit") << "M20=1"
                                              << "" << true << 1 << on;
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
    QTest::newRow("within the limits") << "F1" << 1200LL << 0u << int(R::Done) << 1200LL;
    QTest::newRow("above the maximum") << "F1" << 1201LL << 0u << int(R::AboveMaximum) << 0LL;
    QTest::newRow("below the minimum") << "F1" << -1LL << 0u << int(R::BelowMinimum) << 0LL;
    QTest::newRow("not settable") << "F2" << 5LL << 0u << int(R::NotSettable) << 0LL;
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
    const CLedRegister& reg = simulation.project().page(simulation.currentPage())->reg;
    QCOMPARE(simulation.memory().value(RegisterRef::of(reg)), stored);
}

void TestPanelSimulation::everyRegisterOnceWithItsUses()
{
    const PanelSimulation simulation = panel(1, [](CLedProject& p) {
        p.setPageAddress(1, 100); // C1 shares P1's register
    });
    QMap<QString, QString> uses;
    for (const PanelSimulation::Use& use : simulation.registers()) {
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
}

void TestPanelSimulation::bootAndScreenSaverTexts()
{
    PanelSimulation two = panel(2, [](CLedProject& p) {
        p.screenSaverMode = 2;
        p.options().setScreenSaverText(QStringLiteral("PAUSE"));
    });
    QCOMPARE(two.bootDisplay(), (QStringList{"HELLO", ""}));
    QCOMPARE(two.bootSeconds(), 3);
    QCOMPARE(two.saverDisplay(), (QStringList{"PAUSE", ""}));
    const PanelSimulation quiet =
        panel(1, [](CLedProject& p) { p.options().setBootTextEnabled(false); });
    QVERIFY(quiet.bootDisplay().isEmpty());
    QCOMPARE(quiet.saverDisplay(), quiet.display()); // dimmed or dark: the caller's
}

void TestPanelSimulation::registerNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::newRow("word") << "D102" << true << "D102";
    QTest::newRow("bit, lower case") << "m7" << true << "M7";
    QTest::newRow("station") << "2:D102" << true << "2:D102";
    QTest::newRow("station 0 is left out") << "0:M1" << true << "M1";
    QTest::newRow("other type") << "X5" << false << "";
    QTest::newRow("no address") << "D" << false << "";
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
    QTest::newRow("fits: stays") << "RUN" << 5 << "RUN";
    QTest::newRow("runs in from the right") << "ABCDEF" << 1 << "   A";
    QTest::newRow("fills the row") << "ABCDEF" << 4 << "ABCD";
    QTest::newRow("runs out to the left") << "ABCDEF" << 9 << "F   ";
    QTest::newRow("and again") << "ABCDEF" << 10 << "    ";
    QTest::newRow("one more round") << "ABCDEF" << 11 << "   A";
}

void TestPanelSimulation::slide()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(QString, shown);
    QCOMPARE(PanelDisplay::slide(text, 4, step), shown);
}

QTEST_MAIN(TestPanelSimulation)
#include "TestPanelSimulation.moc"
