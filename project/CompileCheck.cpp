/*
 * Decides whether a project can become a panel image and whether that image fits a panel.
 * compileImage first refuses more than kMaxPages pages, then asks undescribable, which runs four
 * checks in order (project fields, panel options, registers, pages) and returns the first English
 * reason found. Only then is buildImage called, and its result is checked by checkImage. The size
 * and page limits are all decided by imageCapacityCheck, which checkImage and capacityBreach
 * share, and imageCheckMessage turns a result into the translated user message.
 */
#include "project/CompileCheck.h"

#include "project/CLedProject.h"
#include "project/PanelOptionFields.h"

#include <QCoreApplication>
#include <limits>
#include <tuple>

ImageCheck checkImage(const QByteArray& image)
{
    // The image is checked with 0 pages, so only its size can fail here; compileImage tests the
    // page count before building.
    return image.isEmpty() ? ImageCheck::Empty : imageCapacityCheck(image.size(), 0);
}

namespace {

QString overLimit(const QString& name, quint32 value, quint32 max)
{
    // The limit picks the wording: 255 and 65535 are named as one- and two-byte fields, and any
    // other limit as a panel range, e.g. "screenSaverMode is 5; the panel takes 0 to 2".
    const QString what = max == 255 ? QStringLiteral("the image holds it in one byte (0-255)")
                         : max == 65535
                             ? QStringLiteral("the image holds it in two bytes (0-65535)")
                             : QStringLiteral("the panel takes 0 to %1").arg(max);
    return QStringLiteral("%1 is %2; %3").arg(name).arg(value).arg(what);
}

// The first of the named values that is over its limit, or "".
QString firstOverLimit(std::initializer_list<std::tuple<QString, quint32, quint32>> values)
{
    // Values are tested in list order, and only the first one over its limit is reported.
    for (const auto& [name, value, max] : values) {
        if (value > max)
            return overLimit(name, value, max);
    }
    return QString();
}

// A register record: station, count and the two reserved fields are bytes,
// and the last word or bit the use reads (`span` after the address) must
// not wrap past the last address to 0.
QString registerProblem(const QString& name, const CLedRegister& reg, quint32 span)
{
    const QString bytes =
        firstOverLimit({{name + QStringLiteral(" station"), reg.station, 255},
                        {name + QStringLiteral(" count"), reg.count, 255},
                        {name + QStringLiteral(" reserved3"), reg.reserved3, 255},
                        {name + QStringLiteral(" reserved4"), reg.reserved4, 255}});
    if (!bytes.isEmpty())
        return bytes;
    // Written as a subtraction so that the test cannot overflow itself: with span 10, any address
    // above 4294967285 is refused, because address + 10 would wrap.
    if (reg.address > std::numeric_limits<quint32>::max() - span)
        return QStringLiteral("%1 at address %2 reads %3 more past it, beyond the last address "
                              "4294967295")
            .arg(name)
            .arg(reg.address)
            .arg(span);
    return QString();
}

// A word register read as 32 bits (count 2 or more) reads its high word too.
quint32 wordSpan(const CLedRegister& reg)
{
    // Count 0 or 1 reads only the word at the address (span 0); count 2 or more also reads the
    // next word (span 1).
    return reg.count >= 2 ? 1 : 0;
}

QString registersProblem(const CLedProject& p)
{
    // F1-F10 keys and lamps and the T lamps with the clock point take ten
    // bits after the register's first.
    constexpr quint32 kLampBits = 10;
    // Each entry holds whether the use is on, its name for the message, the register and its span;
    // a register whose use is off is not checked. The dynamic text register is the first extra
    // register and counts as used only when at least one dynamic text row is set.
    const std::tuple<bool, QString, const CLedRegister*, quint32> specials[] = {
        {p.useKeyAddress, QStringLiteral("key register"), &p.keyRegister, kLampBits},
        {p.useKeyLampAddress, QStringLiteral("key lamp register"), &p.keyLampRegister, kLampBits},
        {p.useTLampAddress, QStringLiteral("T lamp register"), &p.tLampRegister, kLampBits},
        {p.useAlarm, QStringLiteral("alarm register"), &p.alarmRegister, wordSpan(p.alarmRegister)},
        {p.useCustomLeft, QStringLiteral("custom left register"), &p.leftRegister,
         wordSpan(p.leftRegister)},
        {p.useCustomRight, QStringLiteral("custom right register"), &p.rightRegister,
         wordSpan(p.rightRegister)},
        {p.useBuzzer, QStringLiteral("buzzer register"), &p.buzzerRegister, 0},
        {p.options().dynTextRows() != 0, QStringLiteral("dynamic text register"),
         &p.extraRegisters[0], wordSpan(p.extraRegisters[0])}};
    // Special registers are checked before any page, so a bad special register is the one reported
    // even when a page register is bad too.
    for (const auto& [used, name, reg, span] : specials) {
        if (const QString problem = used ? registerProblem(name, *reg, span) : QString();
            !problem.isEmpty())
            return problem;
    }
    // Page registers are always checked, and messages number pages from 0, as in "page 0
    // register".
    for (int i = 0; i < p.pageCount(); ++i) {
        const CLedRegister& reg = p.page(i)->reg;
        if (const QString problem =
                registerProblem(QStringLiteral("page %1 register").arg(i), reg, wordSpan(reg));
            !problem.isEmpty())
            return problem;
    }
    return QString();
}

QString pagesProblem(const CLedProject& p)
{
    const QChar nul(0);
    for (int i = 0; i < p.pageCount(); ++i) {
        const CLedPage& page = *p.page(i);
        const QString bytes =
            firstOverLimit({{QStringLiteral("page %1 totalDigits").arg(i), page.totalDigits, 255},
                            {QStringLiteral("page %1 decimals").arg(i), page.decimals, 255}});
        if (!bytes.isEmpty())
            return bytes;
        // Length is checked before content, so a three-character label is reported by its length
        // even if it also holds a NUL.
        if (page.paramText.size() > 2)
            return QStringLiteral("the label of page %1 has %2 characters; the image holds 2")
                .arg(i)
                .arg(page.paramText.size());
        // The image ends texts with a NUL, so a NUL inside the label would end it early and shift
        // what the panel reads after it.
        for (const QChar c : page.paramText) {
            if (c == nul)
                return QStringLiteral("the label of page %1 holds a NUL character").arg(i);
            // Only Latin-1 fits: "é" (0xE9) passes, while any character above 0xFF, such as a
            // Chinese one, is refused.
            if (c.unicode() > 0xFF)
                return QStringLiteral("the label of page %1 holds \"%2\", which the image "
                                      "cannot hold (Latin-1 only)")
                    .arg(i)
                    .arg(c);
        }
    }
    return QString();
}

QString optionsProblem(const CLedProject& project)
{
    const CLedPanelOptions& o = project.options();
    // The numbers the image holds in a byte each, as the options read them.
    for (const PanelOptionFields::Field* field = PanelOptionFields::begin();
         field != PanelOptionFields::end(); ++field) {
        // Only numeric option fields are checked; each is parsed from its option text by
        // PanelOptionFields::read and must fit a byte.
        if (field->kind != PanelOptionFields::Kind::Number)
            continue;
        const QString problem =
            firstOverLimit({{QString::fromLatin1(field->name),
                             PanelOptionFields::read(*field, o.text(field->option)), 255}});
        if (!problem.isEmpty())
            return problem;
    }
    const QChar nul(0);
    const CLedPanelOptions::Rows rows(o);
    // Only the rows the options count as in use are checked, so unused rows may hold a NUL.
    for (int j = 0; j < int(o.dynTextRows()); ++j) {
        if (rows.text(j).contains(nul))
            return QStringLiteral("dynamic text row %1 holds a NUL character").arg(j);
    }
    // The boot text is checked only while it is enabled.
    if (o.bootTextEnabled() != 0 && o.bootText().contains(nul))
        return QStringLiteral("the boot text holds a NUL character");
    return QString();
}

QString projectFieldsProblem(const CLedProject& p)
{
    // plcVendorIndex is the one two-byte field here, and screenSaverMode is limited to 0 to 2.
    return firstOverLimit({{QStringLiteral("plcVendorIndex"), p.plcVendorIndex, 65535},
                           {QStringLiteral("plcModelIndex"), p.plcModelIndex, 255},
                           {QStringLiteral("baudIndex"), p.link.baudIndex, 255},
                           {QStringLiteral("dataBitsIndex"), p.link.dataBitsIndex, 255},
                           {QStringLiteral("stopBitsIndex"), p.link.stopBitsIndex, 255},
                           {QStringLiteral("parityIndex"), p.link.parityIndex, 255},
                           {QStringLiteral("comTypeIndex"), p.link.comTypeIndex, 255},
                           {QStringLiteral("screenSaverTime"), p.screenSaverTime, 255},
                           {QStringLiteral("screenSaverMode"), p.screenSaverMode, 2},
                           {QStringLiteral("leftDecimals"), p.leftDecimals, 255},
                           {QStringLiteral("rightDecimals"), p.rightDecimals, 255}});
}

} // namespace

QString undescribable(const CLedProject& project)
{
    // All four checks run before the loop, but the first non-empty reason in this order is the one
    // returned.
    for (const QString& problem : {projectFieldsProblem(project), optionsProblem(project),
                                   registersProblem(project), pagesProblem(project)}) {
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

QString imageCheckMessage(ImageCheck check, const QString& detail)
{
    switch (check) {
    case ImageCheck::Ok:
        return QString();
    case ImageCheck::Empty:
        return QCoreApplication::translate("CompileCheck", "编译工程失败！");
    case ImageCheck::TooLarge:
        return QCoreApplication::translate("CompileCheck", "工程数据超过最大容量: %1 字节！")
            .arg(kImageCapacity);
    case ImageCheck::TooManyPages:
        return QCoreApplication::translate("CompileCheck", "页面数量不能超过 %1 个！")
            .arg(CLedProject::kMaxPages);
    case ImageCheck::NotDescribable:
        return QCoreApplication::translate("CompileCheck", "工程参数超出面板数据的范围: %1")
            .arg(detail);
    }
    // Reached only for a value outside the enum.
    return QString();
}

ImageCheck compileImage(const CLedProject& project, QByteArray& out, QString* detail)
{
    // Cleared first, so on TooManyPages or NotDescribable the caller holds no image.
    out.clear();
    // The page limit is tested before undescribable, so a project with too many pages is refused
    // without each page being examined.
    if (project.pageCount() > CLedProject::kMaxPages)
        return ImageCheck::TooManyPages;
    if (const QString reason = undescribable(project); !reason.isEmpty()) {
        // `detail` is written only for NotDescribable; on any other result it keeps what the
        // caller put there.
        if (detail)
            *detail = reason;
        return ImageCheck::NotDescribable;
    }
    out = project.buildImage();
    return checkImage(out);
}

// The one statement of what a panel holds; the checks above and below ask it.
ImageCheck imageCapacityCheck(int imageBytes, int pages)
{
    // The limit is strict: an image of 4000 bytes is TooLarge and one of 3999 fits. Size is tested
    // before pages, so an image that breaks both reports TooLarge.
    if (imageBytes >= kImageCapacity)
        return ImageCheck::TooLarge;
    return pages > CLedProject::kMaxPages ? ImageCheck::TooManyPages : ImageCheck::Ok;
}

QString capacityBreach(int imageBytes, int pages)
{
    // Ok gives an empty string, as does any result that imageCapacityCheck never returns.
    switch (imageCapacityCheck(imageBytes, pages)) {
    case ImageCheck::TooLarge:
        return QStringLiteral("the image has %1 bytes; a panel holds fewer than %2")
            .arg(imageBytes)
            .arg(kImageCapacity);
    case ImageCheck::TooManyPages:
        return QStringLiteral("the image has %1 pages; a panel holds at most %2")
            .arg(pages)
            .arg(CLedProject::kMaxPages);
    default:
        return QString();
    }
}
