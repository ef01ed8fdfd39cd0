/*
 * Drives ProjectImport::fromJson in-process against the model list and PLC catalogue loaded once
 * from the program folder. Four checks are made: malformed or out-of-range JSON is refused with a
 * message naming the offending key, an empty object yields a new project's values, registers the
 * JSON omits take the chosen PLC's own bit and word types, and values exactly at each limit are
 * accepted. Rows are raw JSON bytes, with panelOptionsJson and rowList assembling panel-option
 * strings. Each test function builds a fresh CLedProject and error string, so rows share only the
 * loaded data files.
 */
#include "PanelOptionsJson.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "tools/segmo-cli/ProjectImport.h"

#include <QtTest>

namespace {

// A dynamic-text list of `count` entries, each followed by "|".
QByteArray rowList(int count, const QByteArray& entry)
{
    // Every entry, the last included, carries its own separator, so rowList(3, "7") gives "7|7|7|"
    // and a count of 0 gives an empty list.
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += entry + '|';
    return list;
}

} // namespace

// The rules of segmo-cli import, in-process: every refusal names its key.
// TestSegmoCli runs a few of them as the program for the exit code.
class TestProjectImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refuses_data();
    void refuses();
    void takesANewProjectsValues();
    void registersTakeTheirPlcsOwnTypes_data();
    void registersTakeTheirPlcsOwnTypes();
    void takesValuesAtTheirLimits_data();
    void takesValuesAtTheirLimits();

private:
    // Loaded once in initTestCase and read by every fromJson call, which checks model names,
    // vendors and register types against it.
    DataFiles m_data;
};

void TestProjectImport::initTestCase()
{
    // SEGMO_PROGRAM_DIR is a build-time path; the data files are read from the built program's
    // folder.
    const DataFiles::Loaded loaded = m_data.load(QStringLiteral(SEGMO_PROGRAM_DIR));
    // Both parts must load; otherwise every later row would fail for a reason unrelated to its
    // rule.
    QVERIFY(loaded.models && loaded.catalogue);
}

void TestProjectImport::refuses_data()
{
    QTest::addColumn<QByteArray>("json");
    // A fragment of the error, matched with contains(), so a row pins down only the part that
    // names the key or the limit.
    QTest::addColumn<QString>("message");
    // The message begins with the file name that refuses() passes to fromJson.
    QTest::newRow("not JSON") << QByteArray("{pages") << "bad.json is not JSON: ";
    // One past the four-digit range; "password 9999" in the limits table is the last value taken.
    QTest::newRow("password") << QByteArray(R"({"password": 10000})")
                              << "\"password\" must be an integer from 0 to 9999";
    // A string that reads as a number is still refused: types are checked, not coerced.
    QTest::newRow("text for a number") << QByteArray(R"({"pages": [{"totalDigits": "4"}]})")
                                       << "\"pages[0].totalDigits\" must be an integer";
    // -1 for an unsigned field; only the key is matched because the wording of the range is not
    // pinned here.
    QTest::newRow("negative unsigned")
        << QByteArray(R"({"pages": [{"reg": {"address": -1}}]})") << "\"pages[0].reg.address\"";
    // Each of the 11 entries names a page or is -1; entry 1 names page 5, but the project has one
    // page (index 0), so the message cites index 1 and value 5.
    QTest::newRow("lamp on a missing page")
        << QByteArray(R"({"pages": [{}], "fKeyPage": [-1,5,-1,-1,-1,-1,-1,-1,-1,-1,-1]})")
        << "\"fKeyPage\"[1] = 5";
    // Entries 1 and 2 both name page 0; the second occurrence is the one reported.
    QTest::newRow("page twice")
        << QByteArray(R"({"pages": [{}], "tLampPage": [-1,0,0,-1,-1,-1,-1,-1,-1,-1,-1]})")
        << "\"tLampPage\"[2] = 0";
    // Every per-key array must hold 11 integers; two is refused by count before any value is
    // checked.
    QTest::newRow("short array") << QByteArray(R"({"tLampFlicker": [1, 2]})") << "11 integers";
    // A misspelt key is refused instead of being ignored, so a typo cannot silently leave a
    // default in place.
    QTest::newRow("unknown key") << QByteArray(R"({"passwrod": 1234})")
                                 << "\"passwrod\" is not a key";
    QTest::newRow("unknown page key")
        << QByteArray(R"({"pages": [{"digits": 4}]})") << "\"pages[0].digits\" is not a key";
    // 32 commas plus one object make 33 entries; a new project holds 32 extra registers.
    QTest::newRow("33 extra registers")
        << "{\"extraRegisters\": [" + QByteArray("{},").repeated(32) + "{}]}"
        << "\"extraRegisters\" holds 33";
    // Option 17 is read as a page list like fKeyPage; in "-1|57|57|-5|" entry 1 names page 57 of a
    // one-page project and is reported first.
    QTest::newRow("option text names missing pages")
        << "{" + panelOptionsJson({{17, "-1|57|57|-5|"}}) + "}"
        << "\"panelOptions\"[17] (fKeyPage)[1] = 57";
    // 4294967295 is the largest unsigned 32-bit value, and the name is refused all the same.
    QTest::newRow("port beyond any number")
        << QByteArray(R"({"portName": "COM4294967295"})") << "\"portName\"";
    // totalDigits runs from 1 to 6; the limits table takes 6.
    QTest::newRow("seven digits") << QByteArray(R"({"pages": [{"totalDigits": 7}]})")
                                  << "\"pages[0].totalDigits\" must be an integer from 1 to 6";
    // The decimals range follows totalDigits: with 3 digits it is 0 to 2, so 3 is refused, while 6
    // digits take 5 decimals.
    QTest::newRow("decimals not below digits")
        << QByteArray(R"({"pages": [{"totalDigits": 3, "decimals": 3}]})")
        << "\"pages[0].decimals\" must be an integer from 0 to 2";
    QTest::newRow("label the panel cannot show")
        << QByteArray(R"({"pages": [{"paramText": "XY"}]})") << "not a panel label";
    // The refusal lists the models Model.ini holds, so the user sees the valid names.
    QTest::newRow("unknown panel model")
        << QByteArray(R"({"modelName": "NOPE"})") << "Model.ini lists";
    QTest::newRow("unknown PLC vendor")
        << QByteArray(R"({"plcVendorIndex": 42})") << "no PLC vendor 42";
    // modelIndex must agree with the named model's place in Model.ini.
    QTest::newRow("model index elsewhere")
        << QByteArray(R"({"modelName": "DX-PANEL-9A", "modelIndex": 3})") << "\"modelIndex\" 3";
    // With the one default page, page 5 does not exist.
    QTest::newRow("current page missing")
        << QByteArray(R"({"currentPage": 5})") << "\"currentPage\"";
    QTest::newRow("five spare lists")
        << QByteArray(R"({"spareLists": [[], [], [], [], []]})") << "\"spareLists\" holds 5";
    // Panel options are held to their editors' ranges and character sets.
    QTest::newRow("256 dynamic rows") << "{" + panelOptionsJson({{5, "256"}}) + "}"
                                      << "option 5 (dynTextRows) is \"256\"";
    // Ten dynamic rows is the most taken, as the "ten rows" limit row shows.
    QTest::newRow("eleven dynamic rows") << "{" + panelOptionsJson({{5, "11"}}) + "}"
                                         << "dynTextRows";
    // The doubled backslash leaves the escape to the JSON parser, which yields an actual NUL
    // inside the text.
    QTest::newRow("a NUL in the boot text") << "{" + panelOptionsJson({{14, "A\\u0000B"}}) + "}"
                                            << "option 14 (bootText)";
    // 25 characters against the 24 the limits table accepts.
    QTest::newRow("a boot text of 25 characters")
        << "{" + panelOptionsJson({{14, QByteArray(25, '8')}}) + "}"
        << "at most 24";
    QTest::newRow("a letter the panel cannot show") << "{" + panelOptionsJson({{1, "STOP"}}) + "}"
                                                    << "option 1 (screenSaverText)";
    // One row declared, and its value is one past the 16-bit maximum of 65535.
    QTest::newRow("a row value over 65535")
        << "{" + panelOptionsJson({{5, "1"}, {6, "65536|"}, {7, "A|"}}) + "}"
        << "65536";
    // A leading zero is refused, so each value has a single spelling.
    QTest::newRow("a row value with a leading zero")
        << "{" + panelOptionsJson({{6, "007|"}, {7, "A|"}}) + "}"
        << "\"007\"";
    // The row count defaults here; the one text given is empty and is refused.
    QTest::newRow("an empty row text") << "{" + panelOptionsJson({{6, "1|"}, {7, "|"}}) + "}"
                                       << "option 7 (dynTextContents)";
    QTest::newRow("brightness 9") << "{" + panelOptionsJson({{2, "9"}}) + "}"
                                  << "option 2 (displayBrightness)";
    QTest::newRow("a flag of 2") << "{" + panelOptionsJson({{10, "2"}}) + "}"
                                 << "bootTextEnabled";
    QTest::newRow("a speed with a sign") << "{" + panelOptionsJson({{12, "+3"}}) + "}"
                                         << "bootTextSpeed";
    // 21 commas plus one string make 22 entries; the option list must hold 21.
    QTest::newRow("22 options") << QByteArray(R"({"panelOptions": [)") +
                                       QByteArray("\"\",").repeated(21) + "\"\"]}"
                                << "21 panel options";
    // In the raw string the backslash reaches the JSON parser, which turns it into a newline
    // inside the label.
    QTest::newRow("a label with a newline")
        << QByteArray(R"({"pages": [{"paramText": "0\n"}]})") << "not a panel label";
    QTest::newRow("a port name with a newline")
        << QByteArray(R"({"portName": "COM5\n"})") << "\"portName\"";
    // Port numbering starts at 1.
    QTest::newRow("COM0") << QByteArray(R"({"portName": "COM0"})") << "\"portName\"";
    // A repeated key is refused instead of letting one of the two values win.
    QTest::newRow("a key twice") << QByteArray(R"({"password": 1, "password": 2})")
                                 << "\"password\" twice";
    // The escape inside the raw string is decoded by the JSON parser to the same key, so
    // duplicates are compared after unescaping, as the message shows.
    QTest::newRow("a key twice, escaped")
        << QByteArray(R"({"pages": [{"paramText": "P1", "param\u0054ext": "P2"}]})")
        << "\"paramText\" twice";
    // The message reports the length found, 32768.
    QTest::newRow("a description longer than the editor takes")
        << "{\"pages\": [{\"description\": \"" + QByteArray(32768, 'd') + "\"}]}"
        << "\"description\" has 32768";
    // A cap on array length in general comes before the linkList's own limit, which the next row
    // meets with 101 entries.
    QTest::newRow("an array of 1001 entries")
        << "{\"link\": {\"linkList\": [" + QByteArray("\"x\",").repeated(1000) + "\"x\"]}}"
        << "an array of 1001 entries";
    QTest::newRow("a long link list")
        << "{\"link\": {\"linkList\": [" + QByteArray("\"x\",").repeated(100) + "\"x\"]}}"
        << "\"linkList\" holds 101";
    // Each link table index runs to 15; the limits table takes 15 in every slot.
    QTest::newRow("a baud index past the link table")
        << QByteArray(R"({"link": {"baudIndex": 16}})") << "\"link.baudIndex\"";
    // 2^31 is one past the largest signed 32-bit integer.
    QTest::newRow("a parity index of 2^31")
        << QByteArray(R"({"link": {"parityIndex": 2147483648}})") << "parityIndex";
    // Ten rows declared with eleven values, and then with eleven texts: each list is capped at
    // ten.
    QTest::newRow("eleven row values")
        << "{" + panelOptionsJson({{5, "10"}, {6, rowList(11, "7")}, {7, rowList(10, "A")}}) + "}"
        << "at most 10 numbers";
    QTest::newRow("eleven row texts")
        << "{" + panelOptionsJson({{5, "10"}, {6, rowList(10, "7")}, {7, rowList(11, "A")}}) + "}"
        << "at most 10 texts";
    // The tail of the message for the default PLC, shared by two rows below.
    const QString mitsubishiBits =
        QStringLiteral("of FX1S/FX1N/FX2N programming port; use one of: X, Y, M, S, T, C");
    // Type names are matched case for case: "m" is refused although "M" is one of the listed bit
    // types.
    QTest::newRow("a bit type in lower case")
        << QByteArray(R"({"keyRegister": {"type": "m"}})")
        << "\"keyRegister.type\": type \"m\" is not a bit type " + mitsubishiBits;
    // A page register needs a word type, so the bit type X is refused.
    QTest::newRow("a bit type on a page") << QByteArray(R"({"pages": [{"reg": {"type": "X"}}]})")
                                          << "\"pages[0].reg.type\": type \"X\" is not a word type";
    // An empty type is reported as "no type", not as an empty quoted name.
    QTest::newRow("a page of no type") << QByteArray(R"({"pages": [{"reg": {"type": ""}}]})")
                                       << "\"pages[0].reg.type\": no type is not a word type";
    QTest::newRow("a word type for the buzzer")
        << QByteArray(R"({"buzzerRegister": {"type": "D"}})")
        << "\"buzzerRegister.type\": type \"D\" is not a bit type " + mitsubishiBits;
    // On vendor 4 the bit types are listed from that PLC's own table, and "4X" is not among them.
    QTest::newRow("word-type keys on a Modbus PLC")
        << QByteArray(R"({"plcVendorIndex": 4, "keyRegister": {"type": "4X"}})")
        << "\"keyRegister.type\": type \"4X\" is not a bit type of Modbus RTU slave; use one "
           "of: 0X, 1X, M";
    // A row value without its closing "|" is refused even though the count and texts are valid.
    QTest::newRow("a row list without its closing |")
        << "{" + panelOptionsJson({{5, "1"}, {6, "7"}, {7, "A|"}}) + "}"
        << "dynTextValues";
}

void TestProjectImport::refuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    CLedProject project;
    QString error;
    // Each row starts from an empty CLedProject; fromJson must return false and leave a message in
    // error.
    QVERIFY(!ProjectImport::fromJson(json, QStringLiteral("bad.json"), m_data, project, &error));
    // The full error is printed on failure, so a changed wording shows at once.
    QVERIFY2(error.contains(message), qPrintable(error));
}

// An empty object is the project 'segmo-cli new' makes: one page, the
// default model at its place in Model.ini.
void TestProjectImport::takesANewProjectsValues()
{
    CLedProject project;
    QString error;
    QVERIFY2(ProjectImport::fromJson("{}", QStringLiteral("empty.json"), m_data, project, &error),
             qPrintable(error));
    // An empty JSON object still yields one page.
    QCOMPARE(project.pageCount(), 1);
    QCOMPARE(project.modelName, QStringLiteral("DX-PANEL-9A"));
    // modelIndex must be the model's position in the list loaded in initTestCase.
    QCOMPARE(project.modelIndex, quint32(m_data.models.indexOf(project.modelName)));
    // Page 0's register defaults to the default PLC's word type.
    QCOMPARE(project.pageRegType(0), QStringLiteral("D"));
}

void TestProjectImport::registersTakeTheirPlcsOwnTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    // Expected type of the key and buzzer registers.
    QTest::addColumn<QString>("bit");  // the key register's type: M, the image's bit
    // Expected type of the alarm register, the first extra register and page 0's register.
    QTest::addColumn<QString>("word"); // the alarm's and the page's
    QTest::newRow("Mitsubishi") << QByteArray("{}") << "M"
                                << "D";
    QTest::newRow("Siemens") << QByteArray(R"({"plcVendorIndex": 1})") << "M"
                             << "VW";
    // The image's bit, which the panel reads as a coil.
    QTest::newRow("Generic Modbus") << QByteArray(R"({"plcVendorIndex": 4})") << "M"
                                    << "4X";
    // Giving a page register an address without a type still leaves the type to the vendor's word
    // type.
    QTest::newRow("a page without a type")
        << QByteArray(R"({"plcVendorIndex": 1, "pages": [{"reg": {"address": 5}}]})") << "M"
        << "VW";
}

// Registers the file leaves out are named as the panel reads them: bits M
// (the image's bit, read as the PLC's own bit type), words in the PLC's own
// word type.
void TestProjectImport::registersTakeTheirPlcsOwnTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, bit);
    QFETCH(QString, word);
    CLedProject project;
    QString error;
    QVERIFY2(ProjectImport::fromJson(json, QStringLiteral("p.json"), m_data, project, &error),
             qPrintable(error));
    // Each default register is checked, including extraRegisters[0] as a sample of the extras.
    QCOMPARE(project.keyRegister.type, bit);
    QCOMPARE(project.buzzerRegister.type, bit);
    QCOMPARE(project.alarmRegister.type, word);
    QCOMPARE(project.extraRegisters[0].type, word);
    QCOMPARE(project.pageRegType(0), word);
}

// The last value each rule takes.
void TestProjectImport::takesValuesAtTheirLimits_data()
{
    QTest::addColumn<QByteArray>("json");
    // Each limit at once: ten rows, every value 65535, and texts of eight characters.
    QTest::newRow("ten rows") << "{" +
                                     panelOptionsJson({{5, "10"},
                                                       {6, rowList(10, "65535")},
                                                       {7, rowList(10, "ABCDEFHL")}}) +
                                     "}";
    // 255 is the largest value option 13 takes.
    QTest::newRow("a byte of 255") << "{" + panelOptionsJson({{13, "255"}}) + "}";
    QTest::newRow("a boot text of 24 characters")
        << "{" + panelOptionsJson({{14, QByteArray(24, '8')}}) + "}";
    QTest::newRow("password 9999") << QByteArray(R"({"password": 9999})");
    // 15 is the last slot of each link table; 16 is refused in the refusals table.
    QTest::newRow("the link tables' last slots")
        << QByteArray(R"({"link": {"baudIndex": 15, "dataBitsIndex": 15, "stopBitsIndex": 15, )"
                      R"("parityIndex": 15, "comTypeIndex": 15}})");
    // With useAlarm false the alarm register's type is not checked, so a type foreign to the
    // default PLC passes.
    QTest::newRow("a register not in use keeps any type")
        << QByteArray(R"({"useAlarm": false, "alarmRegister": {"type": "VW"}})");
    // T is accepted both where a bit type is needed and where a word type is needed.
    QTest::newRow("a bit-and-word type as bit and as word")
        << QByteArray(R"({"keyRegister": {"type": "T"}, "pages": [{"reg": {"type": "T"}}]})");
    QTest::newRow("a Modbus project left to its defaults")
        << QByteArray(R"({"plcVendorIndex": 4})");
    // The refusal table shows 4X refused for keys; 0X, from the same PLC's bit list, is accepted.
    QTest::newRow("Modbus keys as coils, by their own name")
        << QByteArray(R"({"plcVendorIndex": 4, "keyRegister": {"type": "0X"}})");
    // Six digits allow decimals from 0 to 5.
    QTest::newRow("six digits, five decimals")
        << QByteArray(R"({"pages": [{"totalDigits": 6, "decimals": 5}]})");
}

void TestProjectImport::takesValuesAtTheirLimits()
{
    QFETCH(QByteArray, json);
    CLedProject project;
    QString error;
    // Only acceptance is checked; the values themselves are compared by the CLI tests.
    QVERIFY2(ProjectImport::fromJson(json, QStringLiteral("limits.json"), m_data, project, &error),
             qPrintable(error));
}

// A test main without a GUI application, since no widgets are needed.
QTEST_GUILESS_MAIN(TestProjectImport)
#include "TestProjectImport.moc"
