/*
 * Writes and reads CSV text for spreadsheets. field() quotes a cell for comma-separated output.
 * textCell() and plainText() add and strip a leading apostrophe so that a spreadsheet keeps text
 * as text. parse() decodes the bytes as UTF-8, picks the separator from the first record and hands
 * the text to Reader. Reader walks the text with one shared position and line counter, record by
 * record and cell by cell, sending quoted cells to readQuoted() and all others to readPlain().
 */
#include "project/CsvText.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace CsvText {

QString field(const QString& text)
{
    // Only a comma, a quote, LF or CR forces quoting; a semicolon does not, since written cells
    // are always joined with commas.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Each quote is doubled inside the quotes: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Formula marks, and the apostrophe that textCell() itself adds.
bool startsLikeFormula(const QString& text)
{
    // The apostrophe is among the marks so that "'x" is written as "''x", and plainText() still
    // gives "'x" back.
    static const QString marks = QStringLiteral("=+-@\t\r'");
    return !text.isEmpty() && marks.contains(text.front());
}

// What a spreadsheet reads as a number, a time or a date: a digit (after a
// sign or point) followed by digits and separators, an exponent, a percent.
bool looksLikeNumber(const QString& text)
{
    // "01", "1/2", "-.5", "12:30", "50%" and "1e5" all match; "D100" does not, and neither does an
    // empty string, since a digit is required.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(
        QStringLiteral("\\s*[-+]?\\.?[0-9][0-9.,:/ -]*([eE][-+]?[0-9]+)?%?\\s*")));
    return rule.match(text).hasMatch();
}

} // namespace

QString textCell(const QString& text)
{
    if (startsLikeFormula(text) || looksLikeNumber(text))
        return QLatin1Char('\'') + text;
    return text;
}

QString plainText(const QString& cell)
{
    // Strips exactly one apostrophe from any cell that starts with one, whether or not textCell()
    // added it.
    return cell.startsWith(QLatin1Char('\'')) ? cell.mid(1) : cell;
}

namespace {

// The separator that the first record holds more often outside quotes.
QChar separatorOf(const QString& text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice and leaves the state as it was; counting stops at the
        // first line end outside quotes.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    // A tie, including none of either, picks the comma: "a;b,c;d" gives ';', while "a;b,c" gives
    // ','.
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

bool decodeUtf8(const QByteArray& bytes, QString& text, QString* error)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // The byte order mark is removed only when the whole input decodes cleanly.
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return true;
    }
    // The line of the first byte that is not UTF-8.
    const int bad = text.indexOf(QChar(QChar::ReplacementCharacter));
    // When no replacement character appears, as for bytes cut off mid-sequence at the end, the
    // last line is reported.
    const int line = text.left(bad < 0 ? text.size() : bad).count(QLatin1Char('\n')) + 1;
    *error = QStringLiteral("line %1 is not UTF-8 text").arg(line);
    return false;
}

// Reads records one character at a time; a quoted cell may hold line ends.
class Reader
{
public:
    Reader(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    bool read(QVector<Record>& records, QString* error)
    {
        while (m_pos < m_text.size()) {
            Record record;
            // The line is taken before reading, so a record whose quoted cell spans lines keeps
            // its starting line.
            record.line = m_line;
            if (!readRecord(record.cells, error))
                return false;
            // A blank line reads as one empty cell and is dropped, as is a line holding only "".
            if (record.cells.size() > 1 || !record.cells.first().isEmpty())
                records.append(record);
        }
        return true;
    }

private:
    bool atLineEnd() const
    {
        return m_text.at(m_pos) == QLatin1Char('\n') || m_text.at(m_pos) == QLatin1Char('\r');
    }

    // Steps over CRLF, LF or CR.
    void skipLineEnd()
    {
        // CRLF is stepped over as one line end, so it adds one to m_line, not two.
        if (m_text.at(m_pos) == QLatin1Char('\r') && m_pos + 1 < m_text.size() &&
            m_text.at(m_pos + 1) == QLatin1Char('\n'))
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    bool readRecord(QStringList& cells, QString* error)
    {
        for (;;) {
            QString cell;
            // A quote opens a quoted cell only as the cell's first character; a cell like x"y is
            // read plain with its quotes kept.
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                if (!readQuoted(cell, error))
                    return false;
            } else {
                readPlain(cell);
            }
            cells.append(cell);
            // After a trailing separator the loop reads one more, empty cell, so "a," gives the
            // cells "a" and "".
            if (m_pos >= m_text.size())
                return true;
            if (atLineEnd()) {
                skipLineEnd();
                return true;
            }
            // Only a separator can be here: readPlain() stops at a separator, a line end or the
            // end, and readQuoted() succeeds only before one of these.
            ++m_pos; // the separator
        }
    }

    void readPlain(QString& cell)
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) != m_separator && !atLineEnd())
            ++m_pos;
        cell = m_text.mid(start, m_pos - start);
    }

    bool readQuoted(QString& cell, QString* error)
    {
        const int startLine = m_line;
        ++m_pos;
        for (;;) {
            const int quote = m_text.indexOf(QLatin1Char('"'), m_pos);
            if (quote < 0) {
                *error = QStringLiteral("line %1: a quoted cell does not end").arg(startLine);
                return false;
            }
            const QString part = m_text.mid(m_pos, quote - m_pos);
            // Line ends inside the cell advance m_line: the part "a\r\nb\nc" counts 2 LF + 1 CR -
            // 1 CRLF = 2 lines.
            m_line += part.count(QLatin1Char('\n')) + part.count(QLatin1Char('\r')) -
                      part.count(QStringLiteral("\r\n"));
            cell += part;
            m_pos = quote + 1;
            // A doubled quote stands for one quote and the cell goes on.
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                cell += QLatin1Char('"');
                ++m_pos;
                continue;
            }
            // After the closing quote, only a separator, a line end or the end of text may follow:
            // "a"b is an error.
            if (m_pos < m_text.size() && m_text.at(m_pos) != m_separator && !atLineEnd()) {
                *error = QStringLiteral("line %1: a quoted cell is followed by text before the "
                                        "next separator")
                             .arg(m_line);
                return false;
            }
            return true;
        }
    }

    // A reference only: the text must outlive the Reader, as parse()'s local string does.
    const QString& m_text;
    const QChar m_separator;
    int m_pos = 0;
    int m_line = 1;
};

} // namespace

bool parse(const QByteArray& bytes, QVector<Record>& records, QString* error)
{
    QString text;
    if (!decodeUtf8(bytes, text, error))
        return false;
    // Records are cleared only after decoding succeeds, so a file that is not UTF-8 leaves the
    // caller's vector untouched.
    records.clear();
    return Reader(text, separatorOf(text)).read(records, error);
}

} // namespace CsvText
