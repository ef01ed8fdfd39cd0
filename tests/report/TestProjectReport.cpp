#include "plc/CPlcManager.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/CompileCheck.h"
#include "report/ProjectReport.h"
#include "report/RegisterMap.h"
#include "resources/TranslationResources.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// The register map's test project: one use of each kind that the demo
// lacks, and each kind of conflict: a 32-bit page whose high word another
// page reads, a word read as 16 bits by a page and as 32 by the left custom
// area, and the buzzer's bit shown by a page; registers of types other than
// M and D (a timer on station 2, a Siemens word), named as chosen.
void fillCrafted(CLedProject& p)
{
    p.isOpen = true;
    p.modelName = QStringLiteral("DX-PANEL-9A");
    p.useKeyAddress = false;
    p.useKeyLampAddress = false;
    p.useTLampAddress = false;
    auto page = [&](const char* label, const char* type, quint32 address, quint32 count) {
        const int i = p.addPage();
        p.setPageParamText(i, QLatin1String(label));
        p.setPageRegType(i, QLatin1String(type));
        p.setPageAddress(i, address);
        p.setPageCount(i, count);
        return i;
    };
    const int wide = page("P1", "D", 100, 2);
    p.setPageTotalDigits(wide, 5);
    p.setPageDecimals(wide, 1);
    p.setPageSigned(wide, true);
    p.setPageSettable(wide, true);
    p.setPageEncrypted(wide, true);
    p.setPageLimited(wide, true);
    p.setPageMaxValue(wide, 500);
    page("P2", "D", 101, 1);
    page("H1", "M", 30, 1);
    page("C1", "D", 200, 1);
    p.leftRegister = CLedRegister::of(QStringLiteral("D"), 200);
    p.leftRegister.count = 2;
    // F lamps on a word register, the F3 lamp on a page's word.
    p.useKeyLampAddress = true;
    p.keyLampRegister = CLedRegister::of(QStringLiteral("D"), 210);
    page("L1", "D", 212, 1);
    p.setPageStation(page("T1", "T", 5, 1), 2);
    page("V1", "VW", 300, 2);
}

bool loadDemo(CLedProject& project)
{
    CLedManager models;
    QFile file(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"));
    return models.load(QStringLiteral(SEGMO_SOURCE_DIR "/resources/data/Model.ini")) &&
           file.open(QIODevice::ReadOnly) &&
           CLedProjectFile::fromBytes(project, file.readAll(), models) == CLedProjectFile::Loaded;
}

std::unique_ptr<ProjectReport> reportOf(CLedProject& project)
{
    QByteArray image;
    CLedDecodedImage decoded;
    if (compileImage(project, image) != ImageCheck::Ok ||
        CLedImageDecoder::decode(image, decoded) != CLedImageDecoder::Decoded)
        return nullptr;
    return std::make_unique<ProjectReport>(
        project, std::move(decoded), 1,
        ProjectReport::Names{QStringLiteral("/p/x.kavio"), QStringLiteral("PLC")});
}

QByteArray expectedFile(const QString& name)
{
    QFile file(QStringLiteral(SEGMO_SOURCE_DIR "/tests/report/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProjectReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registerMapCsv_data();
    void registerMapCsv();
    void pdfHoldsTextAndOnePicturePerPage();
    void picturesShowThePages();
    void settingsByName_data();
    void settingsByName();
    void linkIndexesBeyondTheTables_data();
    void linkIndexesBeyondTheTables();
    void longDescriptionsInThePagedReport_data();
    void longDescriptionsInThePagedReport();
    void typesThePanelReadsAsAnother_data();
    void typesThePanelReadsAsAnother();
    void registersAsChosenInTheReport();

private:
    QTranslator m_english;
};

void TestProjectReport::initTestCase()
{
    initTranslationResources();
    QVERIFY(m_english.load(QStringLiteral(":/language/lang_en")));
    QCoreApplication::installTranslator(&m_english);
}

void TestProjectReport::registerMapCsv_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("demo") << true << expectedFile(QStringLiteral("demo-register-map.csv"));
    QTest::newRow("crafted") << false << expectedFile(QStringLiteral("crafted-register-map.csv"));
}

void TestProjectReport::registerMapCsv()
{
    QFETCH(bool, demo);
    QFETCH(QByteArray, expected);
    QVERIFY(!expected.isEmpty());
    CLedProject project;
    if (demo)
        QVERIFY(loadDemo(project));
    else
        fillCrafted(project);
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QVERIFY(report);
    QCOMPARE(RegisterMap::csv(report->registerMap()), expected);
}

// The PDF as a reader sees it: its text through pdftotext, and as many
// pictures as the project has pages.
void TestProjectReport::pdfHoldsTextAndOnePicturePerPage()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    CLedProject project;
    QVERIFY(loadDemo(project));
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QVERIFY(report);
    const QByteArray pdf = report->pdf();
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pdf.count("/Subtype /Image"), project.pageCount());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    file.close();
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* expected :
         {"Project report: x.kavio", "DX-PANEL-9A", "Register map", "Keys and lamps",
          "Dynamic text", "Bottles", "one bit with several uses", "F10 lamp bit", "FEED-1"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

void TestProjectReport::longDescriptionsInThePagedReport_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");
    QTest::newRow("80 characters: whole in its cell") << 80 << false;
    QTest::newRow("81 characters: cut in its cell") << 81 << true;
    QTest::newRow("the editor's limit, one word") << 32767 << true;
}

// A long description fills no table cell of the printed or PDF report (the
// paged layout would take a time that grows with its square): the cell
// shows its start, and the whole text stands below the table. The HTML file
// keeps it whole in its cell; nothing is lost either way.
void TestProjectReport::longDescriptionsInThePagedReport()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    CLedProject project;
    QVERIFY(loadDemo(project));
    QString description;
    for (int i = 0; description.size() < length; ++i)
        description += QChar(u'a' + i % 26);
    description.truncate(length);
    project.setPageDescription(1, description);
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QVERIFY(report);
    QTextDocument paged;
    report->fill(paged);
    const QString text = paged.toPlainText();
    QCOMPARE(text.count(description), 1);
    QCOMPARE(text.contains(QStringLiteral("Page descriptions")), cut);
    QCOMPARE(text.contains(description.left(80) + QStringLiteral("… (in full below)")), cut);
    const QString html = report->html(false);
    QVERIFY(html.contains(QStringLiteral("<td>") + description + QStringLiteral("</td>")));
    QVERIFY(!html.contains(QStringLiteral("Page descriptions")));
}

void TestProjectReport::settingsByName_data()
{
    QTest::addColumn<QString>("row"); // the report's row: "Parity" or "Screen saver mode"
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("shown"); // "" when the image cannot carry it: no report
    QTest::newRow("parity none") << "Parity" << quint32(0) << "None";
    QTest::newRow("parity even") << "Parity" << quint32(1) << "Even";
    QTest::newRow("parity odd") << "Parity" << quint32(2) << "Odd";
    QTest::newRow("parity space, as the catalogue has it") << "Parity" << quint32(3) << "SPACE";
    QTest::newRow("backlight off") << "Screen saver mode" << quint32(0) << "Backlight off";
    QTest::newRow("dimmed") << "Screen saver mode" << quint32(1) << "Dimmed";
    QTest::newRow("text") << "Screen saver mode" << quint32(2) << "Show text";
    QTest::newRow("no mode the panel knows") << "Screen saver mode" << quint32(3) << "";
}

// The report names the parity and the screen saver's mode as the PLC link
// dialog and System Setting do, in the interface's language.
void TestProjectReport::settingsByName()
{
    QFETCH(QString, row);
    QFETCH(quint32, value);
    QFETCH(QString, shown);
    CLedProject project;
    QVERIFY(loadDemo(project));
    (row == QLatin1String("Parity") ? project.link.parityIndex : project.screenSaverMode) = value;
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QCOMPARE(bool(report), !shown.isEmpty());
    if (report)
        QVERIFY2(report->html(false).contains(QStringLiteral("%1</th><td>%2</td>").arg(row, shown)),
                 qPrintable(report->html(false).left(1500)));
}

void TestProjectReport::linkIndexesBeyondTheTables_data()
{
    QTest::addColumn<quint32>("index");
    QTest::addColumn<QString>("shown"); // "" when the project has no image, so no report
    QTest::newRow("a value of the table") << quint32(3) << "9600";
    QTest::newRow("past the slots") << quint32(16) << "16";
    QTest::newRow("the byte's last value") << quint32(255) << "255";
    QTest::newRow("over its byte") << quint32(256) << "";
    QTest::newRow("2^31") << quint32(1u << 31) << "";
    QTest::newRow("2^32 - 1") << quint32(0xFFFFFFFF) << "";
}

// A link index that no table holds (a hand-made file) shows as its number;
// one over its byte in the image leaves no image to report on. At 2^31 and
// above it once crashed every report.
void TestProjectReport::linkIndexesBeyondTheTables()
{
    QFETCH(quint32, index);
    QFETCH(QString, shown);
    CLedProject project;
    QVERIFY(loadDemo(project));
    for (quint32* field :
         {&project.link.baudIndex, &project.link.dataBitsIndex, &project.link.stopBitsIndex,
          &project.link.parityIndex, &project.link.comTypeIndex})
        *field = index;
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    if (shown.isEmpty()) {
        QVERIFY(!report);
        QVERIFY(undescribable(project).startsWith(QStringLiteral("baudIndex is")));
        return;
    }
    QVERIFY(report);
    // The baud rate shows the table's value or the number (other cells may too).
    QVERIFY(report->html(false).contains(QStringLiteral("<td>%1</td>").arg(shown)));
}

// Each picture shows its page's rows: pages with other labels differ, and
// the picture of a page is the one the simulator's painter makes of them.
void TestProjectReport::picturesShowThePages()
{
    CLedProject project;
    fillCrafted(project);
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QVERIFY(report);
    QCOMPARE(report->pagePictures().size(), project.pageCount());
    QVERIFY(report->pagePictures().at(0) != report->pagePictures().at(1));
    QTextDocument document;
    report->fill(document);
    QCOMPARE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("page-1.png")))
                 .value<QImage>(),
             report->pagePictures().at(1));
    QVERIFY(report->html(true).contains(QLatin1String("data:image/png;base64,")));
}

QTEST_MAIN(TestProjectReport)
#include "TestProjectReport.moc"

void TestProjectReport::typesThePanelReadsAsAnother_data()
{
    QTest::addColumn<int>("vendor"); // -1: a PLC the catalogue does not list
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("pages"); // "TYPE ADDRESS [STATION]", "-" for no type
    QTest::addColumn<QStringList>("expected");
    const int siemens = 1;
    const int modbus = 4;
    QTest::newRow("the PLC's own word type")
        << siemens << 0 << QStringList{"VW 100", "VW 102"} << QStringList();
    QTest::newRow("the PLC's own bit type") << siemens << 0 << QStringList{"M 7"} << QStringList();
    QTest::newRow("a timer twice, once per type")
        << siemens << 0 << QStringList{"T 5 2", "T 6", "T 6", "VW 0"}
        << QStringList{"registers of type T go to the panel as D, which it reads as the PLC's "
                       "VW: T6, 2:T5"};
    QTest::newRow("two types, in the map's order")
        << siemens << 0 << QStringList{"AIW 10", "V 7", "AIW 12"}
        << QStringList{"registers of type V go to the panel as D, which it reads as the PLC's "
                       "VW: V7",
                       "registers of type AIW go to the panel as D, which it reads as the "
                       "PLC's VW: AIW10, AIW12"};
    // M is the image's bit, the one way to a coil; 0X is a word in the image.
    QTest::newRow("Modbus input registers, a coil by name, a bit M")
        << modbus << 0 << QStringList{"4X 100", "3X 100", "0X 7", "M 3"}
        << QStringList{"registers of type 0X go to the panel as D, which it reads as the PLC's "
                       "4X: 0X7",
                       "registers of type 3X go to the panel as D, which it reads as the PLC's "
                       "4X: 3X100"};
    QTest::newRow("a page without a type is read as the image reads it")
        << siemens << 0 << QStringList{"- 100"} << QStringList();
    QTest::newRow("no PLC: nothing to compare") << -1 << 0 << QStringList{"T 5"} << QStringList();
}

// The image carries M or D only, which the panel reads as the PLC's own bit
// and word types: any other type chosen is warned of, once per type.
void TestProjectReport::typesThePanelReadsAsAnother()
{
    QFETCH(int, vendor);
    QFETCH(int, model);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, expected);
    CPlcManager catalogue;
    QVERIFY(catalogue.load(QStringLiteral(SEGMO_SOURCE_DIR "/resources/data/ZtFactory.dll")));
    CLedProject p;
    fillCrafted(p);
    while (p.pageCount() > 1)
        p.removePage(p.pageCount() - 1);
    p.useAlarm = p.useCustomLeft = p.useCustomRight = p.useBuzzer = false;
    p.useKeyLampAddress = false;
    for (const QString& entry : pages) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        const int i = p.addPage();
        p.setPageRegType(i, parts.at(0) == QLatin1String("-") ? QString() : parts.at(0));
        p.setPageAddress(i, parts.at(1).toUInt());
        if (parts.size() > 2)
            p.setPageStation(i, parts.at(2).toUInt());
    }
    p.removePage(0);
    QByteArray image;
    QCOMPARE(compileImage(p, image), ImageCheck::Ok);
    const CPlcModel* plc =
        vendor < 0 ? nullptr : catalogue.findModel(quint32(vendor), quint32(model));
    QVERIFY(vendor < 0 || plc);
    QStringList typeLines = RegisterMap::warnings(image, p, plc);
    typeLines = typeLines.filter(QRegularExpression(QStringLiteral("^registers of type")));
    QCOMPARE(typeLines, expected);
}

// Pages and special registers are named as chosen, with what the image
// carries where that differs; the map's rows too.
void TestProjectReport::registersAsChosenInTheReport()
{
    CLedProject project;
    fillCrafted(project);
    project.alarmRegister = CLedRegister::of(QStringLiteral("VW"), 2);
    const std::unique_ptr<ProjectReport> report = reportOf(project);
    QVERIFY(report);
    QTextDocument document;
    document.setHtml(report->html(true));
    const QString text = document.toPlainText();
    for (const char* expected :
         {"2:T5 (16 bits, 2:D5 in the image)", "VW300 (32 bits, D300 in the image)",
          "VW2 (16 bits, D2 in the image)", "D100 (32 bits)"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    QVERIFY(!text.contains(QLatin1String("D100 (32 bits, ")));
}
