/*
 * Reads a compiled panel image, decodes it and prints its contents as indented JSON on stdout, for
 * the decode command. Reading is capped at kMaxImageSize. A decode failure stops with LoadFailed
 * and the decoder's reason. An image over the panel's capacity is still printed, with a warning on
 * stderr.
 */
#include "project/CLedImageDecoder.h"
#include "project/CompileCheck.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"
#include "tools/segmo-cli/DecodeJson.h"

namespace {
// An image the panel accepts is below 4000 bytes; a little room shows more
// of a too-large one.
constexpr qint64 kMaxImageSize = 1024 * 1024;
} // namespace

int runDecodeCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("decode");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Unscrambles a compiled panel image (such as ledprj.hex) and prints its header,\n"
        "page records, parameter block, key block and checksum as JSON. '-' reads\n"
        "standard input.\n"
        "Only what the image holds is printed: no page descriptions, no link station or\n"
        "link list, no register fields that the compiler leaves out. An image over the\n"
        "panel's capacity (4000 bytes or more, more than 100 pages) is printed with a\n"
        "warning on stderr.\n"
        "Exit codes: 0 done, 1 bad arguments, 2 the input cannot be read or is not an\n"
        "image the panel can read: it cannot be opened or is over 1 MB, has no \"QD\"\n"
        "mark, is cut short (fewer bytes than its header, pages and rows need, or bytes\n"
        "between the parameter and key blocks), has a page area that does not match its\n"
        "CRC, or names a register type other than M or D; 4 the output cannot be written."));
    parser.addPositionalArgument(QStringLiteral("IMAGE"), QStringLiteral("The image file."));
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, command))
        return Cli::BadArguments;
    const QString path = parser.positionalArguments().at(0);
    QByteArray bytes;
    // Input that cannot be read, or is larger than 1 MB, is refused with the reason from
    // InputFile.
    if (!Cli::readInput(path, kMaxImageSize, bytes))
        return Cli::LoadFailed;
    CLedDecodedImage image;
    QString reason;
    if (CLedImageDecoder::decode(bytes, image, &reason) != CLedImageDecoder::Decoded) {
        Cli::error(QStringLiteral("%1: %2").arg(path, reason));
        return Cli::LoadFailed;
    }
    // capacityBreach gives an empty text when the size and page count fit. Otherwise its text
    // becomes a warning and the JSON is still printed.
    if (const QString breach = capacityBreach(bytes.size(), image.project.pageCount());
        !breach.isEmpty())
        Cli::error(QStringLiteral("%1: warning: %2").arg(path, breach));
    // Uses printJson's default Indented format and gives WriteFailed when stdout cannot take the
    // text.
    return Cli::printJson(QJsonDocument(DecodeJson::toJson(image))) ? Cli::Success
                                                                    : Cli::WriteFailed;
}
