#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// CSV as spreadsheets write and read it (RFC 4180): cells separated by a
// comma or, as spreadsheets in many locales write them, a semicolon; quoted
// where a cell holds a separator, a quote or a line end; UTF-8.
namespace CsvText {

// A cell as written with the comma: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line end.
QString field(const QString& text);

// A text cell that a spreadsheet must keep as it stands: one that it would
// take for a formula (starting with = + - @, a tab or a CR) or for a number
// or date ("01", "1/2") gets a leading apostrophe, as does one that starts
// with an apostrophe itself, so that plainText() gives back exactly `text`.
QString textCell(const QString& text);
// The text of a cell that textCell() wrote: without one leading apostrophe.
QString plainText(const QString& cell);

// One record of a file and the line it starts on (1 for the first).
struct Record
{
    int line = 0;
    QStringList cells;
};

// The records of a CSV file, with or without a UTF-8 byte order mark, with
// CRLF, LF or CR line ends; the separator is the comma or the semicolon,
// whichever the first record holds (outside quotes) more often. Records that
// hold nothing are left out. False, with the line at fault in `error`, for
// a file that is not UTF-8 or whose quotes do not close.
bool parse(const QByteArray& bytes, QVector<Record>& records, QString* error);

} // namespace CsvText
