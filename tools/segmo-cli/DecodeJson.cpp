/*
 * Turns a decoded panel image into JSON by reusing ProjectJson's serializers and removing what an
 * image cannot hold. toJson builds the header, page, parameter and key sections from the decoded
 * project and key block, and adds both checksums. The header and page records drop project-only
 * fields. Special registers appear as null when their enabling flag is off, and key lists skip the
 * unused element 0.
 */
#include "tools/segmo-cli/DecodeJson.h"

#include "project/CLedImageDecoder.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/ProjectJson.h"

#include <QJsonArray>

namespace DecodeJson {

namespace {

// A register record as the image holds it: the first three fields of a
// project's register never reach the image.
QJsonObject imageRegister(const CLedRegister& reg)
{
    QJsonObject object = ProjectJson::registerToJson(reg);
    // Removing only these keys leaves every other field as ProjectJson writes it, so project and
    // image JSON stay comparable field by field.
    for (const char* name : {"reserved0", "reserved1", "reserved2"})
        object.remove(QString::fromLatin1(name));
    return object;
}

// A special register as the panel reads it: absent when its flag is off.
QJsonValue optionalRegister(bool used, const CLedRegister& reg)
{
    // Null rather than a missing key, so each register name always appears in its object.
    return used ? QJsonValue(imageRegister(reg)) : QJsonValue(QJsonValue::Null);
}

// The link settings the header holds; the station and the link list stay in
// the project.
QJsonObject imageLink(const CLedLinkSettings& link)
{
    QJsonObject object = ProjectJson::linkToJson(link);
    object.remove(QStringLiteral("station"));
    object.remove(QStringLiteral("linkList"));
    return object;
}

// Unsigned 32-bit fields go through double so the JSON holds them exactly, and option bits are
// turned into booleans with != 0.
QJsonObject header(CLedProject& p)
{
    return {{QStringLiteral("modelIndex"), double(p.modelIndex)},
            {QStringLiteral("pageCount"), p.pageCount()},
            {QStringLiteral("plcVendorIndex"), double(p.plcVendorIndex)},
            {QStringLiteral("plcModelIndex"), double(p.plcModelIndex)},
            {QStringLiteral("link"), imageLink(p.link)},
            {QStringLiteral("password"), double(p.password)},
            {QStringLiteral("screenSaverTime"), double(p.screenSaverTime)},
            {QStringLiteral("screenSaverMode"), double(p.screenSaverMode)},
            {QStringLiteral("navLampsOff"), p.options().navLampsOff() != 0},
            {QStringLiteral("keyRegister"), optionalRegister(p.useKeyAddress, p.keyRegister)},
            {QStringLiteral("keyLampRegister"),
             optionalRegister(p.useKeyLampAddress, p.keyLampRegister)},
            {QStringLiteral("tLampRegister"), optionalRegister(p.useTLampAddress, p.tLampRegister)},
            {QStringLiteral("alarmRegister"), optionalRegister(p.useAlarm, p.alarmRegister)},
            {QStringLiteral("leftRegister"), optionalRegister(p.useCustomLeft, p.leftRegister)},
            {QStringLiteral("rightRegister"), optionalRegister(p.useCustomRight, p.rightRegister)},
            {QStringLiteral("buzzerRegister"), optionalRegister(p.useBuzzer, p.buzzerRegister)},
            {QStringLiteral("leftDecimals"), double(p.leftDecimals)},
            {QStringLiteral("rightDecimals"), double(p.rightDecimals)},
            {QStringLiteral("leftSigned"), p.leftSigned},
            {QStringLiteral("leftLeadingZero"), p.leftLeadingZero},
            {QStringLiteral("rightSigned"), p.rightSigned},
            {QStringLiteral("rightLeadingZero"), p.rightLeadingZero},
            {QStringLiteral("keyVoiceOff"), p.keyVoiceOff},
            {QStringLiteral("sixDigitMode"), p.options().sixDigitMode() != 0},
            {QStringLiteral("displayBrightness"), double(p.options().displayBrightness())}};
}

QJsonArray pages(const CLedProject& p)
{
    QJsonArray array;
    for (const CLedPage& page : p.pages()) {
        QJsonObject object = ProjectJson::pageToJson(page);
        object.remove(QStringLiteral("description")); // never in an image
        // Replaces ProjectJson's own "reg" entry with the image form, which lacks the reserved
        // fields.
        object.insert(QStringLiteral("reg"), imageRegister(page.reg));
        array.append(object);
    }
    return array;
}

QJsonObject parameters(CLedProject& p)
{
    CLedPanelOptions& o = p.options();
    QJsonArray rows;
    // Exactly dynTextRows rows are listed, each with the value and text the project holds at that
    // index.
    for (quint32 j = 0; j < o.dynTextRows(); ++j)
        rows.append(QJsonObject{{QStringLiteral("value"), p.rowValue(int(j))},
                                {QStringLiteral("text"), p.rowText(int(j))}});
    // A disabled boot text prints as empty, whatever text the options hold. The dynamic-text
    // register is shown only when at least one row exists; with zero rows it is null, like a
    // special register whose flag is off.
    return {
        {QStringLiteral("screenSaverSlide"), o.screenSaverSlide() != 0},
        {QStringLiteral("screenSaverSpeed"), double(o.screenSaverSpeed())},
        {QStringLiteral("screenSaverText"), o.screenSaverText()},
        {QStringLiteral("bootTextEnabled"), o.bootTextEnabled() != 0},
        {QStringLiteral("bootTextSlide"), o.bootTextSlide() != 0},
        {QStringLiteral("bootTextSpeed"), double(o.bootTextSpeed())},
        {QStringLiteral("bootTextTime"), double(o.bootTextTime())},
        {QStringLiteral("bootText"), o.bootTextEnabled() != 0 ? o.bootText() : QString()},
        {QStringLiteral("dynTextRegister"), optionalRegister(!rows.isEmpty(), p.extraRegisters[0])},
        {QStringLiteral("dynTextSlide"), o.dynTextSlide() != 0},
        {QStringLiteral("dynTextSpeed"), double(o.dynTextSpeed())},
        {QStringLiteral("dynTextRows"), rows}};
}

QJsonObject keys(const CLedDecodedImage& image)
{
    // The position of each name decides which JSON key the key-block array of that kind gets.
    static const char* const names[] = {"tLampPage", "fLampPage", "fKeyPage", "tLampFlicker",
                                        "fLampFlicker"};
    QJsonObject object;
    // Each kind's array goes under names[kind], and array position k holds the entry for the
    // panel's number k+1.
    for (int kind = 0; kind < CLedProject::kAssignmentKinds; ++kind) {
        QJsonArray array;
        // Element 0 is no lamp or key; the panel's numbers start at 1.
        for (int n = 1; n < image.keyBlock[kind].size(); ++n)
            array.append(image.keyBlock[kind].at(n));
        object.insert(QString::fromLatin1(names[kind]), array);
    }
    return object;
}

} // namespace

QJsonObject toJson(CLedDecodedImage& image)
{
    // "stored" is the checksum the image carries and "computed" the one taken over its page area.
    // Both use hex16 text so they can be compared at a glance.
    return {{QStringLiteral("bytes"), image.size},
            {QStringLiteral("header"), header(image.project)},
            {QStringLiteral("pages"), pages(image.project)},
            {QStringLiteral("parameters"), parameters(image.project)},
            {QStringLiteral("keys"), keys(image)},
            {QStringLiteral("checksum"),
             QJsonObject{{QStringLiteral("stored"), Cli::hex16(image.storedChecksum)},
                         {QStringLiteral("computed"), Cli::hex16(image.computedChecksum)}}}};
}

} // namespace DecodeJson
