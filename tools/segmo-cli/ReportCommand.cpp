/*
 * Runs the "report" command: it reads and checks the options, picks the output format, loads the
 * project, compiles and decodes its panel image, then writes the report as PDF, HTML or CSV. The
 * options are all checked before the project is touched, so a bad argument never costs a load or a
 * compile. formatOf() has to run before checkOptions(), because the check tests the format it
 * chose. The exit codes follow the order of the steps: bad arguments (1), then load (2), image
 * (3), and write (4).
 */
#include "project/CLedImageDecoder.h"
#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "report/ProjectReport.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace {

// Passed to Cli::parse and Cli::requirePositional, which use it to name the command in their
// messages.
const QString kCommand = QStringLiteral("report");

// The format the option names, else the output's extension, else HTML.
QString formatOf(const QCommandLineParser& parser, const QString& output)
{
    // --format wins even when its value is not a known format, and checkOptions() then refuses it.
    // The value is lowercased, so "PDF" is accepted. Without --format, "-o out.CSV" gives "csv",
    // and "-o -" or "-o out.txt" gives "html".
    if (parser.isSet(QStringLiteral("format")))
        return parser.value(QStringLiteral("format")).toLower();
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("csv"))
        return suffix;
    return QStringLiteral("html");
}

// Checks the options; an exit code when they are wrong.
int checkOptions(const QCommandLineParser& parser, const QString& output, const QString& format)
{
    // The format is checked first because formatOf() returns whatever --format held.
    const QStringList formats{QStringLiteral("pdf"), QStringLiteral("html"), QStringLiteral("csv")};
    if (!formats.contains(format)) {
        Cli::error(QStringLiteral("--format takes pdf, html or csv, not %1").arg(format));
        return Cli::BadArguments;
    }
    // Only PDF needs a file; HTML and CSV may go to standard output as "-".
    if (format == QLatin1String("pdf") && output == QLatin1String("-")) {
        Cli::error(QStringLiteral("a PDF report needs a file (-o FILE)"));
        return Cli::BadArguments;
    }
    // --language and --rows have defaults, so these values are empty only when given empty, and an
    // empty value is refused here.
    const QString language = parser.value(QStringLiteral("language"));
    if (language != QLatin1String("english") && language != QLatin1String("chinese")) {
        Cli::error(QStringLiteral("--language takes english or chinese, not %1").arg(language));
        return Cli::BadArguments;
    }
    const QString rows = parser.value(QStringLiteral("rows"));
    if (rows != QLatin1String("1") && rows != QLatin1String("2")) {
        Cli::error(QStringLiteral("--rows takes 1 or 2, not %1").arg(rows));
        return Cli::BadArguments;
    }
    // parser.value() would quietly keep the last of several -o values, so repeating -o is refused
    // instead.
    if (parser.values(QStringLiteral("output")).size() > 1) {
        Cli::error(QStringLiteral("-o names one output file"));
        return Cli::BadArguments;
    }
    return Cli::kContinue;
}

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Writes a report of a project: its settings, a table of its pages, keys, lamps,\n"
        "home display, dynamic text, screen saver and boot text, a picture of every\n"
        "page as the simulator shows it (PLC registers at 0), and the register map:\n"
        "every register the image names, as the project chose it and as the image\n"
        "carries it (M or D), with its width, whether the panel reads or writes it,\n"
        "every use and conflicting uses. CSV is the register map alone\n"
        "(RFC 4180, UTF-8, a header row). The format follows --format, else the\n"
        "extension of FILE, else HTML. FILE may be '-' for standard output, except\n"
        "for PDF.\n"
        "Exit codes: 0 done, 1 bad arguments, 2 the project cannot be loaded (also its\n"
        "panel model is not in Model.ini, or Model.ini cannot be read), 3 the image is\n"
        "refused (as compile refuses it), 4 the report cannot be written."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"), QStringLiteral("The project file."));
    // The default "-" means standard output.
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The report file (default: standard output)."),
                      QStringLiteral("FILE"),
                      QStringLiteral("-")});
    parser.addOption(
        {QStringLiteral("format"), QStringLiteral("pdf, html or csv."), QStringLiteral("FORMAT")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("english (default) or chinese."),
                      QStringLiteral("LANGUAGE"), QStringLiteral("english")});
    parser.addOption({QStringLiteral("rows"),
                      QStringLiteral("1 (default) or 2 rows of digits in the pictures."),
                      QStringLiteral("N"), QStringLiteral("1")});
}

// Every format other than csv and pdf gets HTML, encoded as UTF-8.
QByteArray reportBytes(const ProjectReport& report, const QString& format)
{
    if (format == QLatin1String("csv"))
        return RegisterMap::csv(report.registerMap());
    if (format == QLatin1String("pdf"))
        return report.pdf();
    return report.html(true).toUtf8();
}

} // namespace

int runReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    // Cli::parse returns kContinue to go on; any other value is already the exit code, for example
    // after --help.
    if (const int exit = Cli::parse(parser, kCommand, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, kCommand))
        return Cli::BadArguments;
    const QString output = parser.value(QStringLiteral("output"));
    const QString format = formatOf(parser, output);
    if (const int exit = checkOptions(parser, output, format); exit != Cli::kContinue)
        return exit;
    // The report's texts are written in Chinese; English comes from the
    // catalogue that segmo-cli installs at its start.
    if (parser.value(QStringLiteral("language")) == QLatin1String("chinese")) {
        // Without the English translator, the report keeps its source texts, which are Chinese.
        // The translator is found by the object name that main gives it; if it is not found,
        // English stays.
        if (auto* english = QCoreApplication::instance()->findChild<QTranslator*>(
                QStringLiteral("englishTranslator")))
            QCoreApplication::removeTranslator(english);
    }

    const QString path = parser.positionalArguments().at(0);
    // Checked before loading, so a false result ends with the write-failure code without the
    // project being read.
    if (!Cli::outputSparesProject(path, output))
        return Cli::WriteFailed;
    CLedProject project;
    if (!Cli::loadProject(path, project))
        return Cli::LoadFailed;
    QByteArray image;
    QString detail;
    // The image must pass the compile check and also decode. Either failure gives ImageRefused,
    // with the message built from the check and its detail.
    const ImageCheck check = compileImage(project, image, &detail);
    CLedDecodedImage decoded;
    if (check != ImageCheck::Ok ||
        CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded) {
        Cli::error(imageCheckMessage(check, detail));
        return Cli::ImageRefused;
    }
    // rows is "1" or "2" by now, so toInt() gives 1 or 2. The project path is passed as given when
    // it is "-"; otherwise it is made absolute.
    const ProjectReport report(
        project, std::move(decoded), parser.value(QStringLiteral("rows")).toInt(),
        {path == QLatin1String("-") ? path : QFileInfo(path).absoluteFilePath(),
         Cli::plcName(project)});
    return Cli::writeOutput(output, reportBytes(report, format)) ? Cli::Success : Cli::WriteFailed;
}
