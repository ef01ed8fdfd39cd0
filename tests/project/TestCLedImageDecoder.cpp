/*
 * Checks that the decoder reverses the compiler: projects made by fill functions are compiled,
 * decoded and compiled again to the same bytes, a rich project's fields are read back, and damaged
 * images are sorted by result code and error text. withPlainByte edits a scrambled image at a
 * plain offset, so damage can be aimed at a known field.
 */
#include "ProjectFixtures.h"
#include "project/CLedImageCompiler.h"
#include "project/CLedImageDecoder.h"

#include <QtTest>
#include <functional>

using Fill = std::function<void(CLedProject&)>;
Q_DECLARE_METATYPE(Fill)

namespace {

// Unlike a reset, this only opens the given project and adds one page; it serves both as a row's
// fill and inside other fills.
void newProject(CLedProject& p)
{
    p.isOpen = true;
    p.addPage();
}

QByteArray imageOf(const Fill& fill)
{
    CLedProject project;
    fill(project);
    return project.buildImage();
}

// Changes plain byte `at` of a scrambled image.
QByteArray withPlainByte(QByteArray image, int at, quint8 value)
{
    // The stored byte is the plain value XOR kScramble, so the decoder reads back exactly value.
    image[at] = char(value ^ CLedImageCompiler::kScramble);
    return image;
}

} // namespace

class TestCLedImageDecoder : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fieldsOfARichProject();
    void brokenImages_data();
    void brokenImages();
};

void TestCLedImageDecoder::roundTrip_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::newRow("new project") << Fill(newProject);
    QTest::newRow("rich project") << Fill(fillRichProject);
    // A project with no pages must still decode and rebuild to the same bytes.
    QTest::newRow("no pages") << Fill([](CLedProject& p) { p.isOpen = true; });
    // Negative minimums and addresses above 65535 on all 100 pages exercise the full width of
    // those fields at the page limit.
    QTest::newRow("100 pages") << Fill([](CLedProject& p) {
        for (int i = 0; i < CLedProject::kMaxPages; ++i) {
            p.addPage();
            p.setPageMinValue(i, -i);
            p.setPageAddress(i, quint32(70000 + i));
        }
        p.assignFKey(99, 10);
        p.assignTLamp(98, 9);
    });
    QTest::newRow("rows, no boot text") << Fill([](CLedProject& p) {
        newProject(p);
        p.options().setDynTextRows(3);
        p.options().setDynTextValues(QStringLiteral("-1|0|65535|"));
        p.options().setDynTextContents(QStringLiteral("|ERR|RUN 2|"));
        p.options().setDynTextSlide(true);
    });
    QTest::newRow("boot text, no rows") << Fill([](CLedProject& p) {
        newProject(p);
        p.options().setBootTextEnabled(true);
        p.options().setBootTextSlide(true);
        p.options().setBootText(QStringLiteral("HELLO-1"));
        p.options().setScreenSaverText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
        p.options().setScreenSaverSlide(true);
    });
    QTest::newRow("every flag off") << Fill([](CLedProject& p) {
        newProject(p);
        p.useKeyAddress = p.useKeyLampAddress = p.useTLampAddress = false;
        p.useAlarm = p.useCustomLeft = p.useCustomRight = p.useBuzzer = false;
        for (int n = 1; n <= 10; ++n) {
            p.setTLampFlicker(n, false);
            p.setFLampFlicker(n, n % 2 == 0);
        }
    });
}

// Decoding and compiling again gives the same bytes: the decoder reads every
// field the compiler writes, and the same way.
void TestCLedImageDecoder::roundTrip()
{
    QFETCH(Fill, fill);
    const QByteArray image = imageOf(fill);
    CLedDecodedImage decoded;
    QString error;
    QCOMPARE(CLedImageDecoder::decode(image, decoded, &error), CLedImageDecoder::Decoded);
    QVERIFY(error.isEmpty());
    // decoded.size is the full length of the decoded image.
    QCOMPARE(decoded.size, image.size());
    QCOMPARE(decoded.project.buildImage(), image);
}

void TestCLedImageDecoder::fieldsOfARichProject()
{
    CLedProject rich;
    fillRichProject(rich);
    CLedDecodedImage decoded;
    QCOMPARE(CLedImageDecoder::decode(rich.buildImage(), decoded), CLedImageDecoder::Decoded);
    const CLedProject& p = decoded.project;
    QCOMPARE(p.pageCount(), 5);
    QCOMPARE(p.pageParamText(4), QStringLiteral("AB"));
    QCOMPARE(p.pageMinValue(3), -100);
    // Station 300 comes back as 44, its low byte, as only one byte is stored.
    QCOMPARE(p.pageStation(1), 300u & 0xFF);
    QCOMPARE(p.keyRegister.address, 0x1234u);
    QCOMPARE(p.keyRegister.type, QStringLiteral("D")); // "X" is not M
    QCOMPARE(p.pageOfTLamp(10), 3);
    QCOMPARE(p.pageOfFKey(9), 2);
    QCOMPARE(p.rowValue(1), 300);
    QCOMPARE(p.rowText(1), QStringLiteral("BC"));
    QCOMPARE(p.options().bootText(), QStringLiteral("RUN"));
    QCOMPARE(p.options().screenSaverText(), QStringLiteral("HELLO"));
    // keyBlock keeps the raw key block tables next to the decoded project.
    QCOMPARE(decoded.keyBlock[CLedProject::TLampFlicker].at(3), 1);
    QCOMPARE(decoded.storedChecksum, decoded.computedChecksum);
}

void TestCLedImageDecoder::brokenImages_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    const QByteArray good = imageOf(fillRichProject);
    QTest::newRow("empty") << QByteArray() << int(CLedImageDecoder::NotAnImage) << "QD";
    QTest::newRow("not scrambled")
        << CLedImageCompiler::scramble(good) << int(CLedImageDecoder::NotAnImage) << "QD";
    // Five pages need 128 + 160 = 288 bytes before the parameter block, so 300 bytes hold the
    // pages but not the rest.
    QTest::newRow("cut short") << good.left(300) << int(CLedImageDecoder::Truncated)
                               << "announces 5 pages";
    QTest::newRow("smaller than any image")
        << good.left(100) << int(CLedImageDecoder::Truncated) << "fewer than";
    // Byte 11 of page 0's record is covered by the page CRC, so changing it shows as a checksum
    // mismatch.
    QTest::newRow("page byte changed")
        << withPlainByte(good, 128 + 11, 3) << int(CLedImageDecoder::ChecksumMismatch) << "CRC";
    // 128 + 5 * 32 + 46 is the row count byte; 200 rows would run past the image's end.
    QTest::newRow("row count too high") << withPlainByte(good, 128 + 5 * 32 + 46, 200)
                                        << int(CLedImageDecoder::Truncated) << "parameter block";
    // The type byte of page 0's register and of the header's key register
    // (in use); the rich project decodes with its unused registers' zeros.
    QTest::newRow("a page register neither M nor D")
        << withPlainByte(good, 128 + 1, 'X') << int(CLedImageDecoder::BadRegisterType)
        << "byte 128 has the type byte 0x58";
    QTest::newRow("a register in use without a type")
        << withPlainByte(good, 21 + 1, 0) << int(CLedImageDecoder::BadRegisterType) << "byte 21";
    // Three bytes inserted before the 34-byte key block leave the parameter block not ending where
    // the key block begins.
    QTest::newRow("bytes after the block")
        << good.left(good.size() - 34) + QByteArray(3, 'x') + good.right(34)
        << int(CLedImageDecoder::Truncated) << "parameter block";
}

void TestCLedImageDecoder::brokenImages()
{
    QFETCH(QByteArray, image);
    QFETCH(int, result);
    QFETCH(QString, message);
    CLedDecodedImage decoded;
    QString error;
    QCOMPARE(int(CLedImageDecoder::decode(image, decoded, &error)), result);
    QVERIFY2(error.contains(message), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestCLedImageDecoder)
#include "TestCLedImageDecoder.moc"
