/*
 * Converts a project's pages to a CSV sheet and back. write() emits the header from kColumns, then
 * one line per page: its position first, then each column's writer output quoted by
 * CsvText::field(). read() parses with CsvText and maps header cells to columns. Each row starts
 * as a new page whose fields the column readers overwrite; SheetReader then checks rules within a
 * row, across the index cells and across lamp and key numbers, collecting line- and column-tagged
 * Problems. Rows are handed back, in index order, only when there are no problems. apply()
 * replaces the project's pages with the rows, then sets lamp flicker flags.
 */
#include "project/PageSheet.h"

#include "plc/CPlcModel.h"
#include "plc/PlcRegisterTypes.h"
#include "project/CLedProject.h"
#include "project/CsvText.h"
#include "project/PageRules.h"

#include <QHash>
#include <algorithm>

namespace PageSheet {

namespace {

// What a cell reader needs beside the cell.
struct Context
{
    // Only a reference: the PLC model given to read() must stay alive while the reader runs.
    const CPlcModel& plc;
};

// Reads one cell into the row; the problem, or empty.
using CellReader = QString (*)(const QString& cell, Row& row, const Context& context);
// Writes the cell of one row.
using CellWriter = QString (*)(const Row& row);

// One entry of kColumns. A null writer leaves the column out of the cells that write() builds; a
// null reader leaves its cells unread.
struct Column
{
    const char* name;
    CellWriter write;
    CellReader read;
    // An empty cell keeps the new page's value (text cells read it as empty text).
    bool emptyKeepsDefault;
};

QString number(qint64 value)
{
    return QString::number(value);
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// Writes nothing for 0 (none), so the cell reads back empty.
QString numberOrNone(int n)
{
    return n > 0 ? QString::number(n) : QString();
}

// For example, outside(300, kStation) gives "300 is not from 0 to 255".
QString outside(qint64 value, const PageRules::Range& range)
{
    return QStringLiteral("%1 is not from %2 to %3").arg(value).arg(range.min).arg(range.max);
}

// A whole number within `range`; the problem, or empty.
QString readNumber(const QString& cell, const PageRules::Range& range, qint64& value)
{
    bool ok = false;
    // Surrounding spaces are allowed (" 42 " reads as 42), but "4.0" and an empty cell fail; this
    // is why columns that keep defaults skip empty cells before their readers run.
    value = cell.trimmed().toLongLong(&ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not a whole number").arg(cell);
    return range.holds(value) ? QString() : outside(value, range);
}

// The target changes only when the number reads and lies in range, so a failed cell leaves the new
// page's value in place.
template <typename T>
QString readInto(const QString& cell, const PageRules::Range& range, T& target)
{
    qint64 value = 0;
    const QString problem = readNumber(cell, range, value);
    if (problem.isEmpty())
        target = T(value);
    return problem;
}

QString readFlag(const QString& cell, bool& target)
{
    // Comparison happens after trimming and lower-casing, so "Yes", " TRUE " and "1" all read as
    // true.
    const QString word = cell.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("1"))
        target = true;
    else if (word == QLatin1String("no") || word == QLatin1String("false") ||
             word == QLatin1String("0"))
        target = false;
    else
        return QStringLiteral("\"%1\" is not yes or no").arg(cell);
    return QString();
}

// A lamp or key number 1..10; 0 reads as none, as an empty cell does.
QString readLampOrKey(const QString& cell, int& target)
{
    const PageRules::Range range = PageRules::kLampOrKey;
    qint64 value = 0;
    // The range is widened to 0..max so that 0 reads as none; "11" or "-1" fail with this reader's
    // own message instead of readNumber's.
    if (readNumber(cell, {0, range.max}, value).isEmpty()) {
        target = int(value);
        return QString();
    }
    return QStringLiteral("\"%1\" is not a number from %2 to %3 (empty for none)")
        .arg(cell)
        .arg(range.min)
        .arg(range.max);
}

// The PLC's word type that the text starts with, followed by digits only;
// the longest such type where several fit ("4X" before "4").
QString typeOf(const QString& text, const CPlcModel& plc)
{
    QString best;
    // Each type must be followed by digits only: for "4X100" with types "4" and "4X", "4" leaves
    // "X100" and is rejected, while "4X" leaves "100" and wins.
    for (const CPlcAddrType* type : plc.wordTypes()) {
        const QString& name = type->name();
        const QStringRef rest = text.midRef(name.size());
        if (!name.isEmpty() && text.startsWith(name) && !rest.isEmpty() &&
            std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }) &&
            name.size() > best.size())
            best = name;
    }
    return best;
}

QString wordTypeList(const CPlcModel& plc)
{
    QStringList names;
    for (const CPlcAddrType* type : plc.wordTypes())
        names << type->name();
    return names.join(QStringLiteral(", "));
}

QString readRegister(const QString& cell, Row& row, const Context& context)
{
    // plainText() undoes textCell(): a type "4" with address 100 is written "4100", which looks
    // like a number, so it gets an apostrophe that is stripped here.
    const QString text = CsvText::plainText(cell).trimmed();
    if (text.isEmpty())
        return QStringLiteral("the register is empty");
    const QString type = typeOf(text, context.plc);
    if (type.isEmpty())
        return QStringLiteral("\"%1\" is not a word register of this PLC: one of %2 and an "
                              "address, as D100")
            .arg(text, wordTypeList(context.plc));
    // The type is set even when the address then fails; any problem keeps read() from handing rows
    // back.
    row.page.reg.type = type;
    return readInto(text.mid(type.size()), PageRules::kAddress, row.page.reg.address);
}

QString readLabel(const QString& cell, Row& row, const Context&)
{
    // The label is upper-cased before the check and stored that way: "hl" becomes "HL".
    const QString label = CsvText::plainText(cell).toUpper();
    if (!PageRules::isLabel(label))
        return QStringLiteral("\"%1\" is not a panel label: at most %2 of 0-9, - and "
                              "A B C D E F H L P U")
            .arg(CsvText::plainText(cell))
            .arg(PageRules::kMaxLabelLength);
    row.page.paramText = label;
    return QString();
}

QString readDescription(const QString& cell, Row& row, const Context&)
{
    // The description is not trimmed; only textCell()'s apostrophe is removed.
    const QString text = CsvText::plainText(cell);
    if (text.size() > PageRules::kMaxDescription)
        return QStringLiteral("the description has %1 characters; at most %2")
            .arg(text.size())
            .arg(PageRules::kMaxDescription);
    row.page.description = text;
    return QString();
}

QString readFlickers(const QString& cell, Row& row, const Context&)
{
    // Spaces are removed and case ignored: "t f" reads as TF. "TT" has 2 letters against 1 found,
    // and "X" has 1 against 0, so both fail.
    const QString letters = cell.trimmed().toUpper().remove(QLatin1Char(' '));
    const bool t = letters.contains(QLatin1Char('T'));
    const bool f = letters.contains(QLatin1Char('F'));
    if (letters.size() != int(t) + int(f))
        return QStringLiteral("\"%1\" is not T, F, TF or empty").arg(cell);
    row.tFlickers = t;
    row.fFlickers = f;
    return QString();
}

// The column of the index: the position of each row's page, when given.
constexpr const char* kIndex = "index";
// These names are shared by kColumns and by the lookups through columnOf(), so a rename stays
// consistent.
constexpr const char* kRegister = "register";
constexpr const char* kDecimals = "decimals";
constexpr const char* kFlickers = "flickers";
constexpr const char* kLampColumns[] = {"t_lamp", "f_lamp", "key"};

// The order here is the order of the written header and cells. The index column has no writer or
// reader: write() puts the position first itself, and checkIndexes() reads it. Label, description
// and register pass empty cells to their readers: an empty label is valid, while an empty register
// is a problem.
const Column kColumns[] = {
    {kIndex, nullptr, nullptr, false},
    {"label", [](const Row& r) { return CsvText::textCell(r.page.paramText); }, readLabel, false},
    {"description", [](const Row& r) { return CsvText::textCell(r.page.description); },
     readDescription, false},
    {kRegister,
     [](const Row& r) { return CsvText::textCell(r.page.reg.type + number(r.page.reg.address)); },
     readRegister, false},
    {"station", [](const Row& r) { return number(r.page.reg.station); },
     [](const QString& c, Row& r, const Context&) {
         return readInto(c, PageRules::kStation, r.page.reg.station);
     },
     true},
    {"words", [](const Row& r) { return number(r.page.reg.count); },
     [](const QString& c, Row& r, const Context&) {
         return readInto(c, PageRules::kWords, r.page.reg.count);
     },
     true},
    {"digits", [](const Row& r) { return number(r.page.totalDigits); },
     [](const QString& c, Row& r, const Context&) {
         return readInto(c, PageRules::kDigits, r.page.totalDigits);
     },
     true},
    {kDecimals, [](const Row& r) { return number(r.page.decimals); },
     [](const QString& c, Row& r, const Context&) {
         // Only 0..5 here, since the digits cell may come later in the row; checkRow() compares
         // against the row's own digits.
         return readInto(c, {0, PageRules::kDigits.max - 1}, r.page.decimals);
     },
     true},
    {"signed", [](const Row& r) { return yesNo(r.page.isSigned); },
     [](const QString& c, Row& r, const Context&) { return readFlag(c, r.page.isSigned); }, true},
    {"leading_zeros", [](const Row& r) { return yesNo(r.page.leadingZero); },
     [](const QString& c, Row& r, const Context&) { return readFlag(c, r.page.leadingZero); },
     true},
    {"settable", [](const Row& r) { return yesNo(r.page.settable); },
     [](const QString& c, Row& r, const Context&) { return readFlag(c, r.page.settable); }, true},
    {"password", [](const Row& r) { return yesNo(r.page.encrypted); },
     [](const QString& c, Row& r, const Context&) { return readFlag(c, r.page.encrypted); }, true},
    {"limited", [](const Row& r) { return yesNo(r.page.limited); },
     [](const QString& c, Row& r, const Context&) { return readFlag(c, r.page.limited); }, true},
    {"minimum", [](const Row& r) { return number(r.page.minValue); },
     [](const QString& c, Row& r, const Context&) {
         return readInto(c, PageRules::kMinimum, r.page.minValue);
     },
     true},
    {"maximum", [](const Row& r) { return number(r.page.maxValue); },
     [](const QString& c, Row& r, const Context&) {
         return readInto(c, PageRules::kMaximum, r.page.maxValue);
     },
     true},
    {kLampColumns[0], [](const Row& r) { return numberOrNone(r.tLamp); },
     [](const QString& c, Row& r, const Context&) { return readLampOrKey(c, r.tLamp); }, true},
    {kLampColumns[1], [](const Row& r) { return numberOrNone(r.fLamp); },
     [](const QString& c, Row& r, const Context&) { return readLampOrKey(c, r.fLamp); }, true},
    {kFlickers,
     [](const Row& r) {
         // Gives "", "T", "F" or "TF", the forms readFlickers() accepts.
         return QString(r.tFlickers ? QStringLiteral("T") : QString()) +
                (r.fFlickers ? QStringLiteral("F") : QString());
     },
     readFlickers, true},
    {kLampColumns[2], [](const Row& r) { return numberOrNone(r.key); },
     [](const QString& c, Row& r, const Context&) { return readLampOrKey(c, r.key); }, true},
};

// Exact match only; header cells are normalized by headerName() first.
const Column* columnNamed(const QString& name)
{
    for (const Column& column : kColumns) {
        if (name == QLatin1String(column.name))
            return &column;
    }
    return nullptr;
}

// A header cell as a column name: spreadsheets' users write "Leading zeros".
QString headerName(const QString& cell)
{
    // " Leading Zeros " becomes "leading_zeros".
    return CsvText::plainText(cell).trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// "A" for the first column, "AA" for the 27th, as spreadsheets name them.
QString columnLetters(int column)
{
    QString letters;
    // For column 26: n = 27 gives 'A', then n = 1 gives 'A', so the result is "AA".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar('A' + (n - 1) % 26));
    return letters;
}

Row rowOfPage(const CLedProject& project, int i)
{
    Row row;
    row.page = *project.page(i);
    // Negative lamp and key numbers are written as 0, meaning none.
    row.tLamp = qMax(0, project.tLampOfPage(i));
    row.fLamp = qMax(0, project.fLampOfPage(i));
    row.key = qMax(0, project.fKeyOfPage(i));
    // A flicker flag is taken only for a lamp the page has.
    row.tFlickers = row.tLamp > 0 && project.tLampFlicker(row.tLamp) != 0;
    row.fFlickers = row.fLamp > 0 && project.fLampFlicker(row.fLamp) != 0;
    return row;
}

} // namespace

QStringList columnNames()
{
    QStringList names;
    for (const Column& column : kColumns)
        names << QString::fromLatin1(column.name);
    return names;
}

QByteArray write(const CLedProject& project)
{
    QString text = columnNames().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int i = 0; i < project.pageCount(); ++i) {
        const Row row = rowOfPage(project, i);
        // The position fills the index cell; since the index column has no writer, each line has
        // as many cells as the header.
        QStringList cells{number(i)};
        for (const Column& column : kColumns) {
            if (column.write)
                cells << CsvText::field(column.write(row));
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // UTF-8 with CRLF line ends and no byte order mark; parse() accepts all of this.
    return text.toUtf8();
}

QString Problem::text() const
{
    if (line == 0)
        return message;
    if (column < 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return QStringLiteral("line %1, column %2 (%3): %4")
        .arg(line)
        .arg(columnLetters(column), columnName, message);
}

namespace {

// Reads the records of a file into rows and gathers the problems.
class SheetReader
{
public:
    explicit SheetReader(const CPlcModel& plc) : m_context{plc} {}

    QVector<Problem> read(const QByteArray& bytes, QVector<Row>& rows)
    {
        QVector<CsvText::Record> records;
        QString error;
        if (!CsvText::parse(bytes, records, &error))
            return {{0, -1, QString(), error}};
        if (records.isEmpty())
            return {{0, -1, QString(), QStringLiteral("the file has no header row")}};
        readHeader(records.first());
        const int count = records.size() - 1;
        if (count == 0)
            add(records.first().line, -1,
                QStringLiteral("the file has no rows; a project has at least one page"));
        if (count > CLedProject::kMaxPages)
            add(records.at(CLedProject::kMaxPages + 1).line, -1,
                QStringLiteral("the file has %1 rows; a project has at most %2 pages")
                    .arg(count)
                    .arg(CLedProject::kMaxPages));
        QVector<Row> read;
        // Reading stops once problems reach kMaxProblems; the checks that follow may add more,
        // which are trimmed below.
        for (int i = 1; i < records.size() && m_problems.size() < kMaxProblems; ++i)
            read.append(readRow(records.at(i), i - 1));
        checkIndexes(records);
        checkNumbers(records, read);
        if (m_problems.size() > kMaxProblems) {
            // Trimmed to the limit, then one closing note is added, so the list holds kMaxProblems
            // + 1 entries.
            m_problems.resize(kMaxProblems);
            add(0, -1,
                QStringLiteral("and more problems; the first %1 are listed").arg(kMaxProblems));
        }
        if (m_problems.isEmpty())
            rows = ordered(read);
        return m_problems;
    }

private:
    void add(int line, int column, const QString& message)
    {
        // A column name is attached only for a header column; a cell beyond the header gets the
        // letters without a name.
        const QString name =
            column >= 0 && column < m_header.size() ? m_header.at(column) : QString();
        m_problems.append({line, column, name, message});
    }

    void readHeader(const CsvText::Record& header)
    {
        for (int i = 0; i < header.cells.size(); ++i) {
            const QString name = headerName(header.cells.at(i));
            m_header << name;
            const Column* column = columnNamed(name);
            if (!column) {
                add(header.line, i,
                    QStringLiteral("unknown column \"%1\"; the columns are %2")
                        .arg(header.cells.at(i), columnNames().join(QStringLiteral(", "))));
            } else if (m_columns.contains(column)) {
                add(header.line, i, QStringLiteral("the column is there twice"));
            }
            // This keeps one entry per header cell, in step with m_header. Unknown and repeated
            // columns get null, so the second copy of a column is never read.
            m_columns.append(column && !m_columns.contains(column) ? column : nullptr);
        }
        if (!m_columns.contains(columnNamed(QLatin1String(kRegister))))
            add(header.line, -1, QStringLiteral("the column \"register\" is missing"));
    }

    int columnOf(const char* name) const
    {
        // Gives -1 when the header lacks the column; add() then reports the problem with the line
        // only.
        return m_columns.indexOf(columnNamed(QLatin1String(name)));
    }

    Row readRow(const CsvText::Record& record, int position)
    {
        Row row;
        // Each row starts from the page that a new page at this file position would get, with the
        // PLC's register type for new pages.
        row.page = CLedProject::newPage(position);
        row.page.reg.type = PlcRegisterTypes::newPageType(m_context.plc);
        for (int i = 0; i < record.cells.size(); ++i) {
            const QString& cell = record.cells.at(i);
            if (i >= m_columns.size()) {
                if (!cell.trimmed().isEmpty())
                    add(record.line, i, QStringLiteral("a cell beyond the last column"));
                continue;
            }
            const Column* column = m_columns.at(i);
            // Skipped here: unknown or repeated columns, the index column (no reader), and empty
            // cells of columns that keep the default.
            if (!column || !column->read || (column->emptyKeepsDefault && cell.trimmed().isEmpty()))
                continue;
            if (const QString problem = column->read(cell, row, m_context); !problem.isEmpty())
                add(record.line, i, problem);
        }
        // Run after all cells, since digits, decimals, lamps and flickers may come in any column
        // order.
        checkRow(record, row);
        return row;
    }

    // The rules between the cells of a row.
    void checkRow(const CsvText::Record& record, const Row& row)
    {
        // With 3 digits, decimals may be 0 to 2; 3 decimals is a problem.
        const PageRules::Range decimals = PageRules::decimals(row.page.totalDigits);
        if (!decimals.holds(row.page.decimals))
            add(record.line, columnOf(kDecimals),
                QStringLiteral("%1 decimals of %2 digits; at most %3")
                    .arg(row.page.decimals)
                    .arg(row.page.totalDigits)
                    .arg(decimals.max));
        if ((row.tFlickers && row.tLamp == 0) || (row.fFlickers && row.fLamp == 0))
            add(record.line, columnOf(kFlickers),
                QStringLiteral("a lamp that the row does not give cannot flicker"));
    }

    // The index cells, when there are: 0 to rows - 1, each once.
    void checkIndexes(const QVector<CsvText::Record>& records)
    {
        const int column = columnOf(kIndex);
        if (column < 0)
            return;
        // records includes the header, so 3 data rows give 4 records and the range 0..2.
        const PageRules::Range range{0, records.size() - 2};
        QHash<qint64, int> lines;
        m_indexes.clear();
        for (int i = 1; i < records.size(); ++i) {
            const CsvText::Record& record = records.at(i);
            // A row shorter than the index column reads as an empty cell, which is "not a whole
            // number".
            const QString cell = column < record.cells.size() ? record.cells.at(column) : QString();
            qint64 index = 0;
            if (const QString problem = readNumber(cell, range, index); !problem.isEmpty())
                add(record.line, column,
                    problem + QStringLiteral(" (the file has %1 rows)").arg(records.size() - 1));
            else if (lines.contains(index))
                add(record.line, column,
                    QStringLiteral("index %1 is also on line %2")
                        .arg(index)
                        .arg(lines.value(index)));
            else
                lines.insert(index, record.line);
            // Appended even after a problem, to keep m_indexes in step with the rows; ordered()
            // uses it only when there are no problems.
            m_indexes.append(int(index));
        }
    }

    // Each lamp and key number on one row at most.
    void checkNumbers(const QVector<CsvText::Record>& records, const QVector<Row>& rows)
    {
        // Member pointers let one loop cover t lamp, f lamp and key. Each kind is checked on its
        // own, so a t lamp 3 and an f lamp 3 on different rows do not clash.
        constexpr int Row::*kNumbers[] = {&Row::tLamp, &Row::fLamp, &Row::key};
        for (int kind = 0; kind < 3; ++kind) {
            QHash<int, int> lines;
            for (int i = 0; i < rows.size(); ++i) {
                const int n = rows.at(i).*kNumbers[kind];
                if (n == 0)
                    continue;
                // Row i came from record i + 1, since record 0 is the header.
                const int line = records.at(i + 1).line;
                if (lines.contains(n))
                    add(line, columnOf(kLampColumns[kind]),
                        QStringLiteral("%1 is also on line %2").arg(n).arg(lines.value(n)));
                else
                    lines.insert(n, line);
            }
        }
    }

    // The rows in the order of their index cells, else as they come.
    QVector<Row> ordered(const QVector<Row>& rows) const
    {
        if (m_indexes.isEmpty())
            return rows;
        QVector<Row> sorted(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            // With no problems, each index 0..n-1 appears exactly once, so every slot is filled.
            sorted[m_indexes.at(i)] = rows.at(i);
            // A missing label takes the new page's label at the page's own place.
            if (columnOf("label") < 0)
                sorted[m_indexes.at(i)].page.paramText =
                    CLedProject::newPage(m_indexes.at(i)).paramText;
        }
        return sorted;
    }

    const Context m_context;
    QStringList m_header;
    QVector<const Column*> m_columns;
    QVector<int> m_indexes;
    QVector<Problem> m_problems;
};

} // namespace

QVector<Problem> read(const QByteArray& bytes, const CPlcModel& plc, QVector<Row>& rows)
{
    return SheetReader(plc).read(bytes, rows);
}

void apply(const QVector<Row>& rows, CLedProject& project)
{
    // Pages and their lamp and key numbers are collected in row order and handed to replacePages()
    // together.
    QVector<CLedPage> pages;
    QVector<std::array<int, 3>> numbers;
    for (const Row& row : rows) {
        pages.append(row.page);
        numbers.append({row.tLamp, row.fLamp, row.key});
    }
    project.replacePages(pages, numbers);
    // A lamp number of 0 (none) leaves every flicker flag alone.
    for (const Row& row : rows) {
        // A lamp whose flag already reads as the row says keeps its stored value.
        if (row.tLamp > 0 && (project.tLampFlicker(row.tLamp) != 0) != row.tFlickers)
            project.setTLampFlicker(row.tLamp, row.tFlickers);
        if (row.fLamp > 0 && (project.fLampFlicker(row.fLamp) != 0) != row.fFlickers)
            project.setFLampFlicker(row.fLamp, row.fFlickers);
    }
}

} // namespace PageSheet
