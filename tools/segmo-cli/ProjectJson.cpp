/*
 * Converts a CLedProject to JSON and reads one back from JSON. Tables of named members (kUnsigned,
 * kFlags, kSpecialRegisters, kAssignmentKeys) drive toJson, projectKeys and fromJson alike, so
 * each field in them is written, accepted as a key and read in the same way. fromJson fills an
 * existing project through a JsonReader that keeps the first failure, and most steps check in.ok()
 * so that nothing further is reported after one. Helpers such as readObject and readPages skip
 * absent keys, which leaves the project's current values in place. Order matters: the pages are
 * read before currentPage and the assignments, whose bounds depend on the page count, and the
 * panel options are normalised and checked before the assignment arrays are written into them.
 */
#include "tools/segmo-cli/ProjectJson.h"

#include "platform/ComPortNames.h"
#include "plc/LinkParameterTables.h"
#include "project/CLedProject.h"
#include "project/PageRules.h"
#include "project/PanelOptionRules.h"
#include "tools/segmo-cli/JsonReader.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

namespace ProjectJson {

// Numbers are written as double because QJsonValue stores numbers that way; every quint32 fits in
// a double exactly.
QJsonObject registerToJson(const CLedRegister& reg)
{
    return {{QStringLiteral("reserved0"), double(reg.reserved0)},
            {QStringLiteral("reserved1"), double(reg.reserved1)},
            {QStringLiteral("reserved2"), double(reg.reserved2)},
            {QStringLiteral("station"), double(reg.station)},
            {QStringLiteral("type"), reg.type},
            {QStringLiteral("address"), double(reg.address)},
            {QStringLiteral("reserved3"), double(reg.reserved3)},
            {QStringLiteral("reserved4"), double(reg.reserved4)},
            {QStringLiteral("count"), double(reg.count)}};
}

QJsonObject pageToJson(const CLedPage& page)
{
    return {{QStringLiteral("reg"), registerToJson(page.reg)},
            {QStringLiteral("description"), page.description},
            {QStringLiteral("totalDigits"), double(page.totalDigits)},
            {QStringLiteral("decimals"), double(page.decimals)},
            {QStringLiteral("isSigned"), page.isSigned},
            {QStringLiteral("leadingZero"), page.leadingZero},
            {QStringLiteral("settable"), page.settable},
            {QStringLiteral("encrypted"), page.encrypted},
            {QStringLiteral("limited"), page.limited},
            {QStringLiteral("minValue"), page.minValue},
            {QStringLiteral("maxValue"), page.maxValue},
            {QStringLiteral("paramText"), page.paramText}};
}

namespace {

// Pairs a JSON key with a pointer to a register member, so the same loops in toJson, projectKeys
// and fromJson handle every special register.
struct NamedRegister
{
    const char* key;
    CLedRegister CLedProject::*member;
};

constexpr NamedRegister kSpecialRegisters[] = {{"keyRegister", &CLedProject::keyRegister},
                                               {"keyLampRegister", &CLedProject::keyLampRegister},
                                               {"tLampRegister", &CLedProject::tLampRegister},
                                               {"alarmRegister", &CLedProject::alarmRegister},
                                               {"leftRegister", &CLedProject::leftRegister},
                                               {"rightRegister", &CLedProject::rightRegister},
                                               {"buzzerRegister", &CLedProject::buzzerRegister}};

struct NamedFlag
{
    const char* key;
    bool CLedProject::*member;
};

constexpr NamedFlag kFlags[] = {{"useKeyAddress", &CLedProject::useKeyAddress},
                                {"useKeyLampAddress", &CLedProject::useKeyLampAddress},
                                {"useTLampAddress", &CLedProject::useTLampAddress},
                                {"useAlarm", &CLedProject::useAlarm},
                                {"useCustomLeft", &CLedProject::useCustomLeft},
                                {"useCustomRight", &CLedProject::useCustomRight},
                                {"leftSigned", &CLedProject::leftSigned},
                                {"leftLeadingZero", &CLedProject::leftLeadingZero},
                                {"rightSigned", &CLedProject::rightSigned},
                                {"rightLeadingZero", &CLedProject::rightLeadingZero},
                                {"keyVoiceOff", &CLedProject::keyVoiceOff},
                                {"useBuzzer", &CLedProject::useBuzzer}};

struct NamedUnsigned
{
    const char* key;
    quint32 CLedProject::*member;
    quint32 max; // the largest value the editors allow
};

constexpr quint32 kAny = std::numeric_limits<quint32>::max();
// fromJson reads each of these with a minimum of 0 and the maximum given here; with kAny, the PLC
// and model indices are left for ProjectImport to check against the data files.
constexpr NamedUnsigned kUnsigned[] = {{"plcVendorIndex", &CLedProject::plcVendorIndex, kAny},
                                       {"plcModelIndex", &CLedProject::plcModelIndex, kAny},
                                       {"modelIndex", &CLedProject::modelIndex, kAny},
                                       {"password", &CLedProject::password, 9999},
                                       {"screenSaverTime", &CLedProject::screenSaverTime, 59},
                                       {"screenSaverMode", &CLedProject::screenSaverMode, 2},
                                       {"leftDecimals", &CLedProject::leftDecimals, 4},
                                       {"rightDecimals", &CLedProject::rightDecimals, 4}};

// The longest free text an editor takes (a line edit's limit).
constexpr int kMaxFreeText = 32767;
// The link list and the spare lists are carried, never edited: a real
// project holds a few entries at most.
constexpr int kMaxListEntries = 100;

// Keys that info prints and import accepts without reading: they describe
// the file, not the project.
constexpr const char* kInformational[] = {"isOpen",  "isModified", "banner",
                                          "version", "filePath",   "modelMaxPages"};

// The editors' limits of a register: pages and special registers differ.
struct RegisterLimits
{
    // The largest address the editor accepts for this kind of register.
    quint32 maxAddress;
    // The smallest count the editor accepts for this kind of register.
    quint32 minCount;
    // The largest count the editor accepts for this kind of register.
    quint32 maxCount;
};
constexpr RegisterLimits kPageRegister = {quint32(PageRules::kAddress.max),
                                          quint32(PageRules::kWords.min),
                                          quint32(PageRules::kWords.max)};
// A special register allows addresses up to 999999 and any count, including 0.
constexpr RegisterLimits kSpecialRegister = {999999, 0, kAny};

// Index kind is an AssignmentKind, and its option text sits at TLampPageText + kind; the first
// three kinds, up to FKeyPage, hold page indices, and the last two hold flicker lists.
constexpr const char* kAssignmentKeys[CLedProject::kAssignmentKinds] = {
    "tLampPage", "fLampPage", "fKeyPage", "tLampFlicker", "fLampFlicker"};

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QJsonArray stringArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

QJsonArray intArray(const QVector<qint32>& items)
{
    QJsonArray array;
    for (qint32 item : items)
        array.append(item);
    return array;
}

// Reads the object under `name`, when there is one, with fn(object).
template <typename Fn>
void readObject(JsonReader& in, const QJsonObject& o, const char* name, Fn fn)
{
    // An absent key leaves the target untouched; enter and leave bracket fn, so failures inside it
    // are reported under this key.
    if (!o.contains(key(name)))
        return;
    const QJsonObject inner = in.object(o, name);
    in.enter(key(name));
    fn(inner);
    in.leave();
}

void readRegister(JsonReader& in, const QJsonObject& o, CLedRegister& reg,
                  const RegisterLimits& limits = kSpecialRegister)
{
    // Only the nine keys that registerToJson writes are allowed.
    in.checkKeys(o, {"reserved0", "reserved1", "reserved2", "station", "type", "address",
                     "reserved3", "reserved4", "count"});
    in.readUnsigned(o, "reserved0", reg.reserved0);
    in.readUnsigned(o, "reserved1", reg.reserved1);
    in.readUnsigned(o, "reserved2", reg.reserved2);
    // The station bound comes from PageRules for every register, whether it belongs to a page or
    // is a special register.
    in.readUnsigned(o, "station", reg.station, 0, quint32(PageRules::kStation.max));
    in.readText(o, "type", reg.type);
    in.readUnsigned(o, "address", reg.address, 0, limits.maxAddress);
    in.readUnsigned(o, "reserved3", reg.reserved3);
    in.readUnsigned(o, "reserved4", reg.reserved4);
    in.readUnsigned(o, "count", reg.count, limits.minCount, limits.maxCount);
}

void checkList(JsonReader& in, const char* name, const QStringList& list)
{
    // Only the first problem is kept: nothing is checked once the reader has failed, and the loop
    // below stops adding failures after the first one.
    if (!in.ok())
        return;
    if (list.size() > kMaxListEntries)
        in.fail(QStringLiteral("\"%1\" holds %2 entries; at most %3")
                    .arg(key(name))
                    .arg(list.size())
                    .arg(kMaxListEntries));
    for (const QString& entry : list) {
        if (in.ok() && entry.size() > kMaxFreeText)
            in.fail(QStringLiteral("an entry of \"%1\" has %2 characters; at most %3")
                        .arg(key(name))
                        .arg(entry.size())
                        .arg(kMaxFreeText));
    }
}

void readLink(JsonReader& in, const QJsonObject& o, CLedLinkSettings& link)
{
    in.checkKeys(o, {"station", "baudIndex", "dataBitsIndex", "stopBitsIndex", "parityIndex",
                     "comTypeIndex", "linkList"});
    in.readUnsigned(o, "station", link.station);
    // A position in the catalogue's link tables of 16 slots each.
    constexpr quint32 kLastSlot = LinkParameterTables::kSlots - 1;
    in.readUnsigned(o, "baudIndex", link.baudIndex, 0, kLastSlot);
    in.readUnsigned(o, "dataBitsIndex", link.dataBitsIndex, 0, kLastSlot);
    in.readUnsigned(o, "stopBitsIndex", link.stopBitsIndex, 0, kLastSlot);
    in.readUnsigned(o, "parityIndex", link.parityIndex, 0, kLastSlot);
    in.readUnsigned(o, "comTypeIndex", link.comTypeIndex, 0, kLastSlot);
    in.readTextList(o, "linkList", link.linkList);
    checkList(in, "linkList", link.linkList);
}

void readPage(JsonReader& in, const QJsonObject& o, CLedPage& page)
{
    in.checkKeys(o, {"reg", "description", "totalDigits", "decimals", "isSigned", "leadingZero",
                     "settable", "encrypted", "limited", "minValue", "maxValue", "paramText"});
    readObject(in, o, "reg",
               [&](const QJsonObject& reg) { readRegister(in, reg, page.reg, kPageRegister); });
    in.readText(o, "description", page.description);
    // The length is checked after reading, and only while the reader is still ok, so an earlier
    // failure is not hidden.
    if (in.ok() && page.description.size() > PageRules::kMaxDescription)
        in.fail(QStringLiteral("\"description\" has %1 characters; the editor takes at most %2")
                    .arg(page.description.size())
                    .arg(PageRules::kMaxDescription));
    in.readUnsigned(o, "totalDigits", page.totalDigits, quint32(PageRules::kDigits.min),
                    quint32(PageRules::kDigits.max));
    // The bound for decimals depends on totalDigits, which is read just above; when the JSON
    // leaves out totalDigits, the value already on the page, such as newPage's default, sets the
    // bound.
    in.readUnsigned(o, "decimals", page.decimals, 0,
                    quint32(PageRules::decimals(page.totalDigits).max));
    in.readBool(o, "isSigned", page.isSigned);
    in.readBool(o, "leadingZero", page.leadingZero);
    in.readBool(o, "settable", page.settable);
    in.readBool(o, "encrypted", page.encrypted);
    in.readBool(o, "limited", page.limited);
    in.readSigned(o, "minValue", page.minValue, qint32(PageRules::kMinimum.min),
                  qint32(PageRules::kMinimum.max));
    in.readSigned(o, "maxValue", page.maxValue, qint32(PageRules::kMaximum.min),
                  qint32(PageRules::kMaximum.max));
    in.readText(o, "paramText", page.paramText);
    // Labels are stored upper-cased, as the editors store them.
    page.paramText = page.paramText.toUpper();
    if (in.ok() && !PageRules::isLabel(page.paramText))
        in.fail(QStringLiteral("\"paramText\" \"%1\" is not a panel label: at most two of "
                               "0-9, - and A B C D E F H L P U")
                    .arg(page.paramText));
}

bool readPages(JsonReader& in, const QJsonObject& o, CLedProject& project)
{
    // Without "pages", the project's existing pages stay; with "pages", each entry is appended, so
    // the caller must start from a project that has no pages.
    if (!o.contains(QStringLiteral("pages")))
        return true;
    const QJsonArray pages = in.array(o, "pages");
    if (pages.size() > CLedProject::kMaxPages)
        return in.fail(QStringLiteral("\"pages\" holds %1 pages; a project has at most %2")
                           .arg(pages.size())
                           .arg(CLedProject::kMaxPages));
    for (int i = 0; i < pages.size() && in.ok(); ++i) {
        // A page starts as the add command makes it, label included.
        CLedPage page = CLedProject::newPage(i);
        const QJsonObject item = in.element(pages, "pages", i);
        in.enter(QStringLiteral("pages[%1]").arg(i));
        readPage(in, item, page);
        in.leave();
        project.appendPage(page);
    }
    return in.ok();
}

// The page arrays may only refer to existing pages, each page at most once.
bool checkPageArray(JsonReader& in, const QString& label, const QVector<qint32>& items, int pages)
{
    // Marks each page already used, so a duplicate is caught. For example, with 3 pages the array
    // {-1, 2, 2} passes index 1 and fails at index 2 with "[2] = 2".
    QVector<bool> used(pages, false);
    for (int n = 0; n < items.size(); ++n) {
        const qint32 page = items.at(n);
        if (page == -1)
            continue;
        // Slot 0 must stay -1, so any other value there is refused, as are indices outside
        // 0..pages-1 and repeats.
        if (n == 0 || page < 0 || page >= pages || used[page])
            return in.fail(
                QStringLiteral("%1[%2] = %3 is not a free page index").arg(label).arg(n).arg(page));
        used[page] = true;
    }
    return true;
}

// Page arrays that come as option texts 15..17 obey the same rule.
bool checkAssignmentTexts(JsonReader& in, const QJsonObject& o, const QStringList& options,
                          int pages)
{
    // Only the page kinds the JSON does not give are checked here. Their texts came from the
    // options and may refer to pages that the new page count no longer has.
    for (int kind = CLedProject::TLampPage; kind <= CLedProject::FKeyPage && in.ok(); ++kind) {
        if (o.contains(key(kAssignmentKeys[kind])))
            continue;
        CLedAssignmentArray array;
        array.fromText(options.at(CLedPanelOptions::TLampPageText + kind));
        const QString label = QStringLiteral("\"panelOptions\"[%1] (%2)")
                                  .arg(CLedPanelOptions::TLampPageText + kind)
                                  .arg(key(kAssignmentKeys[kind]));
        checkPageArray(in, label, array.items(), pages);
    }
    return in.ok();
}

bool readAssignments(JsonReader& in, const QJsonObject& o, QStringList& options, int pages)
{
    // The texts are checked before any given array replaces them.
    if (!checkAssignmentTexts(in, o, options, pages))
        return false;
    for (int kind = 0; kind < CLedProject::kAssignmentKinds && in.ok(); ++kind) {
        const char* name = kAssignmentKeys[kind];
        if (!o.contains(key(name)))
            continue;
        QVector<qint32> items;
        // Each given array must fit within CLedAssignmentArray::kSize entries.
        if (!in.readIntArray(o, name, CLedAssignmentArray::kSize, items))
            return false;
        // Flicker arrays, whose kind comes after FKeyPage, hold no page indices, so they are not
        // checked against the pages.
        if (kind <= CLedProject::FKeyPage &&
            !checkPageArray(in, QLatin1Char('"') + key(name) + QLatin1Char('"'), items, pages))
            return false;
        // A given array replaces the matching option text, so an explicit key takes precedence
        // over panelOptions.
        options[CLedPanelOptions::TLampPageText + kind] = CLedAssignmentArray::textOf(items);
    }
    return in.ok();
}

} // namespace

QJsonObject linkToJson(const CLedLinkSettings& link)
{
    return {{QStringLiteral("station"), double(link.station)},
            {QStringLiteral("baudIndex"), double(link.baudIndex)},
            {QStringLiteral("dataBitsIndex"), double(link.dataBitsIndex)},
            {QStringLiteral("stopBitsIndex"), double(link.stopBitsIndex)},
            {QStringLiteral("parityIndex"), double(link.parityIndex)},
            {QStringLiteral("comTypeIndex"), double(link.comTypeIndex)},
            {QStringLiteral("linkList"), stringArray(link.linkList)}};
}

QJsonObject toJson(const CLedProject& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("isOpen"), p.isOpen);
    o.insert(QStringLiteral("isModified"), p.isModified);
    o.insert(QStringLiteral("currentPage"), p.currentPage);
    o.insert(QStringLiteral("modelName"), p.modelName);
    o.insert(QStringLiteral("link"), linkToJson(p.link));
    o.insert(QStringLiteral("portName"), p.portName);
    o.insert(QStringLiteral("banner"), p.banner);
    o.insert(QStringLiteral("version"), p.version);
    o.insert(QStringLiteral("filePath"), p.filePath);
    o.insert(QStringLiteral("screenSaverBrightness"), p.screenSaverBrightness);
    // The table-driven fields come after the fixed ones; projectKeys lists the same table names,
    // so whatever toJson writes is accepted when read back.
    for (const NamedUnsigned& field : kUnsigned)
        o.insert(key(field.key), double(p.*field.member));
    for (const NamedFlag& field : kFlags)
        o.insert(key(field.key), p.*field.member);
    for (const NamedRegister& field : kSpecialRegisters)
        o.insert(key(field.key), registerToJson(p.*field.member));

    QJsonArray pages;
    for (const CLedPage& page : p.pages())
        pages.append(pageToJson(page));
    o.insert(QStringLiteral("pages"), pages);
    o.insert(QStringLiteral("panelOptions"), stringArray(p.options().texts()));
    QJsonArray spare;
    for (const QStringList& list : p.spareLists)
        spare.append(stringArray(list));
    o.insert(QStringLiteral("spareLists"), spare);
    QJsonArray extra;
    for (const CLedRegister& reg : p.extraRegisters)
        extra.append(registerToJson(reg));
    o.insert(QStringLiteral("extraRegisters"), extra);
    // Each assignment kind is written as an integer array under its kAssignmentKeys name, in
    // AssignmentKind order.
    for (int kind = 0; kind < CLedProject::kAssignmentKinds; ++kind) {
        const auto& array = p.assignments(CLedProject::AssignmentKind(kind));
        o.insert(key(kAssignmentKeys[kind]), intArray(array.items()));
    }
    return o;
}

namespace {

QStringList projectKeys()
{
    // These, together with the table names and the informational keys, are every key that toJson
    // writes; fromJson refuses any key outside this list.
    QStringList keys{QStringLiteral("currentPage"),
                     QStringLiteral("modelName"),
                     QStringLiteral("link"),
                     QStringLiteral("portName"),
                     QStringLiteral("screenSaverBrightness"),
                     QStringLiteral("pages"),
                     QStringLiteral("panelOptions"),
                     QStringLiteral("spareLists"),
                     QStringLiteral("extraRegisters")};
    for (const char* name : kInformational)
        keys.append(key(name));
    for (const NamedUnsigned& field : kUnsigned)
        keys.append(key(field.key));
    for (const NamedFlag& field : kFlags)
        keys.append(key(field.key));
    for (const NamedRegister& field : kSpecialRegisters)
        keys.append(key(field.key));
    for (const char* name : kAssignmentKeys)
        keys.append(key(name));
    return keys;
}

void readPortName(JsonReader& in, const QJsonObject& o, QString& portName)
{
    in.readText(o, "portName", portName);
    // A name that ComPortNames::parseComName maps below 1 is refused.
    if (in.ok() && ComPortNames::parseComName(portName.toStdString()) < 1)
        in.fail(
            QStringLiteral("\"portName\" \"%1\" is not a port name such as COM1").arg(portName));
}

// The array under `name`, refused when it holds more than `limit` entries.
QJsonArray boundedArray(JsonReader& in, const QJsonObject& o, const char* name, int limit,
                        const char* entries)
{
    const QJsonArray array = in.array(o, name);
    if (in.ok() && array.size() > limit)
        in.fail(QStringLiteral("\"%1\" holds %2 %3; a project has %4")
                    .arg(key(name))
                    .arg(array.size())
                    .arg(key(entries))
                    .arg(limit));
    // An empty array is returned on failure, so the caller's loop reads nothing.
    return in.ok() ? array : QJsonArray();
}

void readExtraRegisters(JsonReader& in, const QJsonObject& o, CLedProject& p)
{
    if (!o.contains(QStringLiteral("extraRegisters")))
        return;
    const QJsonArray extra =
        boundedArray(in, o, "extraRegisters", CLedProject::kExtraRegisterCount, "registers");
    for (int i = 0; i < extra.size() && in.ok(); ++i) {
        const QJsonObject item = in.element(extra, "extraRegisters", i);
        in.enter(QStringLiteral("extraRegisters[%1]").arg(i));
        // boundedArray has already limited i to kExtraRegisterCount, so the index stays inside the
        // fixed array; registers past the end of the JSON array keep their values.
        readRegister(in, item, p.extraRegisters[std::size_t(i)]);
        in.leave();
    }
}

void readSpareLists(JsonReader& in, const QJsonObject& o, CLedProject& p)
{
    if (!o.contains(QStringLiteral("spareLists")))
        return;
    const QJsonArray spare =
        boundedArray(in, o, "spareLists", CLedProject::kSpareListCount, "lists");
    for (int i = 0; i < spare.size() && in.ok(); ++i) {
        // Lists past the end of the JSON array keep their current contents.
        p.spareLists[std::size_t(i)] = in.stringList(spare.at(i), "spareLists");
        checkList(in, "spareLists", p.spareLists[std::size_t(i)]);
    }
}

} // namespace

bool fromJson(const QJsonObject& o, CLedProject& p, QString* error)
{
    JsonReader in;
    // Unknown keys are reported before any value is read.
    in.checkKeys(o, projectKeys());
    in.readText(o, "modelName", p.modelName);
    readObject(in, o, "link", [&](const QJsonObject& link) { readLink(in, link, p.link); });
    readPortName(in, o, p.portName);
    in.readSigned(o, "screenSaverBrightness", p.screenSaverBrightness, 1, 8);
    for (const NamedUnsigned& field : kUnsigned)
        in.readUnsigned(o, field.key, p.*field.member, 0, field.max);
    for (const NamedFlag& field : kFlags)
        in.readBool(o, field.key, p.*field.member);
    for (const NamedRegister& field : kSpecialRegisters) {
        readObject(in, o, field.key,
                   [&](const QJsonObject& reg) { readRegister(in, reg, p.*field.member); });
    }
    readPages(in, o, p);
    // currentPage is read after the pages, so its bound follows the new count: with 3 pages it
    // ranges from -1 to 2.
    in.readSigned(o, "currentPage", p.currentPage, -1, p.pageCount() - 1);

    // Reading starts from the project's own option texts, so they stay when "panelOptions" is
    // absent.
    QStringList options = p.options().texts();
    in.readTextList(o, "panelOptions", options);
    // A short list is padded with empty texts up to kCount before it is normalised and checked.
    while (in.ok() && options.size() < CLedPanelOptions::kCount)
        options.append(QString());
    options = PanelOptionRules::normalised(options);
    if (in.ok())
        if (const QString problem = PanelOptionRules::check(options); !problem.isEmpty())
            in.fail(QStringLiteral("\"panelOptions\": ") + problem);
    // The assignments are checked against the page count just read, and they are merged into the
    // options before those replace the project's options.
    readAssignments(in, o, options, p.pageCount());
    p.replaceOptions(options);
    readSpareLists(in, o, p);
    readExtraRegisters(in, o, p);
    // error may be null; the return value alone then reports the failure.
    if (!in.ok() && error)
        *error = in.error();
    return in.ok();
}

} // namespace ProjectJson
