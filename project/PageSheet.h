#pragma once

#include "project/CLedPage.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class CLedProject;
class CPlcModel;

// The project's pages as a spreadsheet's CSV file, a row a page, and back:
// the file that a panel is planned in beside the PLC program's symbols.
namespace PageSheet {

// The columns, in the order the export writes them; an import takes them in
// any order, and all but "register" may be left out.
QStringList columnNames();

// The pages with a header row: UTF-8, CRLF, RFC 4180; text cells that a
// spreadsheet would read as a formula or a number are kept text.
QByteArray write(const CLedProject& project);

// A page with what the project keeps apart from it: its lamp and key
// numbers (0 for none) and whether its lamps flicker.
struct Row
{
    CLedPage page;
    int tLamp = 0;
    int fLamp = 0;
    int key = 0;
    bool tFlickers = false;
    bool fFlickers = false;
};

// A cell at fault (or the file, line 0, or a whole line, column -1).
struct Problem
{
    int line = 0;
    int column = -1;
    QString columnName;
    QString message;

    // "line 4, column F (digits): 7 is not from 1 to 6"
    QString text() const;
};

// Reads a file for a project of the PLC `plc`, whose word types are the
// register types a page may use. With no problems, `rows` holds the pages
// in their order (1 to 100 pages); else every faulty cell is named (at
// most kMaxProblems).
QVector<Problem> read(const QByteArray& bytes, const CPlcModel& plc, QVector<Row>& rows);
constexpr int kMaxProblems = 1000;

// Replaces the project's pages, lamps and keys with `rows`; a lamp's
// flicker changes only where a row says otherwise.
void apply(const QVector<Row>& rows, CLedProject& project);

} // namespace PageSheet
