/*
 * Runs the simulator from the command line. run() parses the options that describe() declares,
 * loads the image and builds a PanelSimulation. With --plc, it hands the panel to OnlineCli;
 * otherwise it applies the scripted steps and prints what the panel shows. applySteps() applies
 * --set, then --page, then --keys, then --set-value, and stops at the first failure. It takes an
 * optional OnlineSimulation so that key bits and set values reach a PLC. printed() renders rows,
 * lamps and buzzer as text or JSON, printOut() writes them, and every failure goes through error()
 * and maps to an Exit code.
 */
#include "tools/segmo-simulator/SimulatorCli.h"

#include "SegmoBuild.h"
#include "online/OnlineSimulation.h"
#include "simulator/ImageSource.h"
#include "simulator/PanelSimulation.h"
#include "tools/segmo-simulator/OnlineCli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace SimulatorCli {

void error(const QString& text)
{
    std::fprintf(stderr, "segmo-simulator: %s\n", qPrintable(text));
}

bool printOut(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // Success needs both a clean flush and a clear error flag, so an unwritable standard output
    // becomes OutputFailed in run().
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

namespace {

// "D102=5", "M100=1", "2:D102=-3": written the way the image reads the register.
bool applySet(PanelSimulation& panel, const QString& assignment)
{
    // Without '=', indexOf gives -1, so left(-1) and mid(0) each return the whole text; the equals
    // < 0 test below is what rejects such input.
    const int equals = assignment.indexOf(QLatin1Char('='));
    const std::optional<RegisterRef> reg = RegisterRef::parse(assignment.left(equals));
    bool ok = false;
    const qint64 value = assignment.mid(equals + 1).toLongLong(&ok);
    if (equals < 0 || !reg || !ok) {
        error(QStringLiteral("--set %1: expected REG=VALUE, for example D102=25").arg(assignment));
        return false;
    }
    // A bit register takes only 0 or 1, so "M100=2" is refused here, while a word register takes
    // any 64-bit value that parses.
    if (reg->bit && value != 0 && value != 1) {
        error(QStringLiteral("--set %1: %2 is a bit, 0 or 1").arg(assignment, reg->name()));
        return false;
    }
    panel.setRegister(*reg, value);
    return true;
}

// An F key is held while it is pressed: with writes on, its key bit reaches
// the PLC as 1 and then 0.
bool applyKey(PanelSimulation& panel, OnlineSimulation* online, const QString& key)
{
    // The key bit is written as 1 before the panel handles the press and as 0 after it, as a real
    // press and release would be. When fKeyNumber gives 0, nothing goes to the PLC. If the first
    // write fails, the key is never pressed.
    const int f = PanelSimulation::fKeyNumber(key);
    QString why;
    if (online && f != 0 && !online->holdKey(f, true, &why)) {
        error(QStringLiteral("--keys %1: %2").arg(key, why));
        return false;
    }
    // The release is written before the name is judged, so a bit set above is cleared again even
    // when the panel does not know the key.
    const bool known = panel.pressKeyNamed(key);
    if (online && f != 0 && !online->holdKey(f, false, &why)) {
        error(QStringLiteral("--keys %1: %2").arg(key, why));
        return false;
    }
    if (known)
        return true;
    error(QStringLiteral("--keys: no key %1 (F1..F10, UP, DOWN, HOME)").arg(key));
    return false;
}

// "--set-value 125" or "125/2468" for an encrypted page.
bool applySetValue(PanelSimulation& panel, OnlineSimulation* online, const QString& text)
{
    // "125/2468" splits into a value of 125 and a password of 2468, and "125" alone gets password
    // 0. For "1/2/3", passwordOk stays false and the size test fails too.
    const QStringList parts = text.split(QLatin1Char('/'));
    bool valueOk = false;
    bool passwordOk = parts.size() == 1;
    const qint64 raw = parts.value(0).toLongLong(&valueOk);
    const quint32 password = parts.size() == 2 ? parts[1].toUInt(&passwordOk) : 0;
    if (!valueOk || !passwordOk || parts.size() > 2) {
        error(QStringLiteral("--set-value %1: expected VALUE or VALUE/PASSWORD").arg(text));
        return false;
    }
    QString why;
    const PanelSimulation::SetResult result =
        online ? online->setPageValue(raw, password, &why) : panel.setPageValue(raw, password);
    // Indexed by the SetResult value, so these strings follow that enum's order; slot 0 is Done,
    // which never reaches the lookup.
    static const char* const refusals[] = {nullptr, "the page shown is not settable",
                                           "wrong password", "below the page's minimum",
                                           "above the page's maximum"};
    if (result != PanelSimulation::SetResult::Done) {
        error(QStringLiteral("--set-value %1: %2").arg(text, QLatin1String(refusals[int(result)])));
        return false;
    }
    // On the online path, a Done result can still come with a reason in why, and that is reported
    // as a failure as well.
    if (!why.isEmpty()) {
        error(QStringLiteral("--set-value %1: %2").arg(text, why));
        return false;
    }
    return true;
}

// Ten lamps: a lit one shows its number (10 as 0), a flickering one "*",
// an unlit one ".".
QString lampRow(const PanelSimulation& panel, bool tLamps)
{
    // Each lamp takes one character, and n % 10 makes lamp 10 print as '0': an F row with lamps 1
    // and 10 lit and the rest off reads "1........0".
    QString row;
    for (int n = 1; n <= PanelSimulation::kKeys; ++n) {
        switch (tLamps ? panel.tLamp(n) : panel.fLamp(n)) {
        case PanelSimulation::Lamp::On:
            row += QChar(QLatin1Char('0' + n % 10));
            break;
        case PanelSimulation::Lamp::Flickering:
            row += QLatin1Char('*');
            break;
        case PanelSimulation::Lamp::Off:
            row += QLatin1Char('.');
            break;
        }
    }
    return row;
}

QJsonArray lampStates(const PanelSimulation& panel, bool tLamps)
{
    // Indexed by the lamp's enum value, so the names follow the order of PanelSimulation::Lamp.
    static const char* const names[] = {"off", "on", "flickering"};
    QJsonArray states;
    for (int n = 1; n <= PanelSimulation::kKeys; ++n)
        states.append(QLatin1String(names[int(tLamps ? panel.tLamp(n) : panel.fLamp(n))]));
    return states;
}

} // namespace

QByteArray printed(const PanelSimulation& panel, const QStringList& rows, bool json)
{
    // In JSON, the page is null while the home screen is shown. The text form ends every row and
    // the lamp line with a newline and uses the local 8-bit encoding.
    if (json) {
        const int page = panel.shownPage();
        const QJsonObject object{
            {QStringLiteral("rows"), QJsonArray::fromStringList(rows)},
            {QStringLiteral("tLamps"), lampStates(panel, true)},
            {QStringLiteral("fLamps"), lampStates(panel, false)},
            {QStringLiteral("buzzer"), panel.buzzerOn()},
            {QStringLiteral("alarm"), panel.alarmShown()},
            {QStringLiteral("page"), page == PanelSimulation::kHome ? QJsonValue() : page}};
        return QJsonDocument(object).toJson(QJsonDocument::Indented);
    }
    QString text;
    for (const QString& row : rows)
        text += row + QLatin1Char('\n');
    text += QStringLiteral("T: %1  F: %2  buzzer: %3\n")
                .arg(lampRow(panel, true), lampRow(panel, false),
                     panel.buzzerOn() ? QStringLiteral("on") : QStringLiteral("off"));
    return text.toLocal8Bit();
}

namespace {

int readRows(const QCommandLineParser& parser, const QStringList& arguments, int& rows)
{
    // Starts from the row count the program's own name implies (argument 0), then lets --rows
    // override it. Text that is no number parses as 0 and is refused just like 3.
    rows = rowsForProgram(arguments.value(0));
    if (!parser.isSet(QStringLiteral("rows")))
        return Done;
    rows = parser.value(QStringLiteral("rows")).toInt();
    if (rows == 1 || rows == 2)
        return Done;
    error(QStringLiteral("--rows: 1 or 2"));
    return BadArguments;
}

} // namespace

int applySteps(const QCommandLineParser& parser, PanelSimulation& panel, OnlineSimulation* online)
{
    // Registers are set first, so the page, the keys and the set value below all see these values.
    for (const QString& assignment : parser.values(QStringLiteral("set"))) {
        if (!applySet(panel, assignment))
            return BadArguments;
    }
    if (parser.isSet(QStringLiteral("page"))) {
        bool ok = false;
        const int page = parser.value(QStringLiteral("page")).toInt(&ok);
        if (!ok || !panel.showPage(page)) {
            error(QStringLiteral("--page: no page %1").arg(parser.value(QStringLiteral("page"))));
            return BadArguments;
        }
    }
    const QString keys = parser.value(QStringLiteral("keys"));
    // Empty entries, as in "F1,,F2" or a trailing comma, are skipped, and the first failing key
    // stops the rest.
    for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!applyKey(panel, online, key))
            return BadArguments;
    }
    if (parser.isSet(QStringLiteral("set-value")) &&
        !applySetValue(panel, online, parser.value(QStringLiteral("set-value"))))
        return BadArguments;
    return Done;
}

int rowsForProgram(const QString& programPath)
{
    // Only the file name is compared, so a directory path that contains this text does not count.
    return QFileInfo(programPath).fileName().startsWith(QLatin1String("KavioMoniter2")) ? 2 : 1;
}

QString modelListFile()
{
    // Looks beside the executable, not in the working directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Model.ini");
}

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Plays a compiled panel image (ledprj.hex) or a .kavio project as a panel would,\n"
        "in a window, or with --print without one. Each printed row is the row's eight\n"
        "cells (a \".\" takes none, blank cells at the end left out); a text that slides\n"
        "is printed whole, as it is before any sliding (no time passes). A line of the\n"
        "lamps and the buzzer follows: a lit lamp shows its number (10 as 0), a\n"
        "flickering one \"*\", an unlit one \".\".\n"
        "With --plc the registers come from a live PLC over Modbus (online simulation):\n"
        "Generic Modbus (RTU or ASCII slave) and Delta DVP, on a serial port or over\n"
        "Modbus TCP. 0X, 1X, 3X and 4X are read as coils, discrete inputs, input and\n"
        "holding registers at the address given; Delta's S, X, Y, T, M, C and D at\n"
        "Delta's communication addresses (X and Y in octal); an image's M as a coil\n"
        "and its D as a holding register. Nothing is written to the PLC unless\n"
        "--plc-write is given.\n"
        "Exit codes: 0 done, 1 bad arguments, 2 an image that cannot be read, is broken\n"
        "or is one the panel would refuse (or a PLC the online simulation cannot reach),\n"
        "4 the output cannot be written, 5 no answer from the PLC, 6 a Modbus exception\n"
        "(the register named on standard error)."));
    parser.addOptions({
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         QStringLiteral("Show the version and end.")},
        {QStringLiteral("print"),
         QStringLiteral("Print what the panel shows and end (no window).")},
        {QStringLiteral("json"),
         QStringLiteral("Print rows, lamps, buzzer, alarm and the shown page as one JSON object "
                        "(no window).")},
        {QStringLiteral("rows"), QStringLiteral("1 or 2 rows of digits."), QStringLiteral("N")},
        {QStringLiteral("page"), QStringLiteral("Show page N."), QStringLiteral("N")},
        {QStringLiteral("set"),
         QStringLiteral("Set a PLC register, e.g. D102=25 (two words where the image reads it "
                        "as 32 bits; a bit takes 0 or 1)."),
         QStringLiteral("REG=VALUE")},
        {QStringLiteral("keys"), QStringLiteral("Press keys in order: F1..F10, UP, DOWN, HOME."),
         QStringLiteral("LIST")},
        {QStringLiteral("boot"), QStringLiteral("Show the boot text's rows.")},
        {QStringLiteral("set-value"),
         QStringLiteral("Set value on the shown page (after --page and --keys), as the panel "
                        "takes it: VALUE without decimals, or VALUE/PASSWORD for an encrypted "
                        "page."),
         QStringLiteral("VALUE")},
        {QStringLiteral("plc"),
         QStringLiteral("Online simulation: read the registers from a live PLC over Modbus, "
                        "at a port (COM3, /dev/ttyUSB0) or tcp://HOST[:PORT] (port 502)."),
         QStringLiteral("TARGET")},
        {QStringLiteral("plc-link"),
         QStringLiteral("The serial link instead of the project's: BAUD,DATABITS,PARITY,STOPBITS "
                        "(parity N, E or O), e.g. 9600,8,E,1."),
         QStringLiteral("LINK")},
        {QStringLiteral("station"),
         QStringLiteral("The PLC's station (TCP: unit id) instead of the project's; registers "
                        "with a station of their own keep it."),
         QStringLiteral("N")},
        {QStringLiteral("plc-write"),
         QStringLiteral("Let the simulator write to the PLC what the panel writes (F key bits, "
                        "Set value). Off by default: a live PLC drives machines.")},
        {QStringLiteral("interval"), QStringLiteral("Milliseconds between polls (200)."),
         QStringLiteral("MS")},
        {QStringLiteral("timeout"), QStringLiteral("Milliseconds to wait for each answer (500)."),
         QStringLiteral("MS")},
        {QStringLiteral("watch"),
         QStringLiteral("With --plc, no window: print the time and the rows each time they "
                        "change, until Ctrl+C or --count changes.")},
        {QStringLiteral("count"), QStringLiteral("With --watch, end after N changes."),
         QStringLiteral("N")},
    });
    parser.addPositionalArgument(QStringLiteral("IMAGE"),
                                 QStringLiteral("ledprj.hex or a .kavio project."));
}

// Arguments that do not parse count as windowless, so that run() prints the parse error on the
// console.
bool runsWithoutWindow(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments))
        return true;
    // --watch belongs here too, though the header's list leaves it out.
    for (const char* option : {"print", "json", "help", "version", "watch"}) {
        if (parser.isSet(QLatin1String(option)))
            return true;
    }
    return false;
}

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        error(parser.errorText());
        return BadArguments;
    }
    // Help and version are answered before an IMAGE is required, so they work without one.
    if (parser.isSet(QStringLiteral("help")))
        return printOut(parser.helpText().toLocal8Bit()) ? Done : OutputFailed;
    if (parser.isSet(QStringLiteral("version")))
        return printOut("segmo-simulator " SEGMO_VERSION "\n") ? Done : OutputFailed;
    if (parser.positionalArguments().size() != 1) {
        error(QStringLiteral("expected one IMAGE"));
        return BadArguments;
    }
    int rows = 1;
    // rows stays 1 only until readRows sets it from the program name or --rows.
    if (const int exit = readRows(parser, arguments, rows); exit != Done)
        return exit;
    const QString path = parser.positionalArguments().first();
    CLedDecodedImage image;
    QString why;
    std::optional<CLedProject> source;
    // source receives the loaded project, if there is one, and is handed to the online path below.
    if (ImageSource::load(path, SimulatorCli::modelListFile(), image, &why, &source) !=
        ImageSource::Loaded) {
        error(QStringLiteral("%1: %2").arg(path, why));
        return BrokenImage;
    }
    PanelSimulation panel(std::move(image), rows);
    // With --plc, OnlineCli::run decides the exit code, and it is returned unchanged.
    if (parser.isSet(QStringLiteral("plc")))
        return OnlineCli::run(parser, panel, source);
    if (parser.isSet(QStringLiteral("watch"))) {
        error(QStringLiteral("--watch needs --plc"));
        return BadArguments;
    }
    // A null online pointer keeps the steps local to the simulated panel.
    if (const int exit = applySteps(parser, panel, nullptr); exit != Done)
        return exit;
    // --boot prints the boot text's rows instead of the current display, after the same steps.
    const QStringList shown =
        parser.isSet(QStringLiteral("boot")) ? panel.bootDisplay() : panel.display();
    if (!printOut(printed(panel, shown, parser.isSet(QStringLiteral("json"))))) {
        error(QStringLiteral("cannot write the output"));
        return OutputFailed;
    }
    return Done;
}

} // namespace SimulatorCli
