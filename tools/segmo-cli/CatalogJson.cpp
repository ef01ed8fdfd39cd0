/*
 * Turns a loaded PLC catalogue into JSON. toJson walks the vendors in index order and, for each,
 * its models. modelJson writes a model's fields and its bit and word register types, and
 * addrTypeJson writes each register type. Enum fields appear twice: as the number and as the name
 * the catalogue file uses, found by enumName. Link defaults are passed to ProjectJson.
 */
#include "tools/segmo-cli/CatalogJson.h"

#include "plc/CPlcManager.h"
#include "tools/segmo-cli/ProjectJson.h"

#include <QJsonObject>
#include <initializer_list>
#include <utility>

namespace CatalogJson {

namespace {

// The enumerator's name as the catalogue file writes it; "" for 0 (no match).
QString enumName(int value, std::initializer_list<std::pair<int, const char*>> names)
{
    // A linear search over the pairs. A value that no pair lists gives "", while the numeric field
    // written next to it still holds the number.
    for (const auto& [number, name] : names) {
        if (number == value)
            return QString::fromLatin1(name);
    }
    return QString();
}

QString valueTypeName(ValueType type)
{
    return enumName(type, {{VT_DEC, "VT_DEC"}, {VT_OCT, "VT_OCT"}, {VT_HEX, "VT_HEX"}});
}

QJsonObject addrTypeJson(const CPlcAddrType& t)
{
    // Each enum is written both as a name and as an int, so a reader can use either; e.g. AT_WORD
    // gives addrTypeName "AT_WORD" and addrType holding its number.
    return {
        {QStringLiteral("asmType"), t.asmType()},
        {QStringLiteral("addrTypeName"),
         enumName(t.addrType(),
                  {{AT_BIT, "AT_BIT"}, {AT_WORD, "AT_WORD"}, {AT_BITWORD, "AT_BITWORD"}})},
        {QStringLiteral("memTypeName"),
         enumName(t.memType(), {{MT_READ, "MT_READ"}, {MT_WRITE, "MT_WRITE"}, {MT_ALL, "MT_ALL"}})},
        {QStringLiteral("explainName"), enumName(t.explain(), {{AE_DEC, "AE_DEC"},
                                                               {AE_OCT, "AE_OCT"},
                                                               {AE_HEX, "AE_HEX"},
                                                               {AE_DEC_DEC, "AE_DEC_DEC"},
                                                               {AE_DEC_OCT, "AE_DEC_OCT"},
                                                               {AE_DECT_HEX, "AE_DECT_HEX"}})},
        {QStringLiteral("vtMainName"), valueTypeName(t.vtMain())},
        {QStringLiteral("vtSubName"), valueTypeName(t.vtSub())},
        {QStringLiteral("name"), t.name()},
        {QStringLiteral("notes"), QJsonArray::fromStringList(t.notes())},
        {QStringLiteral("addrType"), int(t.addrType())},
        {QStringLiteral("memType"), int(t.memType())},
        {QStringLiteral("explain"), int(t.explain())},
        {QStringLiteral("hasSub"), t.hasSub()},
        {QStringLiteral("vtMain"), int(t.vtMain())},
        {QStringLiteral("vtSub"), int(t.vtSub())},
        {QStringLiteral("maxMain"), double(t.maxMain())},
        {QStringLiteral("minMain"), double(t.minMain())},
        {QStringLiteral("maxSub"), double(t.maxSub())},
        {QStringLiteral("minSub"), double(t.minSub())},
        {QStringLiteral("incMain"), t.incMain()},
        {QStringLiteral("incSub"), t.incSub()}};
}

QJsonArray addrTypesJson(const QList<const CPlcAddrType*>& types)
{
    QJsonArray array;
    // Each pointer is dereferenced, so the list must hold no null entries.
    for (const CPlcAddrType* type : types)
        array.append(addrTypeJson(*type));
    return array;
}

QJsonObject modelJson(const CPlcModel& m)
{
    // The id and the station limits are written as doubles, the type in which JSON stores numbers.
    return {{QStringLiteral("id"), double(m.id())},
            {QStringLiteral("names"), QJsonArray::fromStringList(m.names())},
            {QStringLiteral("supportedBauds"), QJsonArray::fromStringList(m.supportedBauds())},
            {QStringLiteral("pictures"), QJsonArray::fromStringList(m.pictures())},
            {QStringLiteral("hasStation"), m.hasStation()},
            {QStringLiteral("stationValueType"), int(m.stationValueType())},
            {QStringLiteral("stationValueTypeName"), valueTypeName(m.stationValueType())},
            {QStringLiteral("minStation"), double(m.minStation())},
            {QStringLiteral("maxStation"), double(m.maxStation())},
            {QStringLiteral("linkDefaults"), ProjectJson::linkToJson(m.linkDefaults())},
            {QStringLiteral("defBit"), m.defBit()},
            {QStringLiteral("defWord"), m.defWord()},
            {QStringLiteral("bitTypes"), addrTypesJson(m.bitTypes())},
            {QStringLiteral("wordTypes"), addrTypesJson(m.wordTypes())}};
}

} // namespace

QJsonArray toJson(const CPlcManager& catalog)
{
    QJsonArray vendors;
    for (int v = 0; v < catalog.vendorCount(); ++v) {
        const CPlcVendor* vendor = catalog.vendorAt(v);
        QJsonArray models;
        for (int m = 0; m < vendor->modelCount(); ++m)
            models.append(modelJson(*vendor->modelAt(m)));
        vendors.append(
            QJsonObject{{QStringLiteral("id"), double(vendor->id())},
                        {QStringLiteral("names"), QJsonArray::fromStringList(vendor->names())},
                        {QStringLiteral("models"), models}});
    }
    return vendors;
}

} // namespace CatalogJson
