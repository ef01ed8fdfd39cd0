/*
 * Compiles one project into the panel image and writes it, as the compile command. Arguments are
 * checked first, including that the output is not the project itself. Then the project is loaded,
 * its page count is checked against the model, and it is compiled, checked for register conflicts
 * and written. A summary follows either as one line of JSON on stdout or as a note on stderr. Each
 * stage's failure returns its own Cli::Exit code.
 */
#include "project/CLedImageCompiler.h"
#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <QJsonObject>

namespace {

const QString kCommand = QStringLiteral("compile");

// Only a too-large image gets its byte count appended, as in "(the image has 4100 bytes)"; other
// refusals use the plain message.
QString refusal(ImageCheck check, int size)
{
    if (check == ImageCheck::TooLarge)
        return imageCheckMessage(check) + QStringLiteral(" (the image has %1 bytes)").arg(size);
    return imageCheckMessage(check);
}

// The page-area checksum as the image's header holds it (scrambled).
quint16 imageChecksum(const QByteArray& image)
{
    // Each byte is XORed with kScramble to undo the scrambling, and bytes 126 and 127 form the
    // checksum with the high byte first. It needs an image of at least 128 bytes and is only
    // reached after a successful compile.
    const auto byte = [&](int i) { return quint8(image.at(i) ^ CLedImageCompiler::kScramble); };
    return quint16(byte(126) << 8 | byte(127));
}

QJsonObject summary(const CLedProject& project, const QByteArray& image, const QString& output)
{
    // The unsigned indices are passed as double, which holds any 32-bit value exactly.
    return {{QStringLiteral("output"), output},
            {QStringLiteral("pages"), project.pageCount()},
            {QStringLiteral("bytes"), image.size()},
            {QStringLiteral("crc"), Cli::hex16(imageChecksum(image))},
            {QStringLiteral("model"), project.modelName},
            {QStringLiteral("modelIndex"), double(project.modelIndex)},
            {QStringLiteral("plcVendorIndex"), double(project.plcVendorIndex)},
            {QStringLiteral("plcModelIndex"), double(project.plcModelIndex)},
            {QStringLiteral("plc"), Cli::plcName(project)}};
}

} // namespace

int runCompileCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compiles a project into the panel image. PROJECT and FILE may be '-' for\n"
        "standard input and output. An existing regular file is replaced atomically;\n"
        "a device or FIFO is written straight; the project itself is never overwritten.\n"
        "A project whose panel model Model.ini does not list is not compiled: its image\n"
        "would be one for another panel. More pages than the model holds by Model.ini\n"
        "give a warning (the limit is 100), as do conflicts of the register map and\n"
        "register types the panel reads as the PLC's own bit or word type (the image\n"
        "carries only M and D).\n"
        "Exit codes: 0 done, 1 bad arguments, 2 the project cannot be loaded (also its\n"
        "panel model is not in Model.ini, or Model.ini cannot be read), 3 the image is\n"
        "refused (4000 bytes or more, over 100 pages, or a value the image cannot carry,\n"
        "named: a number over its byte, a screen-saver mode other than 0-2, a label of\n"
        "more than two characters or outside Latin-1, a register read past the last\n"
        "address, a NUL in a text), 4 the image cannot be written."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"), QStringLiteral("The project file."));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The image file (default ledprj.hex)."),
                      QStringLiteral("FILE"),
                      QStringLiteral("ledprj.hex")});
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Print a one-line JSON summary on standard output.")});
    if (const int exit = Cli::parse(parser, kCommand, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, kCommand))
        return Cli::BadArguments;
    const QString path = parser.positionalArguments().at(0);
    // A repeated -o is refused because QCommandLineParser::value would quietly return only the
    // last one.
    if (parser.values(QStringLiteral("output")).size() > 1) {
        Cli::error(QStringLiteral("-o names one output file"));
        return Cli::BadArguments;
    }
    const QString output = parser.value(QStringLiteral("output"));
    const bool json = parser.isSet(QStringLiteral("json"));
    // With -o -, the image bytes go to stdout, and the JSON summary would be mixed into them.
    if (json && output == QLatin1String("-")) {
        Cli::error(QStringLiteral("--json and -o - would both write to standard output"));
        return Cli::BadArguments;
    }
    // Checked on the paths alone, before the project is read, so this mistake fails fast; it maps
    // to WriteFailed like the other write errors.
    if (!Cli::outputSparesProject(path, output))
        return Cli::WriteFailed;

    CLedProject project;
    if (!Cli::loadProject(path, project))
        return Cli::LoadFailed;
    // Only a warning: the compile goes on.
    Cli::warnAboutModelCapacity(project.pageCount(), project.modelIndex);
    QByteArray image;
    QString detail;
    const ImageCheck check = compileImage(project, image, &detail);
    if (check != ImageCheck::Ok) {
        // NotDescribable carries a detail naming the value the image cannot hold; the other
        // refusals are described by the check alone.
        Cli::error(check == ImageCheck::NotDescribable ? imageCheckMessage(check, detail)
                                                       : refusal(check, image.size()));
        return Cli::ImageRefused;
    }
    // Conflicts are read from the finished image bytes, so they can only be reported now; the
    // image is still written.
    Cli::warnAboutRegisterConflicts(image, project);
    if (!Cli::writeOutput(output, image))
        return Cli::WriteFailed;
    // The JSON is printed only after the image is written, so a summary never describes a file
    // that failed to write.
    if (json)
        return Cli::printJson(QJsonDocument(summary(project, image, output)),
                              QJsonDocument::Compact)
                   ? Cli::Success
                   : Cli::WriteFailed;
    // Without --json the summary goes to stderr through note, which leaves stdout clean for "-o
    // -".
    Cli::note(QStringLiteral("compiled %1: %2 pages, %3 bytes -> %4")
                  .arg(path)
                  .arg(project.pageCount())
                  .arg(image.size())
                  .arg(output));
    return Cli::Success;
}
