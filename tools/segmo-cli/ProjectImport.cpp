#include "tools/segmo-cli/ProjectImport.h"

#include "plc/CPlcManager.h"
#include "plc/PlcRegisterTypes.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/JsonReader.h"
#include "tools/segmo-cli/NewProject.h"
#include "tools/segmo-cli/ProjectJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A project's longest arrays are the pages (100) and the link and spare
// lists (100).
constexpr int kMaxArrayEntries = 1000;

bool readJsonObject(const QByteArray& bytes, const QString& path, QJsonObject& object,
                    QString* error)
{
    if (const int entries = JsonReader::largestArray(bytes); entries > kMaxArrayEntries) {
        *error = QStringLiteral("%1 holds an array of %2 entries; a project has none of more "
                                "than %3")
                     .arg(path)
                     .arg(entries)
                     .arg(kMaxArrayEntries);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 is not JSON: %2 at byte %3")
                     .arg(path, parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return false;
    }
    if (const QString key = JsonReader::duplicateKey(bytes); !key.isEmpty()) {
        *error = QStringLiteral("%1 holds the key \"%2\" twice in one object").arg(path, key);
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
bool applyDataFiles(const DataFiles& data, const QJsonObject& object, CLedProject& project,
                    QString* error)
{
    if (!NewProject::checkModelAndPlc(data, project.modelName, project.plcVendorIndex,
                                      project.plcModelIndex, error))
        return false;
    const auto position = quint32(data.models.indexOf(project.modelName));
    if (object.contains(QStringLiteral("modelIndex")) && project.modelIndex != position) {
        *error = QStringLiteral("\"modelIndex\" %1 is not the position %2 of \"%3\" in Model.ini")
                     .arg(project.modelIndex)
                     .arg(position)
                     .arg(project.modelName);
        return false;
    }
    project.modelIndex = position;
    const CPlcModel& plc = *data.catalogue.findModel(project.plcVendorIndex, project.plcModelIndex);
    // A page without a type is a new page: it takes the type a new page gets.
    const QJsonArray pages = object.value(QStringLiteral("pages")).toArray();
    for (int i = 0; i < pages.size() && i < project.pageCount(); ++i) {
        if (!pages.at(i)
                 .toObject()
                 .value(QStringLiteral("reg"))
                 .toObject()
                 .contains(QStringLiteral("type")))
            project.setPageRegType(i, PlcRegisterTypes::newPageType(plc));
    }
    if (!PlcRegisterTypes::check(project, plc, error))
        return false;
    if (!object.contains(QStringLiteral("currentPage")) && project.pageCount() > 0)
        project.setCurrentPage(0);
    fillLinkDefaults(data.catalogue, object.value(QStringLiteral("link")).toObject(), project);
    return true;
}

} // namespace

namespace ProjectImport {

bool fromJson(const QByteArray& bytes, const QString& source, const DataFiles& data,
              CLedProject& project, QString* error)
{
    QJsonObject object;
    if (!readJsonObject(bytes, source, object, error))
        return false;
    NewProject::Request request;
    request.pages = object.contains(QStringLiteral("pages")) ? 0 : 1;
    // Registers the file leaves out take the types of its own PLC's new project.
    const int vendor = object.value(QStringLiteral("plcVendorIndex")).toInt(0);
    const int plc = object.value(QStringLiteral("plcModelIndex")).toInt(0);
    if (vendor >= 0 && plc >= 0 && data.catalogue.findModel(quint32(vendor), quint32(plc))) {
        request.vendor = quint32(vendor);
        request.plc = quint32(plc);
    }
    return NewProject::make(data, request, project, error) &&
           ProjectJson::fromJson(object, project, error) &&
           applyDataFiles(data, object, project, error);
}

} // namespace ProjectImport
