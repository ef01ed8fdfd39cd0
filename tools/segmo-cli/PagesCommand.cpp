/*
 * Implements the "pages" command, which writes a project's pages as CSV through PageSheet::write
 * or, with --import, replaces them with the rows of a CSV file. runPagesCommand parses and checks
 * the arguments, then hands off to exportPages or importPages. The import loads the project and
 * finds its PLC in the catalogue, because PageSheet::read checks each row against that PLC.
 * PageSheet::read gathers every problem before anything is changed, and the rows are applied and
 * saved only when that list is empty. Every result is one of the Cli exit codes that the help text
 * lists.
 */
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/PageSheet.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

namespace {

// The command's name, passed to Cli::parse and Cli::requirePositional.
const QString kCommand = QStringLiteral("pages");

// A page sheet of a hundred pages is some tens of kilobytes.
constexpr qint64 kMaxSheetSize = 16 * 1024 * 1024;

void describe(QCommandLineParser& parser)
{
    // The header line in the help comes from PageSheet::columnNames, so the help names the same
    // columns that the export writes.
    parser.setApplicationDescription(
        QStringLiteral(
            "Writes the pages of a project as CSV for a spreadsheet, or replaces them with\n"
            "the rows of such a file (--import). A row a page, with a header row:\n"
            "  %1\n"
            "The register is the type and address as chosen (D100, VW100, 4X12); yes/no\n"
            "cells take yes, no, true, false, 1 or 0; lamps and key are numbers 1 to 10,\n"
            "empty for none; flickers holds T, F, TF or nothing. UTF-8, CRLF, RFC 4180;\n"
            "a text cell that a spreadsheet would read as a formula or a number starts\n"
            "with an apostrophe, which the import takes off again.\n"
            "An import reads commas or semicolons, with or without a byte order mark, and\n"
            "columns in any order; only \"register\" must be there, a missing column or an\n"
            "empty cell takes the value of a new page, and \"index\", when there, orders the\n"
            "rows. Every cell is checked as the page editor checks it (register types of\n"
            "the project's PLC, ranges, each lamp and key on one page): a file with any\n"
            "fault changes nothing, and every faulty cell is named by line and column.\n"
            "Exit codes: 0 done, 1 bad arguments or a faulty CSV file, 2 the project\n"
            "cannot be loaded, 4 a file cannot be written.")
            .arg(PageSheet::columnNames().join(QLatin1Char(','))));
    parser.addPositionalArgument(QStringLiteral("PROJECT"), QStringLiteral("The project file."));
    // The default "-" is what the help calls standard output; because it is only a default,
    // parser.isSet("output") stays false unless -o is actually given.
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The CSV file (default: standard output)."),
                      QStringLiteral("FILE"),
                      QStringLiteral("-")});
    // --import has no default, so parser.isSet tells whether an import was asked for.
    parser.addOption({QStringLiteral("import"),
                      QStringLiteral("Replace the project's pages with the rows of FILE ('-' is "
                                     "standard input)."),
                      QStringLiteral("FILE")});
}

int exportPages(const QString& path, const QString& output)
{
    // The output is checked before the project is loaded, so a refused output returns WriteFailed
    // without reading the project at all.
    if (!Cli::outputSparesProject(path, output))
        return Cli::WriteFailed;
    CLedProject project;
    if (!Cli::loadProject(path, project))
        return Cli::LoadFailed;
    return Cli::writeOutput(output, PageSheet::write(project)) ? Cli::Success : Cli::WriteFailed;
}

int importPages(const QString& path, const QString& sheet)
{
    // An import saves back to `path`, so a project read from standard input would have no file to
    // save to.
    if (path == QLatin1String("-")) {
        Cli::error(QStringLiteral("--import replaces the pages of a project file, not of "
                                  "standard input"));
        return Cli::BadArguments;
    }
    CLedProject project;
    if (!Cli::loadProject(path, project))
        return Cli::LoadFailed;
    const CPlcManager* catalog = Cli::catalog();
    // The catalogue may be missing, or may lack this PLC; both cases end as LoadFailed, because
    // the rows cannot be checked without the PLC's register types.
    const CPlcModel* plc =
        catalog ? catalog->findModel(project.plcVendorIndex, project.plcModelIndex) : nullptr;
    if (!plc) {
        Cli::error(
            QStringLiteral("the PLC of %1 is not in the catalogue beside the program").arg(path));
        return Cli::LoadFailed;
    }
    QByteArray bytes;
    // Input larger than kMaxSheetSize, or input that cannot be read, counts as a bad argument
    // rather than a load failure.
    if (!Cli::readInput(sheet, kMaxSheetSize, bytes))
        return Cli::BadArguments;
    QVector<PageSheet::Row> rows;
    const QVector<PageSheet::Problem> problems = PageSheet::read(bytes, *plc, rows);
    // Every problem is printed, each prefixed with the sheet's name, so one run lists all faulty
    // cells.
    for (const PageSheet::Problem& problem : problems)
        Cli::error(QStringLiteral("%1: %2").arg(sheet, problem.text()));
    if (!problems.isEmpty()) {
        Cli::note(QStringLiteral("%1 is unchanged").arg(path));
        return Cli::BadArguments;
    }
    // The rows are applied only after an empty problem list, so a faulty file leaves both the
    // project in memory and the file on disk as they were; a failed save returns the save's own
    // exit code.
    PageSheet::apply(rows, project);
    if (const int exit = Cli::saveProject(project, path, true); exit != Cli::Success)
        return exit;
    Cli::note(QStringLiteral("imported %1 page(s) into %2").arg(rows.size()).arg(path));
    return Cli::Success;
}

} // namespace

int runPagesCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    // Cli::parse returns kContinue when the command should go on; any other value, such as the
    // result of a help request or of a parse error, is returned unchanged.
    if (const int exit = Cli::parse(parser, kCommand, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, kCommand))
        return Cli::BadArguments;
    const QString path = parser.positionalArguments().at(0);
    const bool importing = parser.isSet(QStringLiteral("import"));
    // isSet is true only for options given on the command line, so the default "-" of -o does not
    // trigger this check.
    if (importing && parser.isSet(QStringLiteral("output"))) {
        Cli::error(QStringLiteral("-o writes the pages out, --import reads them in: give one"));
        return Cli::BadArguments;
    }
    // values() returns one entry per occurrence, so giving -o twice, for example, is refused here
    // rather than letting value() silently use the last one.
    if (parser.values(QStringLiteral("output")).size() > 1 ||
        parser.values(QStringLiteral("import")).size() > 1) {
        Cli::error(QStringLiteral("-o and --import each name one file"));
        return Cli::BadArguments;
    }
    return importing ? importPages(path, parser.value(QStringLiteral("import")))
                     : exportPages(path, parser.value(QStringLiteral("output")));
}
