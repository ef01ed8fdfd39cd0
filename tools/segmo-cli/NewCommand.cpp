/*
 * Implements the new command. readOptions turns the arguments into a NewOptions, and checkOptions
 * enforces the page range and the existing-file rule. NewProject::make then builds the project
 * from the loaded data files, and the result is saved under its absolute path. On success a
 * one-line summary names the file, page count, panel, PLC vendor and model, and port. Every
 * failure returns an exit code before anything is written.
 */
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"
#include "tools/segmo-cli/NewProject.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCommand = QStringLiteral("new");

// The field values match the option defaults set in readOptions, which overwrite them on every
// run.
struct NewOptions
{
    QString path;
    QString model;
    quint32 vendor = 0;
    quint32 plc = 0;
    quint32 pages = 1;
    bool force = false;
};

// Returns Cli::kContinue or the exit code.
int readOptions(QCommandLineParser& parser, const QStringList& arguments, NewOptions& options)
{
    parser.setApplicationDescription(QStringLiteral(
        "Creates a project the way File New does and saves it. An unknown\n"
        "model or PLC is refused with the list of valid ones.\n"
        "Exit codes: 0 done, 1 bad arguments (also: the file exists), 4 the file cannot\n"
        "be written."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"),
                                 QStringLiteral("The project file (.kavio is appended)."));
    // The model option defaults to NewProject::kDefaultModel, so --model may be left out.
    parser.addOption({QStringLiteral("model"), QStringLiteral("Panel model of Model.ini."),
                      QStringLiteral("NAME"), QString::fromLatin1(NewProject::kDefaultModel)});
    parser.addOption({QStringLiteral("vendor"), QStringLiteral("PLC vendor id of the catalogue."),
                      QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("plc"), QStringLiteral("PLC model id of that vendor."),
                      QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("pages"), QStringLiteral("Number of pages, 1 to 100."),
                      QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace an existing file.")});
    // Cli::parse may end the run with its own exit code; kContinue means go on.
    if (const int exit = Cli::parse(parser, kCommand, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, kCommand))
        return Cli::BadArguments;
    options.path = Cli::projectTarget(parser.positionalArguments().at(0));
    if (options.path.isEmpty())
        return Cli::BadArguments;
    options.model = parser.value(QStringLiteral("model"));
    options.force = parser.isSet(QStringLiteral("force"));
    // The && chain stops at the first number that fails, so later options are not read after a bad
    // one.
    const bool numbersOk =
        Cli::unsignedOption(parser, QStringLiteral("vendor"), 0, options.vendor) &&
        Cli::unsignedOption(parser, QStringLiteral("plc"), 0, options.plc) &&
        Cli::unsignedOption(parser, QStringLiteral("pages"), 1, options.pages);
    return numbersOk ? Cli::kContinue : Cli::BadArguments;
}

bool checkOptions(const NewOptions& options)
{
    // Both ends of the page count are checked here against CLedProject::kMaxPages.
    if (options.pages < 1 || options.pages > quint32(CLedProject::kMaxPages)) {
        Cli::error(QStringLiteral("--pages must be from 1 to %1").arg(CLedProject::kMaxPages));
        return false;
    }
    // The page and file tests both run before the data files are loaded, so bad arguments fail
    // without that cost.
    if (QFileInfo::exists(options.path) && !options.force) {
        Cli::error(QStringLiteral("%1 exists; use --force to replace it").arg(options.path));
        return false;
    }
    return true;
}

} // namespace

int runNewCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    NewOptions options;
    if (const int exit = readOptions(parser, arguments, options); exit != Cli::kContinue)
        return exit;
    if (!checkOptions(options))
        return Cli::BadArguments;

    CLedProject project;
    QString message;
    const DataFiles* data = Cli::dataFiles(&message);
    // dataFiles or make leaves its reason in message, which is printed for either failure.
    if (!data ||
        !NewProject::make(*data, {options.model, options.vendor, options.plc, options.pages},
                          project, &message)) {
        Cli::error(message);
        return Cli::BadArguments;
    }
    project.filePath = QDir(options.path).absolutePath();
    if (const int exit = Cli::saveProject(project, options.path, options.force);
        exit != Cli::Success)
        return exit;
    // make succeeded, so checkModelAndPlc found this vendor and this model, and the find calls
    // below return non-null pointers.
    const CPlcManager& catalog = data->catalogue;
    Cli::note(QStringLiteral("created %1: %2 page(s), panel %3, PLC %4 / %5, port %6")
                  .arg(options.path)
                  .arg(options.pages)
                  .arg(options.model, catalog.findVendor(options.vendor)->nameFor(1),
                       catalog.findModel(options.vendor, options.plc)->nameFor(1),
                       project.portName));
    return Cli::Success;
}
