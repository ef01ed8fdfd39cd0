/*
 * Builds the panel's download image from a project: a fixed-size header, one fixed-size record per
 * page, a parameter block of varying length and a key block, then XORs every byte with kScramble.
 * Numbers wider than a byte are written high byte first. The page area is built before the header
 * because the header carries the CRC-16/Modbus of the page bytes, which buildPlainImage computes
 * and hands in.
 */
#include "project/CLedImageCompiler.h"

#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "project/Crc16Modbus.h"

namespace CLedImageCompiler {

namespace {

void appendU16(QByteArray& out, quint32 value)
{
    // Only the low 16 bits are written; e.g. 0x12345 gives bytes 0x23, 0x45.
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void appendU32(QByteArray& out, quint32 value)
{
    appendU16(out, value >> 16);
    appendU16(out, value);
}

void appendByte(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
}

// Nine bytes: station, type byte, four address bytes, reserved3, reserved4 and count. Any type
// other than exactly "M" gets kTypeD, and the nine bytes match the nine zeros that optionalRecord
// writes when a flag is off.
QByteArray registerRecord(const CLedRegister& reg)
{
    QByteArray out;
    appendByte(out, reg.station);
    out.append(reg.type == QLatin1String("M") ? kTypeM : kTypeD);
    appendU32(out, reg.address);
    appendByte(out, reg.reserved3);
    appendByte(out, reg.reserved4);
    appendByte(out, reg.count);
    return out;
}

// A register record where its flag is on, nine zero bytes where it is off.
QByteArray optionalRecord(bool used, const CLedRegister& reg)
{
    return used ? registerRecord(reg) : QByteArray(9, '\0');
}

// The first flag is bit 0; e.g. {true, false, true} gives 5.
quint8 bits(std::initializer_list<bool> flags)
{
    quint8 value = 0;
    int bit = 0;
    for (bool flag : flags) {
        if (flag)
            value |= quint8(1u << bit);
        ++bit;
    }
    return value;
}

QByteArray header(const CLedProject& p, quint16 checksum)
{
    const CLedPanelOptions& options = p.options();
    QByteArray out;
    out.append("QD", 2);
    appendU16(out, p.modelIndex);
    appendU16(out, quint32(p.pageCount()));
    appendU16(out, p.plcVendorIndex);
    appendByte(out, p.plcModelIndex);
    for (quint32 index : {p.link.baudIndex, p.link.dataBitsIndex, p.link.stopBitsIndex,
                          p.link.parityIndex, p.link.comTypeIndex})
        appendByte(out, index);
    // Keeps the four lowest decimal digits; e.g. 123456 goes out as 3456.
    appendU32(out, p.password % 10000);
    appendByte(out, p.screenSaverTime);
    appendByte(out, p.screenSaverMode);
    appendByte(out, bits({p.useKeyAddress, p.useKeyLampAddress, p.useTLampAddress, p.useAlarm,
                          p.useCustomLeft, p.useCustomRight, options.navLampsOff() != 0}));
    out += optionalRecord(p.useKeyAddress, p.keyRegister);
    out += optionalRecord(p.useKeyLampAddress, p.keyLampRegister);
    out += optionalRecord(p.useTLampAddress, p.tLampRegister);
    out += optionalRecord(p.useAlarm, p.alarmRegister);
    out += optionalRecord(p.useCustomLeft, p.leftRegister);
    out += optionalRecord(p.useCustomRight, p.rightRegister);
    appendByte(out, p.leftDecimals);
    appendByte(out, p.rightDecimals);
    appendByte(out, bits({p.leftSigned, p.leftLeadingZero, p.rightSigned, p.rightLeadingZero,
                          p.keyVoiceOff, p.useBuzzer, options.sixDigitMode() != 0}));
    appendByte(out, options.displayBrightness());
    out += optionalRecord(p.useBuzzer, p.buzzerRegister);
    // Zero padding puts the checksum in the last two bytes of a kHeaderSize header; the fields
    // above must stay within kHeaderSize - 2 bytes.
    out.append(kHeaderSize - 2 - out.size(), '\0');
    appendU16(out, checksum);
    return out;
}

QByteArray pageRecord(const CLedPage& page, int index)
{
    QByteArray out = registerRecord(page.reg);
    appendU16(out, quint32(index));
    appendByte(out, page.totalDigits);
    appendByte(out, page.decimals);
    appendByte(
        out, bits({page.isSigned, page.leadingZero, page.settable, page.encrypted, page.limited}));
    appendU32(out, quint32(page.minValue));
    appendU32(out, quint32(page.maxValue));
    // Only the first two characters of paramText go out, converted to Latin-1, with missing ones
    // as zero bytes; e.g. "A" gives 'A' and 0.
    const QByteArray label = page.paramText.left(2).toLatin1();
    out.append(label.size() > 0 ? label.at(0) : '\0');
    out.append(label.size() > 1 ? label.at(1) : '\0');
    // Padding every record to kPageRecordSize puts page i at offset i * kPageRecordSize in the
    // page area.
    out.append(kPageRecordSize - out.size(), '\0');
    return out;
}

QByteArray pageArea(const CLedProject& p)
{
    QByteArray out;
    out.reserve(p.pageCount() * kPageRecordSize);
    for (int i = 0; i < p.pageCount(); ++i)
        out += pageRecord(*p.page(i), i);
    return out;
}

void appendDynamicTextRows(QByteArray& out, const CLedProject& p, quint32 rows)
{
    // Rows beyond the panel's capacity cannot be downloaded anyway; stopping
    // there keeps a corrupt row count from exhausting memory, and the image
    // stays too large, so the capacity check still refuses it.
    const CLedPanelOptions::Rows table(p.options());
    for (quint32 j = 0; j < rows && out.size() < kImageCapacity; ++j) {
        // Each row is its 16-bit value, its Latin-1 text and a closing zero byte.
        appendU16(out, quint32(table.value(int(j))));
        out += table.text(int(j)).toLatin1();
        out.append('\0');
    }
}

QByteArray parameterBlock(const CLedProject& p)
{
    const CLedPanelOptions& o = p.options();
    const quint32 rows = o.dynTextRows();
    QByteArray out;
    appendByte(out,
               bits({p.screenSaverMode == 2, o.screenSaverSlide() != 0, rows != 0,
                     o.dynTextSlide() != 0, o.bootTextEnabled() != 0, o.bootTextSlide() != 0}));
    appendByte(out, o.screenSaverSpeed());
    const QString saverText = o.screenSaverText();
    // The length byte is the text's length taken modulo 256 and capped at kScreenSaverTextBytes.
    // The text bytes that follow are always cut or padded to exactly kScreenSaverTextBytes.
    appendByte(out, qMin<quint32>(quint32(saverText.size()) % 256, kScreenSaverTextBytes));
    QByteArray saverBytes = saverText.toLatin1().left(kScreenSaverTextBytes);
    saverBytes.append(kScreenSaverTextBytes - saverBytes.size(), '\0');
    out += saverBytes;
    appendByte(out, o.bootTextSpeed());
    appendByte(out, o.bootTextTime());
    out.append(8, '\0');
    // The dynamic-text register is written only when rows exist, the same condition under which
    // PlcRegisterTypes::check tests its type.
    out += optionalRecord(rows != 0, p.extraRegisters[0]);
    appendByte(out, rows);
    appendByte(out, o.dynTextSpeed());
    appendDynamicTextRows(out, p, rows);
    // With the boot text on, the block ends with kBootTextMark, the Latin-1 text and a zero byte;
    // otherwise it ends after the rows.
    if (o.bootTextEnabled() != 0) {
        out.append(kBootTextMark);
        out += o.bootText().toLatin1();
        out.append('\0');
    }
    return out;
}

quint8 flickerBits(const CLedAssignmentArray& flicker, int first, int last)
{
    quint8 value = 0;
    for (int n = first; n <= last; ++n) {
        // Slots outside the array count as 0 and stay off; a -1 slot is nonzero and sets its bit.
        if (flicker.at(n, 0) != 0)
            value |= quint8(1 << (n - first));
    }
    return value;
}

void appendPages(QByteArray& out, const CLedAssignmentArray& pages, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        const qint32 page = pages.at(n, -1);
        // An unassigned slot is written as 0xFF; a page index keeps only its low byte.
        appendByte(out, page == -1 ? 0xFF : quint32(page));
    }
}

QByteArray keyBlock(const CLedProject& p)
{
    const auto& tLamps = p.assignments(CLedProject::TLampPage);
    const auto& fLamps = p.assignments(CLedProject::FLampPage);
    const auto& fKeys = p.assignments(CLedProject::FKeyPage);
    const auto& tFlicker = p.assignments(CLedProject::TLampFlicker);
    const auto& fFlicker = p.assignments(CLedProject::FLampFlicker);
    QByteArray out;
    // Slots 1-8 of each array go first and slots 9 and 10 after, each group followed by its two
    // flicker bytes; slot 0 is never written.
    appendPages(out, tLamps, 1, 8);
    appendPages(out, fLamps, 1, 8);
    appendPages(out, fKeys, 1, 8);
    appendByte(out, flickerBits(tFlicker, 1, 8));
    appendByte(out, flickerBits(fFlicker, 1, 8));
    appendPages(out, tLamps, 9, 10);
    appendPages(out, fLamps, 9, 10);
    appendPages(out, fKeys, 9, 10);
    appendByte(out, flickerBits(tFlicker, 9, 10));
    appendByte(out, flickerBits(fFlicker, 9, 10));
    return out;
}

} // namespace

QByteArray buildPlainImage(const CLedProject& project)
{
    const QByteArray pages = pageArea(project);
    QByteArray image = header(project, crc16Modbus(pages));
    image += pages;
    image += parameterBlock(project);
    image += keyBlock(project);
    return image;
}

QByteArray scramble(QByteArray image)
{
    // XOR with one constant undoes itself, so scrambling a scrambled image gives back the plain
    // one.
    for (char& byte : image)
        byte ^= kScramble;
    return image;
}

} // namespace CLedImageCompiler

QByteArray CLedProject::buildImage() const
{
    return CLedImageCompiler::scramble(CLedImageCompiler::buildPlainImage(*this));
}
