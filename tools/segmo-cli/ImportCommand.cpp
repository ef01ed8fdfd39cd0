#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"
#include "tools/segmo-cli/JsonReader.h"
#include "tools/segmo-cli/NewProject.h"
#include "tools/segmo-cli/ProjectJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// JSON of a project is a few tens of kilobytes; its longest arrays are the
// pages (100) and the link and spare lists (100).
constexpr qint64 kMaxJsonSize = 16 * 1024 * 1024;
constexpr int kMaxArrayEntries = 1000;

bool readJsonObject(const QString& path, QJsonObject& object)
{
    QByteArray bytes;
    if (!Cli::readInput(path, kMaxJsonSize, bytes))
        return false;
    if (const int entries = JsonReader::largestArray(bytes); entries > kMaxArrayEntries) {
        Cli::error(QStringLiteral("%1 holds an array of %2 entries; a project has none of more "
                                  "than %3")
                       .arg(path)
                       .arg(entries)
                       .arg(kMaxArrayEntries));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        Cli::error(QStringLiteral("%1 is not JSON: %2 at byte %3")
                       .arg(path, parseError.errorString())
                       .arg(parseError.offset));
        return false;
    }
    if (!document.isObject()) {
        Cli::error(QStringLiteral("%1 is not a JSON object").arg(path));
        return false;
    }
    if (const QString key = JsonReader::duplicateKey(bytes); !key.isEmpty()) {
        Cli::error(QStringLiteral("%1 holds the key \"%2\" twice in one object").arg(path, key));
        return false;
    }
    object = document.object();
    return true;
}

// Every link field the JSON leaves out takes the chosen PLC's default, as
// File New gives it (not the first PLC's, which the new project started from).
void fillLinkDefaults(const CPlcManager& catalog, const QJsonObject& given, CLedProject& project)
{
    const CLedLinkSettings defaults =
        catalog.findModel(project.plcVendorIndex, project.plcModelIndex)->linkDefaults();
    const std::pair<const char*, quint32 CLedLinkSettings::*> numbers[] = {
        {"station", &CLedLinkSettings::station},
        {"baudIndex", &CLedLinkSettings::baudIndex},
        {"dataBitsIndex", &CLedLinkSettings::dataBitsIndex},
        {"stopBitsIndex", &CLedLinkSettings::stopBitsIndex},
        {"parityIndex", &CLedLinkSettings::parityIndex},
        {"comTypeIndex", &CLedLinkSettings::comTypeIndex}};
    for (const auto& [name, member] : numbers) {
        if (!given.contains(QLatin1String(name)))
            project.link.*member = defaults.*member;
    }
    if (!given.contains(QStringLiteral("linkList")))
        project.link.linkList = defaults.linkList;
}

// The model's position and the PLC must come from the data files; a link
// left out takes the chosen PLC's defaults, as File New gives them.
bool applyDataFiles(const DataFiles& data, const QJsonObject& object, CLedProject& project)
{
    QString message;
    if (!NewProject::checkModelAndPlc(data, project.modelName, project.plcVendorIndex,
                                      project.plcModelIndex, &message)) {
        Cli::error(message);
        return false;
    }
    const auto position = quint32(data.models.indexOf(project.modelName));
    if (object.contains(QStringLiteral("modelIndex")) && project.modelIndex != position) {
        Cli::error(QStringLiteral("\"modelIndex\" %1 is not the position %2 of \"%3\" in Model.ini")
                       .arg(project.modelIndex)
                       .arg(position)
                       .arg(project.modelName));
        return false;
    }
    project.modelIndex = position;
    if (!object.contains(QStringLiteral("currentPage")) && project.pageCount() > 0)
        project.setCurrentPage(0);
    fillLinkDefaults(data.catalogue, object.value(QStringLiteral("link")).toObject(), project);
    return true;
}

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

    const QString path = Cli::projectTarget(parser.positionalArguments().at(1));
    if (path.isEmpty())
        return Cli::BadArguments;
    const bool replace = parser.isSet(QStringLiteral("force"));
    if (QFileInfo::exists(path) && !replace) {
        Cli::error(QStringLiteral("%1 exists; use --force to replace it").arg(path));
        return Cli::BadArguments;
    }
    QJsonObject object;
    if (!readJsonObject(parser.positionalArguments().at(0), object))
        return Cli::BadArguments;
    CLedProject project;
    QString message;
    NewProject::Request request;
    request.pages = object.contains(QStringLiteral("pages")) ? 0 : 1;
    const DataFiles* data = Cli::dataFiles(&message);
    if (!data || !NewProject::make(*data, request, project, &message) ||
        !ProjectJson::fromJson(object, project, &message)) {
        Cli::error(message);
        return Cli::BadArguments;
    }
    if (!applyDataFiles(*data, object, project))
        return Cli::BadArguments;
    project.filePath = QDir(path).absolutePath();
    if (const int exit = Cli::saveProject(project, path, replace); exit != Cli::Success)
        return exit;
    Cli::note(QStringLiteral("imported %1: %2 page(s)").arg(path).arg(project.pageCount()));
    return Cli::Success;
}
