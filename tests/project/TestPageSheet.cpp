/*
 * Tests the page sheet through its three entry points: PageSheet::read turns CSV bytes into Rows
 * and a list of Problems for one PLC model, PageSheet::write turns a project into such bytes, and
 * PageSheet::apply puts read rows into a project. Rows are flattened by describe() and problems by
 * text() into string lists, so each expectation is a plain list and a failure prints the
 * difference. The data files are loaded once in initTestCase, and plc() and loadDemo() rely on
 * them. The round-trip test compares a project's saved bytes before a sheet export and after the
 * sheet is read and applied.
 */
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/CsvText.h"
#include "project/DataFiles.h"
#include "project/PageSheet.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A file of header and rows, each line ended with CRLF.
QByteArray sheet(const QStringList& lines)
{
    // The join puts CRLF between lines and the added CRLF ends the last one, so {"register", "D5"}
    // gives "register\r\nD5\r\n"; a trailing "" in the list becomes a blank line.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Five of these side by side make describe()'s flag field, e.g. signed and settable alone give
// "10100".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A row in one line: label|description|register|station|words|digits|
// decimals|signed leading-zeros settable password limited|min|max|T|F|flickers|key
QString describe(const PageSheet::Row& row)
{
    // Each field is printed so that a default and a changed value differ, and the flicker field is
    // built T before F, so a file's "ft" and "TF" print the same.
    const CLedPage& p = row.page;
    return QStringList{p.paramText,
                       p.description,
                       p.reg.type + QString::number(p.reg.address),
                       QString::number(p.reg.station),
                       QString::number(p.reg.count),
                       QString::number(p.totalDigits),
                       QString::number(p.decimals),
                       flag(p.isSigned) + flag(p.leadingZero) + flag(p.settable) +
                           flag(p.encrypted) + flag(p.limited),
                       QString::number(p.minValue),
                       QString::number(p.maxValue),
                       QString::number(row.tLamp),
                       QString::number(row.fLamp),
                       QString(row.tFlickers ? "T" : "") + (row.fFlickers ? "F" : ""),
                       QString::number(row.key)}
        .join(QLatin1Char('|'));
}

// Keeps the row order, so a test also checks the order that read() gave the rows.
QStringList describe(const QVector<PageSheet::Row>& rows)
{
    QStringList lines;
    for (const PageSheet::Row& row : rows)
        lines << describe(row);
    return lines;
}

// An empty result means read() found nothing to report; comparing it with QStringList() prints
// every problem text when it fails.
QStringList texts(const QVector<PageSheet::Problem>& problems)
{
    QStringList lines;
    for (const PageSheet::Problem& problem : problems)
        lines << problem.text();
    return lines;
}

// A new page's values after the register D5, as describe() prints them.
const QString kNewPageD5 = QStringLiteral("00||D5|0|1|4|0|00000|0|32767|0|0||0");

} // namespace

// The page sheet: pages to CSV and back, as a spreadsheet user edits them.
class TestPageSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsGoodFiles_data();
    void readsGoodFiles();
    void namesEveryFaultyCell_data();
    void namesEveryFaultyCell();
    void writesTextASpreadsheetKeeps_data();
    void writesTextASpreadsheetKeeps();
    void exportThenImportGivesTheSameProject_data();
    void exportThenImportGivesTheSameProject();
    void readsAFileSavedByLibreOfficeCalc();
    void importLeavesWhatTheFileDoesNotName();

private:
    // Model 0 of the vendor is looked up in the catalogue from initTestCase and dereferenced at
    // once, so each vendor number used here (0, 1, 3, 4) needs a model 0 there.
    const CPlcModel& plc(int vendor) const
    {
        return *m_data.catalogue.findModel(quint32(vendor), 0);
    }
    // Fills the project from the demo file; true only when the load reports Loaded.
    bool loadDemo(CLedProject& project) const;

    // Loaded once for the whole test object; plc(), loadDemo() and the round trip all read it.
    DataFiles m_data;
};

void TestPageSheet::initTestCase()
{
    // The program's data folder comes from a build macro; if either part fails to load, every
    // later test would look up models that are not there.
    const DataFiles::Loaded loaded = m_data.load(QStringLiteral(SEGMO_PROGRAM_DIR));
    QVERIFY(loaded.models && loaded.catalogue);
}

bool TestPageSheet::loadDemo(CLedProject& project) const
{
    // The macro and the literal concatenate at compile time into one path.
    return CLedProjectFile::load(project, QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"),
                                 m_data.models) == CLedProjectFile::Loaded;
}

void TestPageSheet::readsGoodFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("register alone: a new page's values")
        << sheet({"register", "D5"}) << 0 << QStringList{kNewPageD5};
    // Header names are matched whatever their case and spaces, and the label "ab" comes back
    // upper-cased; the flags 01000 show leading zeros on, the key 3.
    QTest::newRow("columns in any order, named as people write them")
        << sheet({"Key;Register ;Leading Zeros;LABEL", "3;D1;yes;ab"}) << 0
        << QStringList{"AB||D1|0|1|4|0|01000|0|32767|0|0||3"};
    // After the byte order mark the header's semicolons set the separator, so the comma in "a, b"
    // stays inside the description.
    QTest::newRow("semicolons after a byte order mark")
        << QByteArray("\xEF\xBB\xBFregister;description\r\nD5;a, b\r\n") << 0
        << QStringList{"00|a, b|D5|0|1|4|0|00000|0|32767|0|0||0"};
    // The file ends without a line end and mixes LF and CR; the label column gives "1" and "2"
    // instead of the index-based "00" and "01".
    QTest::newRow("LF and CR line ends")
        << QByteArray("register,label\nD5,1\rD6,2") << 0
        << QStringList{"1||D5|0|1|4|0|00000|0|32767|0|0||0", "2||D6|0|1|4|0|00000|0|32767|0|0||0"};
    // A doubled quote inside quotes reads as one quote, and the CRLF and semicolon inside the
    // quotes stay in the text.
    QTest::newRow("quoted cells hold separators, quotes and line ends")
        << sheet({"register,description", "\"D5\",\"say \"\"hi\"\", then\r\nstop;\"", "D6,\"\""})
        << 0
        << QStringList{"00|say \"hi\", then\r\nstop;|D5|0|1|4|0|00000|0|32767|0|0||0",
                       "01||D6|0|1|4|0|00000|0|32767|0|0||0"};
    // One leading apostrophe comes off each text cell: "''x" reads as "'x", and "'D5" still names
    // the register D5.
    QTest::newRow("apostrophes come off text cells")
        << sheet({"label,description,register", "'01,'=1+1,'D5", "'-,''x,D6"}) << 0
        << QStringList{"01|=1+1|D5|0|1|4|0|00000|0|32767|0|0||0",
                       "-|'x|D6|0|1|4|0|00000|0|32767|0|0||0"};
    // The file's second line has index 0, so D0 becomes the first row, and each missing label is
    // its index as two digits.
    QTest::newRow("the index orders the rows, and a missing label follows it")
        << sheet({"index,register", "1,D1", "0,D0"}) << 0
        << QStringList{"00||D0|0|1|4|0|00000|0|32767|0|0||0",
                       "01||D1|0|1|4|0|00000|0|32767|0|0||0"};
    // The second data line has only its register; the label "01" shows it is still the second row.
    QTest::newRow("empty cells and missing trailing cells keep a new page's values")
        << sheet({"register,station,digits,signed,t_lamp,flickers,key", "D5,,,,,,", "D5"}) << 0
        << QStringList{kNewPageD5, "01||D5|0|1|4|0|00000|0|32767|0|0||0"};
    // Each spelling reads as yes or no: TRUE, 1 and Yes give the flags 1.11., False and 0 give 0,
    // so the field reads 10110.
    QTest::newRow("yes and no as spreadsheets write them")
        << sheet(
               {"register,signed,leading_zeros,settable,password,limited", "D5,TRUE,False,1,Yes,0"})
        << 0 << QStringList{"00||D5|0|1|4|0|10110|0|32767|0|0||0"};
    // The largest and smallest accepted value in each column; a minimum above the maximum is
    // accepted.
    QTest::newRow("every limit, just inside")
        << sheet({"register,station,words,digits,decimals,minimum,maximum,t_lamp,f_lamp,key",
                  "D99999,255,2,6,5,-32768,65535,10,1,10", "D0,0,1,1,0,32767,-32768,1,10,1"})
        << 0
        << QStringList{"00||D99999|255|2|6|5|00000|-32768|65535|10|1||10",
                       "01||D0|0|1|1|0|00000|32767|-32768|1|10||1"};
    // Lamps and keys given as 0 read the same as empty cells, and "ft" reads as both lamps
    // flickering.
    QTest::newRow("lamp and key 0 read as none; flickers in any order and case")
        << sheet({"register,t_lamp,f_lamp,key,flickers", "D5,0,0,0,", "D6,2,3,,ft"}) << 0
        << QStringList{kNewPageD5, "01||D6|0|1|4|0|00000|0|32767|2|3|TF|0"};
    QTest::newRow("empty cells beyond the header are left alone")
        << sheet({"register", "D5,,", "D6,"}) << 0
        << QStringList{kNewPageD5, "01||D6|0|1|4|0|00000|0|32767|0|0||0"};
    // Vendor 4's register types start with a digit and hold two characters.
    QTest::newRow("types with digits and several letters")
        << sheet({"register", "4X12", "3X0"}) << 4
        << QStringList{"00||4X12|0|1|4|0|00000|0|32767|0|0||0",
                       "01||3X0|0|1|4|0|00000|0|32767|0|0||0"};
    // On vendor 3 "CIO100" keeps its whole type, while "C5" still reads as type C.
    QTest::newRow("a type that starts like another")
        << sheet({"register", "CIO100", "C5"}) << 3
        << QStringList{"00||CIO100|0|1|4|0|00000|0|32767|0|0||0",
                       "01||C5|0|1|4|0|00000|0|32767|0|0||0"};
}

void TestPageSheet::readsGoodFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, vendor);
    QFETCH(QStringList, rows);
    QVector<PageSheet::Row> read;
    const QVector<PageSheet::Problem> problems = PageSheet::read(file, plc(vendor), read);
    // The problems are checked before the rows so that a failing read shows why.
    QCOMPARE(texts(problems), QStringList());
    QCOMPARE(describe(read), rows);
}

void TestPageSheet::namesEveryFaultyCell_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("problems");

    const QString kHeader =
        QStringLiteral("register,station,words,digits,decimals,minimum,maximum,t_lamp,f_lamp,key");
    QTest::newRow("every limit, just outside")
        << sheet(
               {kHeader, "D100000,256,3,7,0,-32769,65536,11,0,-1", "D-1,-1,0,0,0,32768,-32769,,,"})
        << QStringList{
               "line 2, column A (register): 100000 is not from 0 to 99999",
               "line 2, column B (station): 256 is not from 0 to 255",
               "line 2, column C (words): 3 is not from 1 to 2",
               "line 2, column D (digits): 7 is not from 1 to 6",
               "line 2, column F (minimum): -32769 is not from -32768 to 32767",
               "line 2, column G (maximum): 65536 is not from -32768 to 65535",
               "line 2, column H (t_lamp): \"11\" is not a number from 1 to 10 (empty for none)",
               "line 2, column J (key): \"-1\" is not a number from 1 to 10 (empty for none)",
               "line 3, column A (register): \"D-1\" is not a word register of this PLC: one of "
               "T, C, D and an address, as D100",
               "line 3, column B (station): -1 is not from 0 to 255",
               "line 3, column C (words): 0 is not from 1 to 2",
               "line 3, column D (digits): 0 is not from 1 to 6",
               "line 3, column F (minimum): 32768 is not from -32768 to 32767",
               "line 3, column G (maximum): -32769 is not from -32768 to 65535"};
    // Three decimals of three digits get their own message, but six decimals already fall outside
    // 0 to 5, so only the range is named.
    QTest::newRow("decimals as many as the digits")
        << sheet({"digits,decimals,register", "3,3,D1", "6,6,D2"})
        << QStringList{"line 2, column B (decimals): 3 decimals of 3 digits; at most 2",
                       "line 3, column B (decimals): 6 is not from 0 to 5"};
    // The label "'G" is reported without its apostrophe, and "a b" is refused although a
    // lower-case "ab" is accepted when read.
    QTest::newRow("labels")
        << sheet({"label,register", "ABC,D1", "XY,D2", "'G,D3", "a b,D4"})
        << QStringList{"line 2, column A (label): \"ABC\" is not a panel label: at most 2 of 0-9, "
                       "- and A B C D E F H L P U",
                       "line 3, column A (label): \"XY\" is not a panel label: at most 2 of 0-9, "
                       "- and A B C D E F H L P U",
                       "line 4, column A (label): \"G\" is not a panel label: at most 2 of 0-9, "
                       "- and A B C D E F H L P U",
                       "line 5, column A (label): \"a b\" is not a panel label: at most 2 of 0-9, "
                       "- and A B C D E F H L P U"};
    const QString notAType = QStringLiteral(
        "line %1, column A (register): \"%2\" is not a word register of this PLC: one of T, C, D "
        "and an address, as D100");
    // Register types are matched with their case, so "d100" fails; the blank last line yields no
    // problem, so five lines give five problems.
    QTest::newRow("registers the PLC does not offer for a page")
        << sheet({"register", "d100", "M5", "D", "X1", "D1.5", ""})
        << QStringList{notAType.arg(2).arg("d100"), notAType.arg(3).arg("M5"),
                       notAType.arg(4).arg("D"), notAType.arg(5).arg("X1"),
                       notAType.arg(6).arg("D1.5")};
    // A cell of spaces counts as an empty register.
    QTest::newRow("an empty register")
        << sheet({"label,register", "1,", "2,  "})
        << QStringList{"line 2, column B (register): the register is empty",
                       "line 3, column B (register): the register is empty"};
    // "1" reads as yes elsewhere, but "2" is neither yes nor no.
    QTest::newRow("words where numbers and yes or no belong")
        << sheet({"register,digits,signed,flickers", "D1,four,maybe,TX", "D2,4.5,2,"})
        << QStringList{"line 2, column B (digits): \"four\" is not a whole number",
                       "line 2, column C (signed): \"maybe\" is not yes or no",
                       "line 2, column D (flickers): \"TX\" is not T, F, TF or empty",
                       "line 3, column B (digits): \"4.5\" is not a whole number",
                       "line 3, column C (signed): \"2\" is not yes or no"};
    // The second row's f_lamp column is absent, so its F has no lamp to flicker.
    QTest::newRow("a flicker without its lamp")
        << sheet({"register,t_lamp,flickers", "D1,,T", "D2,1,F"})
        << QStringList{"line 2, column C (flickers): a lamp that the row does not give cannot "
                       "flicker",
                       "line 3, column C (flickers): a lamp that the row does not give cannot "
                       "flicker"};
    QTest::newRow("a lamp or key on two pages")
        << sheet({"register,t_lamp,f_lamp,key", "D1,1,1,1", "D2,2,2,2", "D3,1,2,1"})
        << QStringList{"line 4, column B (t_lamp): 1 is also on line 2",
                       "line 4, column C (f_lamp): 2 is also on line 3",
                       "line 4, column D (key): 1 is also on line 2"};
    // Indexes run from 0 to the row count less one: with four rows, 4 is out of range.
    QTest::newRow("indexes twice, out of range, empty")
        << sheet({"index,register", "0,D1", "0,D2", "4,D3", ",D4"})
        << QStringList{"line 3, column A (index): index 0 is also on line 2",
                       "line 4, column A (index): 4 is not from 0 to 3 (the file has 4 rows)",
                       "line 5, column A (index): \"\" is not a whole number (the file has 4 "
                       "rows)"};
    QTest::newRow("unknown, doubled and missing columns")
        << sheet({"colour,label,Label", "red,1,2"})
        << QStringList{"line 1, column A (colour): unknown column \"colour\"; the columns are "
                       "index, label, description, register, station, words, digits, decimals, "
                       "signed, leading_zeros, settable, password, limited, minimum, maximum, "
                       "t_lamp, f_lamp, flickers, key",
                       "line 1, column C (label): the column is there twice",
                       "line 1: the column \"register\" is missing"};
    // A cell past the header has no column name, shown as "()".
    QTest::newRow("a cell beyond the last column")
        << sheet({"register,label", "D1,1,x"})
        << QStringList{"line 2, column C (): a cell beyond the last column"};
    // 32767 characters pass, 32768 fail.
    QTest::newRow("a description one character too long")
        << sheet({"register,description", "D1," + QString(32768, QLatin1Char('x')),
                  "D2," + QString(32767, QLatin1Char('x'))})
        << QStringList{"line 2, column B (description): the description has 32768 characters; at "
                       "most 32767"};
    QStringList tooMany{QStringLiteral("register")};
    for (int i = 0; i < 101; ++i)
        tooMany << QStringLiteral("D%1").arg(i);
    QTest::newRow("a header alone")
        << sheet({"register"})
        << QStringList{"line 1: the file has no rows; a project has at least one page"};
    QTest::newRow("101 rows")
        << sheet(tooMany)
        << QStringList{"line 102: the file has 101 rows; a project has at most 100 pages"};
    QTest::newRow("a quote that does not close")
        << sheet({"register,description", "D1,\"open", "D2,x"})
        << QStringList{"line 2: a quoted cell does not end"};
    QTest::newRow("text after a closing quote")
        << sheet({"register,description", "D1,\"a\"b"})
        << QStringList{"line 2: a quoted cell is followed by text before the next separator"};
    QTest::newRow("not UTF-8") << QByteArray("register\r\nD1\r\nD\xff\r\n")
                               << QStringList{"line 3 is not UTF-8 text"};
    // Blank lines alone give no header at all.
    QTest::newRow("nothing at all")
        << QByteArray("\r\n\r\n") << QStringList{"the file has no header row"};
}

void TestPageSheet::namesEveryFaultyCell()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, problems);
    // Starts with one row so that the size check below shows a faulty read left the vector at that
    // size.
    QVector<PageSheet::Row> rows{PageSheet::Row()};
    QCOMPARE(texts(PageSheet::read(file, plc(0), rows)), problems);
    // A faulty file gives no rows to apply.
    QCOMPARE(rows.size(), 1);
}

// Each text is paired with the cell a sheet writes for it.
void TestPageSheet::writesTextASpreadsheetKeeps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    // Formulas, and what would start one.
    QTest::newRow("=") << "=HYPERLINK(\"x\")"
                       << "'=HYPERLINK(\"x\")";
    QTest::newRow("+") << "+48 1"
                       << "'+48 1";
    QTest::newRow("-") << "-1"
                       << "'-1";
    QTest::newRow("@") << "@SUM(A1)"
                       << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx"
                         << "'\tx";
    QTest::newRow("CR") << "\rx"
                        << "'\rx";
    // The mark itself, so that it comes off only once.
    QTest::newRow("apostrophe") << "'q"
                                << "''q";
    // Numbers and dates a spreadsheet would rewrite ("01" as 1).
    QTest::newRow("leading zero") << "01"
                                  << "'01";
    QTest::newRow("date") << "1/2"
                          << "'1/2";
    QTest::newRow("time") << "12:30"
                          << "'12:30";
    QTest::newRow("exponent") << "1e5"
                              << "'1e5";
    QTest::newRow("point first") << ".5"
                                 << "'.5";
    // Text stays as it is.
    QTest::newRow("letters then digits") << "E100"
                                         << "E100";
    QTest::newRow("digit then letter") << "1E"
                                       << "1E";
    QTest::newRow("words") << "Speed 10 rpm"
                           << "Speed 10 rpm";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("inner minus") << "a-1"
                                 << "a-1";
}

void TestPageSheet::writesTextASpreadsheetKeeps()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    // textCell adds the apostrophe mark, plainText takes it off again, and the pair must undo each
    // other for every row.
    QCOMPARE(CsvText::textCell(text), cell);
    QCOMPARE(CsvText::plainText(cell), text);
    // And through a whole file: the description column reads it back.
    const QByteArray file = "register,description\r\nD1," + CsvText::field(cell).toUtf8() + "\r\n";
    // field() quotes the cell as CSV needs, so texts with a tab or CR also go through a whole
    // file.
    QVector<PageSheet::Row> rows;
    QCOMPARE(texts(PageSheet::read(file, plc(0), rows)), QStringList());
    // value(0) gives a default row when the read yielded none, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(rows.value(0).page.description, text);
}

void TestPageSheet::exportThenImportGivesTheSameProject_data()
{
    // Seed 0 is the demo as loaded; seeds 1 to 24 give random projects, each the same on every
    // run.
    QTest::addColumn<int>("seed");
    QTest::newRow("demo") << 0;
    for (int seed = 1; seed <= 24; ++seed)
        QTest::addRow("random %d", seed) << seed;
}

namespace {

// Texts that a CSV writer or a spreadsheet could bend.
const char* const kTrickyTexts[] = {"",         "x",        "01",      "-5",         "=1+1",
                                    "'a",       "a,b",      "a;b",     "say \"hi\"", "two\r\nlines",
                                    "cr\ronly", " padded ", "温度 °C", "@x",         "\tt",
                                    "1/2",      "+",        "a'"};
// The characters of a panel label, the set the label problems list.
const char* const kLabelCharacters = "0123456789ABCDEFHLPU-";

// bounded(3) gives 0 to 2 characters, so empty labels occur and none exceeds the two-character
// limit.
QString randomLabel(QRandomGenerator& random)
{
    QString label;
    for (int n = random.bounded(3); n > 0; --n)
        label += QLatin1Char(kLabelCharacters[random.bounded(int(qstrlen(kLabelCharacters)))]);
    return label;
}

// Pages of every kind on the demo's settings, with the register types of
// one of a few PLCs, lamps and keys on random pages, and random flickers.
void fillRandomPages(CLedProject& p, const CPlcManager& catalogue, QRandomGenerator& random)
{
    // The vendors whose model 0 the other tests use as well.
    const int vendors[] = {0, 1, 3, 4};
    p.plcVendorIndex = quint32(vendors[random.bounded(4)]);
    p.plcModelIndex = 0;
    const CPlcModel* plc = catalogue.findModel(p.plcVendorIndex, 0);
    // Clears the demo's pages before adding new ones.
    p.replacePages({}, {});
    // The upper bound is exclusive, so a project has from 1 to kMaxPages pages.
    const int pages = random.bounded(1, CLedProject::kMaxPages + 1);
    for (int i = 0; i < pages; ++i) {
        p.addPage();
        p.setPageParamText(i, randomLabel(random));
        p.setPageDescription(
            i, QString::fromUtf8(
                   kTrickyTexts[random.bounded(int(sizeof kTrickyTexts / sizeof *kTrickyTexts))]));
        // Only the PLC's word register types, the ones a page sheet accepts.
        p.setPageRegType(i, plc->wordTypes().at(random.bounded(plc->wordTypes().size()))->name());
        // Each bound sits one past the largest accepted value, so the values match the "every
        // limit, just inside" row: addresses up to 99999, stations up to 255, one or two words, 1
        // to 6 digits.
        p.setPageAddress(i, random.bounded(100000u));
        p.setPageStation(i, random.bounded(256u));
        p.setPageCount(i, random.bounded(1u, 3u));
        p.setPageTotalDigits(i, random.bounded(1u, 7u));
        // Decimals stay below the digits: 6 digits give 0 to 5 decimals, never the "3 decimals of
        // 3 digits" case.
        p.setPageDecimals(i, random.bounded(p.pageTotalDigits(i)));
        p.setPageSigned(i, random.bounded(2) == 1);
        p.setPageLeadingZero(i, random.bounded(2) == 1);
        p.setPageSettable(i, random.bounded(2) == 1);
        p.setPageEncrypted(i, random.bounded(2) == 1);
        p.setPageLimited(i, random.bounded(2) == 1);
        // Minimum from -32768 to 32767, maximum from -32768 to 65535, the accepted ranges.
        p.setPageMinValue(i, random.bounded(-32768, 32768));
        p.setPageMaxValue(i, random.bounded(-32768, 65536));
    }
    // For each number 1 to 10, a random page is given n as its T lamp, F lamp and key, each half
    // the time, or 0 otherwise, and each flicker is set at random.
    for (int n = 1; n <= 10; ++n) {
        p.assignTLamp(random.bounded(pages), random.bounded(2) ? n : 0);
        p.assignFLamp(random.bounded(pages), random.bounded(2) ? n : 0);
        p.assignFKey(random.bounded(pages), random.bounded(2) ? n : 0);
        p.setTLampFlicker(n, random.bounded(2) == 1);
        p.setFLampFlicker(n, random.bounded(2) == 1);
    }
    p.setCurrentPage(random.bounded(pages));
}

} // namespace

void TestPageSheet::exportThenImportGivesTheSameProject()
{
    QFETCH(int, seed);
    CLedProject original;
    QVERIFY(loadDemo(original));
    if (seed != 0) {
        QRandomGenerator random{quint32(seed)};
        fillRandomPages(original, m_data.catalogue, random);
    }
    // The saved bytes of the original are the baseline the imported project must match.
    const QByteArray before = CLedProjectFile::toBytes(original);
    CLedProject imported;
    // Loading the same bytes gives the import every setting the sheet does not carry.
    QCOMPARE(CLedProjectFile::fromBytes(imported, before, m_data.models), CLedProjectFile::Loaded);
    // The pages, lamps and keys come from the file alone.
    imported.replacePages({}, {});

    QVector<PageSheet::Row> rows;
    // The sheet is read against the original's own PLC model.
    const QVector<PageSheet::Problem> problems = PageSheet::read(
        PageSheet::write(original),
        *m_data.catalogue.findModel(original.plcVendorIndex, original.plcModelIndex), rows);
    QCOMPARE(texts(problems), QStringList());
    PageSheet::apply(rows, imported);
    // The current page is copied over so the byte comparison rests on pages, lamps and keys.
    imported.setCurrentPage(original.currentPage);
    QCOMPARE(CLedProjectFile::toBytes(imported), before);
}

// Made once: segmo-cli pages wrote pages-exported.csv for a project of the
// Siemens S7-200 with formula-like, numeric-looking and multi-line texts;
// LibreOffice Calc 7.4 opened it and saved it with semicolons (soffice
// --headless --infilter=CSV:44,34,76,1 --convert-to "csv:Text - txt - csv
// (StarCalc):59,34,76,1"): every text quoted, LF line ends.
void TestPageSheet::readsAFileSavedByLibreOfficeCalc()
{
    // A file that cannot be opened comes back as a one-entry problem list, so the QCOMPARE shows
    // the reason.
    auto readFixture = [this](const char* name, QVector<PageSheet::Row>& rows) {
        QFile file(QStringLiteral(SEGMO_SOURCE_DIR "/tests/project/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList{file.errorString()};
        return texts(PageSheet::read(file.readAll(), plc(1), rows));
    };
    QVector<PageSheet::Row> exported;
    QVector<PageSheet::Row> saved;
    QCOMPARE(readFixture("pages-exported.csv", exported), QStringList());
    QCOMPARE(readFixture("pages-libreoffice.csv", saved), QStringList());
    // The file Calc saved must give the same rows as the one written by the program.
    QCOMPARE(describe(saved), describe(exported));
    // The second row keeps its formula-like description and the label "-1" as text.
    QCOMPARE(describe(saved).value(1),
             QStringLiteral("-1|=SUM(A1:A3), not a formula|VW102|1|2|6|5|11010|-5|32767|10|0|T|0"));
}

void TestPageSheet::importLeavesWhatTheFileDoesNotName()
{
    CLedProject project;
    QVERIFY(loadDemo(project));
    // Flicker states the sheet will overwrite, and a current page it should keep.
    project.setTLampFlicker(7, true);
    project.setFLampFlicker(8, false);
    project.setCurrentPage(3);
    // The first 15 option texts as a snapshot, to check apply leaves them alone.
    const QByteArray options = project.options().texts().mid(0, 15).join('|').toUtf8();
    QVector<PageSheet::Row> rows;
    // Lamp T7 goes to the first row without a flicker and lamp F8 to the second with one, so the
    // flicker states set above are reversed.
    QCOMPARE(texts(PageSheet::read(sheet({"register,t_lamp,f_lamp,flickers", "D1,7,,", "D2,,8,F",
                                          "D3,,,", "D4,,,", "D5,,,"}),
                                   plc(0), rows)),
             QStringList());
    PageSheet::apply(rows, project);
    // The demo's pages are replaced by the file's five, and the current page 3 still exists.
    QCOMPARE(project.pageCount(), 5);
    QCOMPARE(project.currentPage, 3);
    QCOMPARE(project.tLampFlicker(7), 0);
    QCOMPARE(project.fLampFlicker(8), 1);
    QCOMPARE(project.pageOfTLamp(7), 0);
    QCOMPARE(project.pageOfFLamp(8), 1);
    // The demo's other lamps and keys went with its pages.
    QCOMPARE(project.pageOfTLamp(1), -1);
    QCOMPARE(project.pageOfFKey(1), -1);
    QCOMPARE(project.options().texts().mid(0, 15).join('|').toUtf8(), options);

    // The same rows vector is reused; the read fills it with one row.
    QVERIFY(PageSheet::read(sheet({"register", "D1"}), plc(0), rows).isEmpty());
    PageSheet::apply(rows, project);
    // With one page applied, the current page reads 0.
    QCOMPARE(project.currentPage, 0);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestPageSheet)
#include "TestPageSheet.moc"
