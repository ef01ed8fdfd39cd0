#include "project/CLedImageDecoder.h"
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
        "Exit codes: 0 done, 1 bad arguments, 2 not a readable image (no \"QD\" mark,\n"
        "cut short, or a page-area CRC that does not match), 4 the output cannot be written."));
    parser.addPositionalArgument(QStringLiteral("IMAGE"), QStringLiteral("The image file."));
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, command))
        return Cli::BadArguments;
    const QString path = parser.positionalArguments().at(0);
    QByteArray bytes;
    if (!Cli::readInput(path, kMaxImageSize, bytes))
        return Cli::LoadFailed;
    CLedDecodedImage image;
    QString reason;
    if (CLedImageDecoder::decode(bytes, image, &reason) != CLedImageDecoder::Decoded) {
        Cli::error(QStringLiteral("%1: %2").arg(path, reason));
        return Cli::LoadFailed;
    }
    return Cli::printJson(QJsonDocument(DecodeJson::toJson(image))) ? Cli::Success
                                                                    : Cli::WriteFailed;
}
