/*
 * Runs the catalog subcommand. It parses the arguments and loads the PLC catalogue, from the file
 * given or from the default file beside the program. It then writes either the JSON built by
 * CatalogJson or, with --list, the tab-separated lines from listing. Bad arguments, a failed load
 * and a failed write each return early with their own Cli exit code.
 */
#include "plc/CPlcManager.h"
#include "plc/CPlcModel.h"
#include "plc/CPlcVendor.h"
#include "tools/segmo-cli/CatalogJson.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <QJsonObject>

namespace {

// One line per PLC: vendor id, model id, vendor name, model name, separated
// by tabs; what --vendor and --plc of "new" take, for people and completion.
QByteArray listing(const CPlcManager& catalog)
{
    QByteArray lines;
    for (int v = 0; v < catalog.vendorCount(); ++v) {
        const CPlcVendor* vendor = catalog.vendorAt(v);
        for (int m = 0; m < vendor->modelCount(); ++m) {
            const CPlcModel* model = vendor->modelAt(m);
            // The two ids come first, so a script can cut the first two fields. Both names come
            // from nameFor(1).
            lines += QStringLiteral("%1\t%2\t%3\t%4\n")
                         .arg(vendor->id())
                         .arg(model->id())
                         .arg(vendor->nameFor(1), model->nameFor(1))
                         .toUtf8();
        }
    }
    return lines;
}

} // namespace

int runCatalogCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("catalog");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the parsed PLC catalogue as JSON on stdout, or with --list one\n"
                       "line per PLC: vendor id, PLC id, vendor name, PLC name, tab-separated.\n"
                       "Exit codes: 0 done, 1 bad arguments, 2 the catalogue cannot be loaded,\n"
                       "4 the output cannot be written."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The catalogue (default: ZtFactory.dll beside the program)."),
        QStringLiteral("[FILE]"));
    parser.addOption({QStringLiteral("list"),
                      QStringLiteral("The ids that new --vendor and --plc take, with names.")});
    // Any result other than kContinue means Cli::parse has already dealt with the arguments, and
    // its exit code is returned.
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    const QStringList positional = parser.positionalArguments();
    // Zero or one file is accepted; with none, the default file beside the program is used.
    if (positional.size() > 1) {
        Cli::error(QStringLiteral("catalog takes at most one file"));
        return Cli::BadArguments;
    }
    const QString path = positional.isEmpty()
                             ? Cli::besideProgram(QString::fromLatin1(CPlcManager::kDefaultFile))
                             : positional.at(0);
    CPlcManager catalog;
    if (!catalog.load(path)) {
        Cli::error(QStringLiteral("cannot load the PLC catalogue %1: the file is missing, "
                                  "not XML, or lists no vendor")
                       .arg(path));
        return Cli::LoadFailed;
    }
    // --list replaces the JSON output; it does not add to it.
    if (parser.isSet(QStringLiteral("list")))
        return Cli::writeOutput(QStringLiteral("-"), listing(catalog)) ? Cli::Success
                                                                       : Cli::WriteFailed;
    // The vendor array is wrapped in an object under "vendors".
    const QJsonObject object{{QStringLiteral("vendors"), CatalogJson::toJson(catalog)}};
    return Cli::printJson(QJsonDocument(object)) ? Cli::Success : Cli::WriteFailed;
}
