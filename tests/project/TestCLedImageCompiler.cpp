/*
 * Checks the image compiler byte by byte against hand-traced layouts of a project image: a
 * 128-byte header, one 32-byte record per page, a parameter block and a 34-byte key block, with
 * the whole image XOR-scrambled. Most tests build a project with makeNewProject or
 * fillRichProject, change a few fields and read fixed offsets of buildPlainImage, the unscrambled
 * form. compileImage is tested as the gate that refuses projects whose values would not fit their
 * bytes and names the reason in its detail string, while buildPlainImage still writes the
 * truncated bytes. Each _data slot feeds its test through QTest columns.
 */
#include "ProjectFixtures.h"
#include "project/CLedImageCompiler.h"
#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "project/Crc16Modbus.h"

#include <QtTest>
#include <functional>

using ProjectTweak = std::function<void(CLedProject&)>;
// Registering the std::function type lets QTest columns and QFETCH carry one project change per
// data row.
Q_DECLARE_METATYPE(ProjectTweak)

using namespace CLedImageCompiler;

namespace {

// QByteArray::fromHex skips characters that are not hex digits.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The first page of File New: label "00", everything else at its default.
void makeNewProject(CLedProject& p)
{
    // Assigning a fresh project first drops anything the caller's object held, so every test
    // starts from the same state; the single addPage gives the one page that the 242-byte size
    // assumes.
    p = CLedProject();
    p.isOpen = true;
    p.addPage();
}

int parameterOffset(const CLedProject& p)
{
    // The parameter block starts right after the header and the page records: with one page, 128 +
    // 32 = 160.
    return kHeaderSize + kPageRecordSize * p.pageCount();
}

QByteArray keyBlockOf(const QByteArray& plain)
{
    // The key block is the image's tail, so it is found from the end whatever length the parameter
    // block has.
    return plain.right(kKeyBlockSize);
}

} // namespace

class TestCLedImageCompiler : public QObject
{
    Q_OBJECT

private slots:
    void crc_data();
    void crc();
    void newProjectImage();
    void scrambling();
    void registerTypeByte_data();
    void registerTypeByte();
    void unusedRegistersAreZero();
    void headerFields();
    void pageRecordFields();
    void screenSaverText_data();
    void screenSaverText();
    void dynamicTextAndBootText();
    void keyBlock();
    void capacity();
    void corruptRowCountStaysBounded();
    void imagesThatWouldNotDescribeThemselves_data();
    void imagesThatWouldNotDescribeThemselves();
    void fieldsThatMustFitTheirPlace_data();
    void fieldsThatMustFitTheirPlace();
};

// Expected values are CRC-16/MODBUS results; "123456789" giving 0x4B37 is the algorithm's standard
// check value, and empty input returns the initial value 0xFFFF untouched.
void TestCLedImageCompiler::crc_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint16>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << quint16(0x4B37);
    QTest::newRow("abc") << QByteArray("abc") << quint16(0x5749);
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << quint16(0x40BF);
    QTest::newRow("nothing") << QByteArray() << quint16(0xFFFF);
}

void TestCLedImageCompiler::crc()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint16, crc);
    QCOMPARE(crc16Modbus(bytes), crc);
}

void TestCLedImageCompiler::newProjectImage()
{
    CLedProject p;
    makeNewProject(p);
    const QByteArray plain = buildPlainImage(p);
    // 242 = 128 header bytes + 32 for the one page record + 48 fixed parameter bytes + 34 key
    // block bytes; scrambling keeps the length.
    QCOMPARE(plain.size(), 242);
    QCOMPARE(p.buildImage().size(), 242);

    QCOMPARE(plain.mid(0, 2), QByteArray("QD"));
    // The record holds 9 register bytes (station 0, type 'D', address 0, count 1), two zero bytes,
    // byte 11 set to 4, min 0 and max 0x7FFF as 4-byte values at 14 and 18, the label "00" at
    // bytes 22-23, and 8 zero bytes.
    QCOMPARE(plain.mid(kHeaderSize, kPageRecordSize), hex("004400000000000001"
                                                          "0000"
                                                          "04"
                                                          "0000000000000000"
                                                          "7FFF"
                                                          "3030") +
                                                          QByteArray(8, '\0'));
    // The header's last two bytes hold the CRC of the page records, big-endian; the next check
    // recomputes it so the stored 0x216B is tied to the page bytes.
    QCOMPARE(plain.mid(126, 2), hex("216B"));
    QCOMPARE(crc16Modbus(plain.mid(kHeaderSize, kPageRecordSize)), quint16(0x216B));

    const QByteArray params = plain.mid(parameterOffset(p), kParameterBlockFixedSize);
    // Byte 0 is the flags byte that dynamicTextAndBootText reads as flags P; the others are
    // defaults of a new project.
    QCOMPARE(quint8(params.at(0)), quint8(0x2A));
    QCOMPARE(int(params.at(1)), 1);
    QCOMPARE(int(params.at(27)), 1);
    QCOMPARE(int(params.at(28)), 5);
    QCOMPARE(int(params.at(47)), 1);

    const QByteArray keys = keyBlockOf(plain);
    // With nothing assigned every page byte is 0xFF and every flicker bit is set, which is also
    // why the last two bytes are 0x03 each.
    QCOMPARE(keys.left(32), QByteArray(32, char(0xFF)));
    QCOMPARE(keys.mid(32), hex("0303"));

    // Header: flags A (all six registers in use), flags B (buzzer), brightness 4,
    // password 6085, screen saver time 3, and the default special registers.
    QCOMPARE(quint8(plain.at(20)), quint8(0x3F));
    QCOMPARE(quint8(plain.at(77)), quint8(0x20));
    QCOMPARE(int(plain.at(78)), 4);
    // Password 6085 is 0x17C5 in four big-endian bytes.
    QCOMPARE(plain.mid(14, 4), hex("000017C5"));
    QCOMPARE(int(plain.at(18)), 3);
    // Header registers are 9 bytes each: station, type byte ('M' is 0x4D, 'D' 0x44), 4-byte
    // address, two zero bytes, count; the first is at 21, the fourth at 48 = 21 + 3 * 9, and one
    // more at 79 after flags B and brightness, where 0x1E is address 30.
    QCOMPARE(plain.mid(21, 9), hex("004D00000000000001"));
    QCOMPARE(plain.mid(48, 9), hex("004400000002000001"));
    QCOMPARE(plain.mid(79, 9), hex("004D0000001E000001"));
    // Bytes 88 to 125 are zero in a new project, ending where the CRC starts at 126.
    QCOMPARE(plain.mid(88, 38), QByteArray(38, '\0'));
}

void TestCLedImageCompiler::scrambling()
{
    CLedProject p;
    makeNewProject(p);
    const QByteArray plain = buildPlainImage(p);
    const QByteArray image = p.buildImage();
    // 'Q' (0x51) XOR 0x59 gives 0x08, so a scrambled image does not start with the readable "QD"
    // tag.
    QCOMPARE(quint8(image.at(0)), quint8(0x08));
    // XOR with a fixed byte is its own inverse, so scramble also unscrambles.
    QCOMPARE(scramble(image), plain);
    for (int i = 0; i < image.size(); ++i)
        QCOMPARE(quint8(image.at(i)), quint8(plain.at(i) ^ 0x59));
}

void TestCLedImageCompiler::registerTypeByte_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<char>("byte");
    // Only the exact text "M" gives the byte 'M'; empty, lowercase and other register names all
    // give 'D'.
    QTest::newRow("M") << "M" << 'M';
    QTest::newRow("D") << "D" << 'D';
    QTest::newRow("empty") << "" << 'D';
    QTest::newRow("lower m") << "m" << 'D';
    QTest::newRow("MW") << "MW" << 'D';
    QTest::newRow("X") << "X" << 'D';
}

void TestCLedImageCompiler::registerTypeByte()
{
    QFETCH(QString, type);
    QFETCH(char, byte);
    CLedProject p;
    makeNewProject(p);
    p.setPageRegType(0, type);
    p.keyRegister.type = type;
    const QByteArray plain = buildPlainImage(p);
    // Byte 1 of the first page record and byte 22 of the header are the type bytes of page 0's
    // register and of the key register.
    QCOMPARE(plain.at(kHeaderSize + 1), byte);
    QCOMPARE(plain.at(22), byte);
}

void TestCLedImageCompiler::unusedRegistersAreZero()
{
    CLedProject p;
    fillRichProject(p);
    p.useKeyAddress = false;
    p.useKeyLampAddress = false;
    p.useTLampAddress = false;
    p.useAlarm = false;
    p.useCustomLeft = false;
    p.useCustomRight = false;
    p.useBuzzer = false;
    // Every use flag off zeroes all 54 bytes of the six header registers and the 9 bytes at 79,
    // and clears their bits in flags A (low six bits) and flags B (0x20), although fillRichProject
    // gave those registers values.
    const QByteArray plain = buildPlainImage(p);
    QCOMPARE(plain.mid(21, 54), QByteArray(54, '\0'));
    QCOMPARE(plain.mid(79, 9), QByteArray(9, '\0'));
    QCOMPARE(quint8(plain.at(20)) & 0x3F, 0);
    QCOMPARE(quint8(plain.at(77)) & 0x20, 0);
}

void TestCLedImageCompiler::headerFields()
{
    CLedProject p;
    fillRichProject(p);
    // Each value is wider than its field, so buildPlainImage keeps only the low bits: 0x10203 is
    // written 0203 and 0x1FFFF as FFFF; compileImage refuses such PLC values, as
    // fieldsThatMustFitTheirPlace shows.
    p.modelIndex = 0x10203;
    p.plcVendorIndex = 0x1FFFF;
    p.plcModelIndex = 0x105;
    p.password = 123456; // never stored by the editors, still written below 10000
    const QByteArray plain = buildPlainImage(p);
    QCOMPARE(plain.mid(2, 2), hex("0203"));
    QCOMPARE(plain.mid(4, 2), hex("0005"));
    QCOMPARE(plain.mid(6, 2), hex("FFFF"));
    QCOMPARE(int(plain.at(8)), 5);
    QCOMPARE(plain.mid(9, 5), hex("0403020102"));
    QCOMPARE(plain.mid(14, 4), hex("00000D80")); // 123456 % 10000 = 3456
    QCOMPARE(plain.mid(18, 2), hex("0502"));
    // Flags A: key, key lamp, T-lamp, left in use; alarm and right off; nav lamps off.
    QCOMPARE(quint8(plain.at(20)), quint8(0x57));
    QCOMPARE(plain.mid(21, 9), hex("07440000123400 0001").replace(' ', ""));
    QCOMPARE(plain.mid(75, 2), hex("0102"));
    // Flags B: left signed, right leading zero, key voice off, six-digit mode.
    QCOMPARE(quint8(plain.at(77)), quint8(0x59));
    QCOMPARE(int(plain.at(78)), 6);
    // The CRC now covers all five page records of the rich project; rightJustified pads the hex so
    // a CRC below 0x1000 still compares as four digits.
    QCOMPARE(plain.mid(126, 2).toHex(),
             QByteArray::number(crc16Modbus(plain.mid(kHeaderSize, 5 * kPageRecordSize)), 16)
                 .rightJustified(4, '0'));
}

void TestCLedImageCompiler::pageRecordFields()
{
    CLedProject p;
    fillRichProject(p);
    const QByteArray plain = buildPlainImage(p);
    // Record i starts at 128 + 32 * i.
    auto record = [&](int i) { return plain.mid(kHeaderSize + i * kPageRecordSize, 32); };
    QCOMPARE(record(0).left(9), hex("004400000064000001"));
    QCOMPARE(record(1).mid(0, 1), hex("2C")); // station 300 stored as its low byte
    QCOMPARE(record(1).mid(9, 5), hex("0001060201"));
    QCOMPARE(int(record(2).at(13)), 0x06);
    // Byte 13, then min -100 as FFFFFF9C and max 9999 as 0000270F, both signed 32-bit big-endian.
    QCOMPARE(record(3).mid(13, 9), hex("18FFFFFF9C0000270F"));
    QCOMPARE(record(4).at(8), char(3));
    // A two-character label is stored as its two Latin-1 bytes at 22-23.
    QCOMPARE(record(4).mid(22, 2), QByteArray("AB"));

    CLedProject labels;
    makeNewProject(labels);
    labels.setPageParamText(0, QStringLiteral("7"));
    labels.addPage();
    labels.setPageParamText(1, QString());
    labels.addPage();
    labels.setPageParamText(2, QStringLiteral("温X"));
    labels.setPageMinValue(2, -1);
    const QByteArray image = buildPlainImage(labels);
    // A one-character label is padded with a zero byte, an empty label is two zeros, and a
    // character outside Latin-1 becomes '?'; buildPlainImage writes this even though compileImage
    // refuses such a label.
    QCOMPARE(image.mid(kHeaderSize + 22, 2), hex("3700"));
    QCOMPARE(image.mid(kHeaderSize + 32 + 22, 2), hex("0000"));
    QCOMPARE(image.mid(kHeaderSize + 64 + 22, 2), QByteArray("?X"));
    // Min -1 fills all four bytes with 0xFF.
    QCOMPARE(image.mid(kHeaderSize + 64 + 14, 4), hex("FFFFFFFF"));
    QCOMPARE(image.mid(kHeaderSize + 64 + 9, 2), hex("0002"));
}

void TestCLedImageCompiler::screenSaverText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<QByteArray>("bytes");
    // Length byte and text bytes are traced apart: 30 characters are capped to 24, while 260
    // characters give 260 & 0xFF = 4 in the length byte yet still fill the 24 text bytes; each
    // character outside Latin-1 becomes '?'.
    QTest::newRow("empty") << "" << 0 << QByteArray(24, '\0');
    QTest::newRow("short") << "AB-1" << 4 << QByteArray("AB-1").leftJustified(24, '\0');
    QTest::newRow("24") << QString(24, QLatin1Char('Z')) << 24 << QByteArray(24, 'Z');
    QTest::newRow("30 capped") << QString(30, QLatin1Char('Z')) << 24 << QByteArray(24, 'Z');
    QTest::newRow("260 wraps to 4") << QString(260, QLatin1Char('Z')) << 4 << QByteArray(24, 'Z');
    QTest::newRow("not Latin-1") << "温度" << 2 << QByteArray("??").leftJustified(24, '\0');
}

void TestCLedImageCompiler::screenSaverText()
{
    QFETCH(QString, text);
    QFETCH(int, lengthByte);
    QFETCH(QByteArray, bytes);
    CLedProject p;
    makeNewProject(p);
    p.options().setScreenSaverText(text);
    const QByteArray plain = buildPlainImage(p);
    const int at = parameterOffset(p);
    QCOMPARE(int(quint8(plain.at(at + 2))), lengthByte);
    QCOMPARE(plain.mid(at + 3, 24), bytes);
    // The saver text field has a fixed size, so no text changes the image length.
    QCOMPARE(plain.size(), 242);
}

void TestCLedImageCompiler::dynamicTextAndBootText()
{
    CLedProject p;
    makeNewProject(p);
    // extraRegisters[0] is the dynamic text register, compiled at parameter offset 37.
    p.extraRegisters[0] = CLedRegister::of(QStringLiteral("D"), 500);
    p.options().setDynTextRows(2);
    p.options().setDynTextValues(QStringLiteral("1|300|"));
    p.options().setDynTextContents(QStringLiteral("A|BC|"));
    p.options().setDynTextSpeed(3);
    p.options().setBootTextEnabled(true);
    p.screenSaverMode = 2;
    const QByteArray plain = buildPlainImage(p);
    const int at = parameterOffset(p);
    // Flags P: saver text, saver slide, rows, row slide, boot text, boot slide.
    QCOMPARE(quint8(plain.at(at)), quint8(0x3F));
    // Type 'D' (0x44) and address 500 = 0x1F4.
    QCOMPARE(plain.mid(at + 37, 9), hex("0044000001F4000001"));
    // Row count 2, then speed 3.
    QCOMPARE(plain.mid(at + 46, 2), hex("0203"));
    // Each row is a 2-byte value and its text ended by a NUL: 0001 "A" 00, then 300 = 012C "BC"
    // 00; these 9 bytes plus 3 boot text bytes make the image 254 bytes.
    QCOMPARE(plain.mid(at + 48, 9), hex("0001410001 2C424300").replace(' ', ""));
    QCOMPARE(plain.mid(at + 57, 3), hex("5A2D00"));
    QCOMPARE(plain.size(), 242 + 9 + 3);

    // Without rows the dynamic text register is not compiled.
    p.options().setDynTextRows(0);
    QCOMPARE(buildPlainImage(p).mid(at + 37, 9), QByteArray(9, '\0'));
}

void TestCLedImageCompiler::keyBlock()
{
    CLedProject p;
    makeNewProject(p);
    // Ten pages, so page numbers up to 9 exist for the assignments.
    for (int i = 0; i < 9; ++i)
        p.addPage();
    // As traced here, T lamp 1 on page 2 lands in byte 0, F key 8 on page 9 in byte 23, T lamp 10
    // on page 7 in byte 27 and F lamp 9 on page 3 in byte 28; each byte holds a page number, and
    // 0xFF means no page.
    p.assignTLamp(7, 10);
    p.assignTLamp(2, 1);
    p.assignFLamp(3, 9);
    p.assignFKey(9, 8);
    for (int n = 1; n <= 10; ++n) {
        p.setTLampFlicker(n, n == 1 || n == 10);
        p.setFLampFlicker(n, n == 8);
    }
    const QByteArray keys = keyBlockOf(buildPlainImage(p));
    QCOMPARE(keys.mid(0, 8), hex("02FFFFFFFFFFFFFF"));
    QCOMPARE(keys.mid(8, 8), QByteArray(8, char(0xFF)));
    QCOMPARE(keys.mid(16, 8), hex("FFFFFFFFFFFFFF09"));
    // Flicker bits: byte 24 has T lamp 1 as 0x01, byte 25 has F lamp 8 as 0x80, and byte 32 has T
    // lamp 10 as 0x02, matching the flicker settings above.
    QCOMPARE(keys.mid(24, 2), hex("0180"));
    QCOMPARE(keys.mid(26, 2), hex("FF07"));
    QCOMPARE(keys.mid(28, 2), hex("03FF"));
    QCOMPARE(keys.mid(30, 2), hex("FFFF"));
    QCOMPARE(keys.mid(32, 2), hex("0200"));
}

void TestCLedImageCompiler::capacity()
{
    CLedProject p;
    // No makeNewProject here; 100 pages give 128 + 100 * 32 + 48 + 34 = 3410 bytes.
    for (int i = 0; i < 100; ++i)
        p.addPage();
    QByteArray image;
    QCOMPARE(compileImage(p, image), ImageCheck::Ok);
    QCOMPARE(image.size(), 3410);

    // Boot text grows the image byte by byte: 3410 + 2 + length.
    p.options().setBootTextEnabled(true);
    // 3999 - 3410 - 2 = 587 characters reach 3999 bytes and are accepted; one more gives 4000,
    // which is TooLarge although the image is still filled with all 4000 bytes.
    p.options().setBootText(QString(3999 - 3410 - 2, QLatin1Char('B')));
    QCOMPARE(compileImage(p, image), ImageCheck::Ok);
    QCOMPARE(image.size(), 3999);
    p.options().setBootText(QString(4000 - 3410 - 2, QLatin1Char('B')));
    QCOMPARE(compileImage(p, image), ImageCheck::TooLarge);
    QCOMPARE(image.size(), 4000);
    QVERIFY(imageCheckMessage(ImageCheck::TooLarge).contains(QLatin1String("4000")));
    // An empty byte array is its own result, Empty, apart from the size check.
    QCOMPARE(checkImage(QByteArray()), ImageCheck::Empty);
    QVERIFY(!imageCheckMessage(ImageCheck::Empty).isEmpty());
}

void TestCLedImageCompiler::corruptRowCountStaysBounded()
{
    CLedProject p;
    makeNewProject(p);
    // A row count no project could hold: compileImage refuses it, the plain image stays under
    // twice the capacity instead of growing with the count, and the row count byte keeps only the
    // value's low byte.
    p.options().setDynTextRows(4000000000u);
    QByteArray image;
    QCOMPARE(compileImage(p, image), ImageCheck::NotDescribable);
    QVERIFY(buildPlainImage(p).size() < 2 * kImageCapacity);
    QCOMPARE(quint8(buildPlainImage(p).at(parameterOffset(p) + 46)), quint8(4000000000u & 0xFF));
}

// A project whose values do not fit their places in the image is refused
// before an image is made: the header would announce one thing and the
// bytes after it say another.
void TestCLedImageCompiler::imagesThatWouldNotDescribeThemselves_data()
{
    QTest::addColumn<ProjectTweak>("tweak");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("reason");
    const int refused = int(ImageCheck::NotDescribable);
    // Two rows with values 1 and 2, so only the given contents can cause a refusal.
    const auto rows = [](const QString& contents) {
        return ProjectTweak([contents](CLedProject& p) {
            p.options().setDynTextRows(2);
            p.options().setDynTextValues(QStringLiteral("1|2|"));
            p.options().setDynTextContents(contents);
        });
    };
    // Ten rows with a boot text is the accepted baseline.
    QTest::newRow("ten rows and a boot text") << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(10);
        p.options().setBootTextEnabled(true);
        p.options().setBootText(QStringLiteral("HELLO"));
    }) << int(ImageCheck::Ok) << "";
    // 256 does not fit the one-byte row count.
    QTest::newRow("256 rows") << ProjectTweak([](CLedProject& p) {
        p.options().setDynTextRows(256);
    }) << refused << "dynTextRows is 256";
    // Texts in the image end at a NUL, so a NUL inside a row would cut it short.
    QTest::newRow("a NUL in a row")
        << rows(QStringLiteral("RUN|ST") + QChar(0) + "OP|") << refused << "row 1";
    QTest::newRow("a NUL in the boot text") << ProjectTweak([](CLedProject& p) {
        p.options().setBootTextEnabled(true);
        p.options().setBootText(QStringLiteral("HE") + QChar(0) + "LLO");
    }) << refused << "boot text";
    // A boot text that is not enabled is not checked.
    QTest::newRow("a NUL in a disabled boot text") << ProjectTweak([](CLedProject& p) {
        p.options().setBootText(QStringLiteral("HE") + QChar(0) + "LLO");
    }) << int(ImageCheck::Ok) << "";
    QTest::newRow("a speed over its byte")
        << ProjectTweak([](CLedProject& p) { p.options().setBootTextSpeed(300); }) << refused
        << "bootTextSpeed";
    QTest::newRow("a NUL in a label")
        << ProjectTweak([](CLedProject& p) { p.setPageParamText(0, QString(QChar(0)) + "1"); })
        << refused << "page 0";
    QTest::newRow("a NUL as a label's second character") << ProjectTweak([](CLedProject& p) {
        p.setPageParamText(0, QStringLiteral("P") + QChar(0));
    }) << refused << "page 0";
    // 255 is the largest value a byte field holds.
    QTest::newRow("a byte value of 255")
        << ProjectTweak([](CLedProject& p) { p.options().setBootTextTime(255); })
        << int(ImageCheck::Ok) << "";
    QTest::newRow("a byte value of 256")
        << ProjectTweak([](CLedProject& p) { p.options().setBootTextTime(256); }) << refused
        << "bootTextTime is 256";
    // Adding pages until the count passes kMaxPages gives 101, reported as TooManyPages, not
    // NotDescribable.
    QTest::newRow("101 pages") << ProjectTweak([](CLedProject& p) {
        while (p.pageCount() <= CLedProject::kMaxPages)
            p.addPage();
    }) << int(ImageCheck::TooManyPages)
                               << "";
}

void TestCLedImageCompiler::imagesThatWouldNotDescribeThemselves()
{
    QFETCH(ProjectTweak, tweak);
    QFETCH(int, check);
    QFETCH(QString, reason);
    CLedProject p;
    makeNewProject(p);
    tweak(p);
    QByteArray image;
    QString detail;
    QCOMPARE(int(compileImage(p, image, &detail)), check);
    // An empty reason is contained in any detail, so Ok rows only check the result; any result
    // other than Ok must leave the output image empty.
    QVERIFY2(detail.contains(reason), qPrintable(detail));
    QCOMPARE(image.isEmpty(), check != int(ImageCheck::Ok));
}

// Every field the image holds in fewer bits than the project: the last value
// that fits compiles, the next is refused with the field named, never cut.
void TestCLedImageCompiler::fieldsThatMustFitTheirPlace_data()
{
    QTest::addColumn<ProjectTweak>("tweak");
    QTest::addColumn<QString>("refusal"); // "" when the image takes the value
    using P = CLedProject;
    // atLimit adds two rows per field: the last value that fits, which must compile, and the next,
    // which must be refused with the given text.
    const auto atLimit = [](const char* name, const std::function<void(P&, quint32)>& set,
                            quint32 last, const QString& refusal) {
        QTest::addRow("%s %u", name, last)
            << ProjectTweak([set, last](P& p) { set(p, last); }) << QString();
        QTest::addRow("%s %u", name, last + 1)
            << ProjectTweak([set, last](P& p) { set(p, last + 1); }) << refusal;
    };
    atLimit(
        "page count", [](P& p, quint32 v) { p.setPageCount(0, v); }, 255,
        "page 0 register count is 256");
    atLimit(
        "alarm reserved3", [](P& p, quint32 v) { p.alarmRegister.reserved3 = v; }, 255,
        "alarm register reserved3 is 256");
    atLimit(
        "alarm station", [](P& p, quint32 v) { p.alarmRegister.station = v; }, 255,
        "alarm register station is 256");
    atLimit(
        "buzzer count", [](P& p, quint32 v) { p.buzzerRegister.count = v; }, 255,
        "buzzer register count is 256");
    atLimit(
        "key reserved4", [](P& p, quint32 v) { p.keyRegister.reserved4 = v; }, 255,
        "key register reserved4 is 256");
    atLimit(
        "dynamic text station",
        [](P& p, quint32 v) {
            p.options().setDynTextRows(1);
            p.options().setDynTextValues(QStringLiteral("1|"));
            p.options().setDynTextContents(QStringLiteral("RUN|"));
            p.extraRegisters[0].station = v;
        },
        255, "dynamic text register station is 256");
    atLimit(
        "page digits", [](P& p, quint32 v) { p.setPageTotalDigits(0, v); }, 255,
        "page 0 totalDigits is 256");
    atLimit(
        "page decimals", [](P& p, quint32 v) { p.setPageDecimals(0, v); }, 255,
        "page 0 decimals is 256");
    atLimit(
        "left decimals", [](P& p, quint32 v) { p.leftDecimals = v; }, 255, "leftDecimals is 256");
    atLimit(
        "right decimals", [](P& p, quint32 v) { p.rightDecimals = v; }, 255,
        "rightDecimals is 256");
    atLimit(
        "baud index", [](P& p, quint32 v) { p.link.baudIndex = v; }, 255, "baudIndex is 256");
    atLimit(
        "line type index", [](P& p, quint32 v) { p.link.comTypeIndex = v; }, 255,
        "comTypeIndex is 256");
    atLimit(
        "PLC vendor", [](P& p, quint32 v) { p.plcVendorIndex = v; }, 65535,
        "plcVendorIndex is 65536");
    atLimit(
        "PLC model", [](P& p, quint32 v) { p.plcModelIndex = v; }, 255, "plcModelIndex is 256");
    atLimit(
        "screen saver mode", [](P& p, quint32 v) { p.screenSaverMode = v; }, 2,
        "screenSaverMode is 3");
    // The last word or bit a register's use reads must not wrap to address 0.
    atLimit(
        "32-bit page address",
        [](P& p, quint32 v) {
            // Two 32-bit words at 0xFFFFFFFE reach exactly 0xFFFFFFFF; starting at 0xFFFFFFFF the
            // second word would pass the end, so the refusal names 4294967295.
            p.setPageCount(0, 2);
            p.setPageAddress(0, v);
        },
        0xFFFFFFFE, "page 0 register at address 4294967295");
    // 0xFFFFFFF5 is the highest address whose whole range stays at or below 0xFFFFFFFF; 0xFFFFFFF6
    // = 4294967286 is refused.
    atLimit(
        "key register address", [](P& p, quint32 v) { p.keyRegister.address = v; }, 0xFFFFFFF5,
        "key register at address 4294967286");
    atLimit(
        "T lamp register address", [](P& p, quint32 v) { p.tLampRegister.address = v; }, 0xFFFFFFF5,
        "T lamp register at address 4294967286");
    // Station 300 would not fit its byte, but the alarm register is off and so is not checked.
    QTest::newRow("an unused register is not checked") << ProjectTweak([](P& p) {
        p.useAlarm = false;
        p.alarmRegister.station = 300;
    }) << QString();
    QTest::newRow("a label of two characters")
        << ProjectTweak([](P& p) { p.setPageParamText(0, QStringLiteral("AB")); }) << QString();
    // The label field has two bytes, so a third character is refused.
    QTest::newRow("a label of three characters")
        << ProjectTweak([](P& p) { p.setPageParamText(0, QStringLiteral("ABC")); })
        << "the label of page 0 has 3 characters";
    // U+00E9 is inside Latin-1, so it fits one byte.
    QTest::newRow("a Latin-1 label")
        << ProjectTweak([](P& p) { p.setPageParamText(0, QStringLiteral("\u00e9A")); })
        << QString();
    QTest::newRow("a label outside Latin-1")
        << ProjectTweak([](P& p) { p.setPageParamText(0, QStringLiteral("\u00e9\u4e2d")); })
        << "the label of page 0 holds";
}

void TestCLedImageCompiler::fieldsThatMustFitTheirPlace()
{
    QFETCH(ProjectTweak, tweak);
    QFETCH(QString, refusal);
    CLedProject p;
    makeNewProject(p);
    tweak(p);
    QByteArray image;
    QString detail;
    const ImageCheck check = compileImage(p, image, &detail);
    // An empty refusal means Ok is expected; otherwise the result must be NotDescribable with the
    // field named in detail.
    QVERIFY2(check == (refusal.isEmpty() ? ImageCheck::Ok : ImageCheck::NotDescribable),
             qPrintable(detail));
    QVERIFY2(detail.contains(refusal), qPrintable(detail));
}

QTEST_GUILESS_MAIN(TestCLedImageCompiler)
#include "TestCLedImageCompiler.moc"
