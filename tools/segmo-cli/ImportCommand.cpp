/*
 * Implements the import command. It parses the arguments and refuses an existing target unless
 * --force is set. It then reads the JSON text, from a file or standard input, under a size cap,
 * and fills a CLedProject through ProjectImport::fromJson against the loaded data files. Every
 * failure returns at once with its exit code, so nothing is saved unless every earlier step
 * succeeded.
 */
#include "project/CLedProject.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"
#include "tools/segmo-cli/ProjectImport.h"

#include <QDir>
#include <QFileInfo>

namespace {

// JSON of a project is a few tens of kilobytes.
constexpr qint64 kMaxJsonSize = 16 * 1024 * 1024;

} // namespace

int runImportCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("import");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a project from JSON in the form 'segmo-cli info' prints ('-' reads\n"
        "standard input). Keys that are missing keep the values of a new project as\n"
        "'segmo-cli new' makes it; a page without a key keeps the values of a new page.\n"
        "Values are checked against the editors' ranges, and an unknown key is an error.\n"
        "The lamp and key arrays, when given, replace panel options 15 to 19.\n"
        "A register in use needs a type the PLC offers for its use (bit types for keys,\n"
        "lamps and buzzer, word types for pages, alarm, custom areas, dynamic text);\n"
        "M, the image's only bit, is a bit type on every PLC. Registers left out are\n"
        "bits M and words of the PLC's own word type, as the panel reads them.\n"
        "Panel options are held to the dialogs' ranges and character sets; a key given\n"
        "twice in one object is refused. Without --force an existing file, or one that\n"
        "appears meanwhile, is never replaced.\n"
        "Exit codes: 0 done, 1 bad arguments or bad JSON (also: the file exists),\n"
        "4 the file cannot be written."));
    parser.addPositionalArgument(QStringLiteral("JSON"), QStringLiteral("The JSON file."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"),
                                 QStringLiteral("The project file (.kavio is appended)."));
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace an existing file.")});
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 2, command))
        return Cli::BadArguments;

    // The second positional argument is the project path; an empty result from Cli::projectTarget
    // stops the run with BadArguments.
    const QString path = Cli::projectTarget(parser.positionalArguments().at(1));
    if (path.isEmpty())
        return Cli::BadArguments;
    const bool replace = parser.isSet(QStringLiteral("force"));
    // The existence test comes before the input is read, so an existing file is refused without
    // consuming standard input.
    if (QFileInfo::exists(path) && !replace) {
        Cli::error(QStringLiteral("%1 exists; use --force to replace it").arg(path));
        return Cli::BadArguments;
    }
    const QString source = parser.positionalArguments().at(0);
    QByteArray bytes;
    if (!Cli::readInput(source, kMaxJsonSize, bytes))
        return Cli::BadArguments;
    CLedProject project;
    QString message;
    // message is shared: whichever of dataFiles or fromJson fails leaves the text printed below,
    // and a null data set stops before any parsing.
    const DataFiles* data = Cli::dataFiles(&message);
    if (!data || !ProjectImport::fromJson(bytes, source, *data, project, &message)) {
        Cli::error(message);
        return Cli::BadArguments;
    }
    // The stored path is made absolute; replace also goes to saveProject, whose own exit code is
    // returned unchanged.
    project.filePath = QDir(path).absolutePath();
    if (const int exit = Cli::saveProject(project, path, replace); exit != Cli::Success)
        return exit;
    Cli::note(QStringLiteral("imported %1: %2 page(s)").arg(path).arg(project.pageCount()));
    return Cli::Success;
}
