/*
 * Reads a scrambled panel image back into a project, undoing the compiler's layout step by step.
 * decode unscrambles, checks the "QD" mark and the sizes, then reads the 128-byte header, one
 * 32-byte record per page, the parameter block and the 34-byte key block at the image's end, in
 * that order. The pages must be appended before the parameters and options are read, because the
 * register check and replaceOptions both use the project's page count. ImageReader holds a
 * reference to the unscrambled bytes, so those bytes must outlive it. The CRC is compared last, so
 * a mismatch still leaves `out` filled.
 */
#include "project/CLedImageDecoder.h"

#include "project/CLedImageCompiler.h"
#include "project/Crc16Modbus.h"

namespace CLedImageDecoder {

namespace {

using namespace CLedImageCompiler;

// Reads big-endian numbers out of the unscrambled image.
class ImageReader
{
public:
    explicit ImageReader(const QByteArray& bytes) : m_bytes(bytes) {}
    quint8 u8(int at) const { return quint8(m_bytes.at(at)); }
    // Big-endian: bytes 0x01 0x02 read as 0x0102 = 258.
    quint16 u16(int at) const { return quint16(u8(at) << 8 | u8(at + 1)); }
    quint32 u32(int at) const { return quint32(u16(at)) << 16 | u16(at + 2); }
    bool bit(int at, int n) const { return (u8(at) >> n) & 1; }
    // A 9-byte register record: station, type byte, 4-byte address, two reserved bytes and the
    // count. Any type byte other than "M" reads as "D", so badRegisterType checks the raw byte
    // separately.
    CLedRegister reg(int at) const
    {
        CLedRegister r;
        r.station = u8(at);
        r.type = u8(at + 1) == quint8(kTypeM) ? QStringLiteral("M") : QStringLiteral("D");
        r.address = u32(at + 2);
        r.reserved3 = u8(at + 6);
        r.reserved4 = u8(at + 7);
        r.count = u8(at + 8);
        return r;
    }
    // Latin-1 text from `at` up to the next 0 byte before `end`; -1 in `next`
    // when there is no 0 byte.
    QString text(int at, int end, int& next) const
    {
        // A 0 byte right at `at` gives an empty text and `next` = at + 1.
        const int zero = m_bytes.indexOf('\0', at);
        if (zero < 0 || zero >= end) {
            next = -1;
            return QString();
        }
        next = zero + 1;
        return QString::fromLatin1(m_bytes.constData() + at, zero - at);
    }

private:
    const QByteArray& m_bytes;
};

// Header layout: bytes 2-3 the model, 4-5 the page count (read by decode), 6-7 the vendor, byte 20
// six use-flags plus the inverted nav-lamp bit, six register records at 21, 30, ... 66, and byte
// 77 six page-format flags plus the six-digit bit.
void readHeader(const ImageReader& in, CLedProject& p)
{
    p.modelIndex = in.u16(2);
    p.plcVendorIndex = in.u16(6);
    p.plcModelIndex = in.u8(8);
    p.link.baudIndex = in.u8(9);
    p.link.dataBitsIndex = in.u8(10);
    p.link.stopBitsIndex = in.u8(11);
    p.link.parityIndex = in.u8(12);
    p.link.comTypeIndex = in.u8(13);
    p.password = in.u32(14);
    p.screenSaverTime = in.u8(18);
    p.screenSaverMode = in.u8(19);
    bool* flagsA[] = {&p.useKeyAddress, &p.useKeyLampAddress, &p.useTLampAddress,
                      &p.useAlarm,      &p.useCustomLeft,     &p.useCustomRight};
    for (int n = 0; n < 6; ++n)
        *flagsA[n] = in.bit(20, n);
    CLedRegister* registers[] = {&p.keyRegister,   &p.keyLampRegister, &p.tLampRegister,
                                 &p.alarmRegister, &p.leftRegister,    &p.rightRegister};
    for (int n = 0; n < 6; ++n)
        *registers[n] = in.reg(21 + 9 * n);
    p.leftDecimals = in.u8(75);
    p.rightDecimals = in.u8(76);
    bool* flagsB[] = {&p.leftSigned,       &p.leftLeadingZero, &p.rightSigned,
                      &p.rightLeadingZero, &p.keyVoiceOff,     &p.useBuzzer};
    for (int n = 0; n < 6; ++n)
        *flagsB[n] = in.bit(77, n);
    p.buzzerRegister = in.reg(79);
    CLedPanelOptions& o = p.options();
    // Bit 6 set means the lamps are off, hence the negation.
    o.setNavLampsEnabled(!in.bit(20, 6));
    o.setSixDigitMode(in.bit(77, 6));
    o.setDisplayBrightness(in.u8(78));
}

// Page record: the register in bytes 0-8, digits at 11, decimals at 12, five flag bits at 13, min
// and max as signed 32-bit numbers at 14 and 18, and up to two parameter characters at 22-23 that
// stop at the first 0.
CLedPage readPage(const ImageReader& in, int at)
{
    CLedPage page;
    page.reg = in.reg(at);
    page.totalDigits = in.u8(at + 11);
    page.decimals = in.u8(at + 12);
    page.isSigned = in.bit(at + 13, 0);
    page.leadingZero = in.bit(at + 13, 1);
    page.settable = in.bit(at + 13, 2);
    page.encrypted = in.bit(at + 13, 3);
    page.limited = in.bit(at + 13, 4);
    page.minValue = qint32(in.u32(at + 14));
    page.maxValue = qint32(in.u32(at + 18));
    for (int i = 22; i < 24 && in.u8(at + i) != 0; ++i)
        page.paramText += QChar(ushort(in.u8(at + i)));
    return page;
}

// The parameter block from `at` up to the key block at `end`.
bool readParameters(const ImageReader& in, int at, int end, CLedProject& p)
{
    CLedPanelOptions& o = p.options();
    const quint8 flags = in.u8(at);
    o.setScreenSaverSlide(flags & 0x02);
    o.setDynTextSlide(flags & 0x08);
    o.setBootTextEnabled(flags & 0x10);
    o.setBootTextSlide(flags & 0x20);
    o.setScreenSaverSpeed(in.u8(at + 1));
    // A length byte above 24 is clamped, so the text never runs into the boot speed at byte 27.
    const int saverLength = qMin<int>(in.u8(at + 2), kScreenSaverTextBytes);
    QString saverText;
    for (int i = 0; i < saverLength; ++i)
        saverText += QChar(ushort(in.u8(at + 3 + i)));
    o.setScreenSaverText(saverText);
    o.setBootTextSpeed(in.u8(at + 27));
    o.setBootTextTime(in.u8(at + 28));
    const quint8 rows = in.u8(at + 46);
    if (rows != 0)
        p.extraRegisters[0] = in.reg(at + 37);
    o.setDynTextRows(rows);
    o.setDynTextSpeed(in.u8(at + 47));

    QString values;
    QString contents;
    int next = at + kParameterBlockFixedSize;
    for (int j = 0; j < rows; ++j) {
        // A row needs at least three bytes: two for the value and one for its 0 terminator.
        if (next + 2 >= end)
            return false;
        // Both lists get a trailing '|': two rows with values 5 and 7 give "5|7|".
        values += QString::number(in.u16(next)) + QLatin1Char('|');
        // next + 2 is evaluated before text() overwrites `next` with the position after the
        // terminator.
        contents += in.text(next + 2, end, next) + QLatin1Char('|');
        if (next < 0)
            return false;
    }
    o.setDynTextValues(values);
    o.setDynTextContents(contents);
    if (flags & 0x10) {
        if (next >= end || in.u8(next) != quint8(kBootTextMark))
            return false;
        o.setBootText(in.text(next + 1, end, next));
        if (next < 0)
            return false;
    }
    return next == end;
}

std::array<QVector<qint32>, CLedProject::kAssignmentKinds> readKeyBlock(const ImageReader& in,
                                                                        int at)
{
    std::array<QVector<qint32>, CLedProject::kAssignmentKinds> arrays;
    for (QVector<qint32>& array : arrays)
        array = QVector<qint32>(CLedAssignmentArray::kSize, -1);
    for (int kind = CLedProject::TLampPage; kind <= CLedProject::FKeyPage; ++kind) {
        for (int n = 1; n <= 10; ++n) {
            // Bytes 0-23 hold numbers 1-8 as eight bytes per kind; bytes 26-31 hold numbers 9 and
            // 10 as two bytes per kind. For kind 1, n = 9: at + 26 + 2 + 0 = at + 28.
            const int offset = n <= 8 ? at + 8 * kind + n - 1 : at + 26 + 2 * kind + n - 9;
            const quint8 page = in.u8(offset);
            // 0xFF marks a number with no page.
            arrays[kind][n] = page == 0xFF ? -1 : page;
        }
    }
    // Flicker flags are bits: numbers 1-8 in bytes 24 and 25, numbers 9 and 10 in bytes 32 and 33,
    // one byte per flicker kind.
    for (int flicker = 0; flicker < 2; ++flicker) {
        QVector<qint32>& array = arrays[CLedProject::TLampFlicker + flicker];
        for (int n = 1; n <= 10; ++n)
            array[n] = n <= 8 ? in.bit(at + 24 + flicker, n - 1) : in.bit(at + 32 + flicker, n - 9);
    }
    return arrays;
}

// The offset of the first register record in use whose type byte is neither
// "M" nor "D" (the compiler writes nothing else); -1 when there is none.
// Records whose flag is off are nine zero bytes.
int badRegisterType(const ImageReader& in, const CLedProject& p, int parameters)
{
    QVector<int> records;
    const bool flagsA[] = {p.useKeyAddress, p.useKeyLampAddress, p.useTLampAddress,
                           p.useAlarm,      p.useCustomLeft,     p.useCustomRight};
    for (int n = 0; n < 6; ++n) {
        if (flagsA[n])
            records << 21 + 9 * n;
    }
    if (p.useBuzzer)
        records << 79;
    for (int i = 0; i < p.pageCount(); ++i)
        records << kHeaderSize + i * kPageRecordSize;
    if (in.u8(parameters + 46) != 0) // the dynamic text's row count
        records << parameters + 37;
    for (const int at : records) {
        const quint8 type = in.u8(at + 1);
        if (type != quint8(kTypeM) && type != quint8(kTypeD))
            return at;
    }
    return -1;
}

// `error` may be null; then only the result code reports the failure.
Result fail(QString* error, Result result, const QString& message)
{
    if (error)
        *error = message;
    return result;
}

} // namespace

Result decode(const QByteArray& image, CLedDecodedImage& out, QString* error)
{
    // XOR is its own inverse, so the compiler's scramble unscrambles.
    const QByteArray plain = scramble(image);
    const ImageReader in(plain);
    out = CLedDecodedImage();
    out.size = plain.size();
    if (plain.size() < 2 || !plain.startsWith("QD"))
        return fail(error, NotAnImage,
                    QStringLiteral("not a panel image: it does not start with the scrambled "
                                   "mark \"QD\""));
    // 128 + 48 + 34 = 210 bytes: an image with no pages, no dynamic rows and no boot text.
    const int minimum = kHeaderSize + kParameterBlockFixedSize + kKeyBlockSize;
    if (plain.size() < minimum)
        return fail(error, Truncated,
                    QStringLiteral("the image has %1 bytes, fewer than the %2 of the smallest one")
                        .arg(plain.size())
                        .arg(minimum));
    const int pages = in.u16(4);
    // With 2 pages in a 274-byte image: parameters = 192, keys = 240, and 192 + 48 = 240 passes
    // the check.
    const int parameters = kHeaderSize + pages * kPageRecordSize;
    const int keys = plain.size() - kKeyBlockSize;
    if (parameters + kParameterBlockFixedSize > keys)
        return fail(error, Truncated,
                    QStringLiteral("the header announces %1 pages, more than the %2 bytes hold")
                        .arg(pages)
                        .arg(plain.size()));

    CLedProject& p = out.project;
    readHeader(in, p);
    for (int i = 0; i < pages; ++i)
        p.appendPage(readPage(in, kHeaderSize + i * kPageRecordSize));
    if (!readParameters(in, parameters, keys, p))
        return fail(error, Truncated,
                    QStringLiteral("the parameter block does not end where the key block starts"));
    if (const int at = badRegisterType(in, p, parameters); at >= 0)
        return fail(error, BadRegisterType,
                    QStringLiteral("the register at byte %1 has the type byte 0x%2, neither "
                                   "\"M\" nor \"D\"")
                        .arg(at)
                        .arg(in.u8(at + 1), 2, 16, QLatin1Char('0')));
    out.keyBlock = readKeyBlock(in, keys);
    // The raw key arrays go into the option texts, so replaceOptions can drop page indices the
    // image does not hold from the project's copy while out.keyBlock keeps them as stored.
    QStringList options = p.options().texts();
    for (int kind = 0; kind < CLedProject::kAssignmentKinds; ++kind)
        options[CLedPanelOptions::TLampPageText + kind] =
            CLedAssignmentArray::textOf(out.keyBlock[kind]);
    p.replaceOptions(options);
    p.currentPage = pages > 0 ? 0 : -1;
    p.isOpen = true;

    out.storedChecksum = in.u16(126);
    // The CRC covers only the page records, from byte 128 for pages × 32 bytes.
    out.computedChecksum = crc16Modbus(plain.mid(kHeaderSize, pages * kPageRecordSize));
    if (out.storedChecksum != out.computedChecksum)
        return fail(error, ChecksumMismatch,
                    QStringLiteral("the page area's CRC is 0x%1, the header says 0x%2")
                        .arg(out.computedChecksum, 4, 16, QLatin1Char('0'))
                        .arg(out.storedChecksum, 4, 16, QLatin1Char('0')));
    return Decoded;
}

} // namespace CLedImageDecoder
