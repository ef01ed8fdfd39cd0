#include "tools/segmo-simulator/SimulatorCli.h"

#include "simulator/ImageSource.h"
#include "simulator/PanelSimulation.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace SimulatorCli {

namespace {

void error(const QString& text)
{
    std::fprintf(stderr, "segmo-simulator: %s\n", qPrintable(text));
}

// "D102=5", "M100=1", "2:D102=-3".
bool applySet(PanelSimulation& panel, const QString& assignment)
{
    const int equals = assignment.indexOf(QLatin1Char('='));
    const std::optional<RegisterRef> reg = RegisterRef::parse(assignment.left(equals));
    bool ok = false;
    const qint64 value = assignment.mid(equals + 1).toLongLong(&ok);
    if (equals < 0 || !reg || !ok) {
        error(QStringLiteral("--set %1: expected REG=VALUE, for example D102=25").arg(assignment));
        return false;
    }
    panel.memory().setValue(*reg, value);
    return true;
}

bool applyKey(PanelSimulation& panel, const QString& key)
{
    if (panel.pressKeyNamed(key))
        return true;
    error(QStringLiteral("--keys: no key %1 (F1..F10, UP, DOWN, HOME)").arg(key));
    return false;
}

} // namespace

int rowsForProgram(const QString& programPath)
{
    return QFileInfo(programPath).fileName().startsWith(QLatin1String("KavioMoniter2")) ? 2 : 1;
}

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a compiled panel image or a project."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("print"), QStringLiteral("Print the rows shown and end (no window).")},
        {QStringLiteral("rows"), QStringLiteral("1 or 2 rows of digits."), QStringLiteral("N")},
        {QStringLiteral("page"), QStringLiteral("Show page N."), QStringLiteral("N")},
        {QStringLiteral("set"), QStringLiteral("Set a PLC register, e.g. D102=25."),
         QStringLiteral("REG=VALUE")},
        {QStringLiteral("keys"), QStringLiteral("Press keys in order: F1..F10, UP, DOWN, HOME."),
         QStringLiteral("LIST")},
        {QStringLiteral("boot"), QStringLiteral("Print the boot text's rows.")},
    });
    parser.addPositionalArgument(QStringLiteral("IMAGE"),
                                 QStringLiteral("ledprj.hex or a .kavio project."));
    if (!parser.parse(arguments)) {
        error(parser.errorText());
        return BadArguments;
    }
    if (parser.positionalArguments().size() != 1) {
        error(QStringLiteral("expected one IMAGE"));
        return BadArguments;
    }
    int rows = rowsForProgram(arguments.value(0));
    if (parser.isSet(QStringLiteral("rows"))) {
        rows = parser.value(QStringLiteral("rows")).toInt();
        if (rows != 1 && rows != 2) {
            error(QStringLiteral("--rows: 1 or 2"));
            return BadArguments;
        }
    }
    const QString path = parser.positionalArguments().first();
    CLedDecodedImage image;
    QString why;
    if (ImageSource::load(path, image, &why) != ImageSource::Loaded) {
        error(QStringLiteral("%1: %2").arg(path, why));
        return BrokenImage;
    }
    PanelSimulation panel(std::move(image), rows);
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
    for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!applyKey(panel, key))
            return BadArguments;
    }
    const QStringList shown =
        parser.isSet(QStringLiteral("boot")) ? panel.bootDisplay() : panel.display();
    for (const QString& row : shown)
        std::printf("%s\n", qPrintable(row));
    return std::fflush(stdout) == 0 ? Done : BrokenImage;
}

} // namespace SimulatorCli
