#pragma once

#include "simulator/PanelSimulation.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class CLedProject;
class CPlcModel;

// Every register a panel image names, one row each, for the one who writes
// the PLC program: how wide the panel reads it, whether the panel reads or
// writes it, every use, and where two uses disagree.
namespace RegisterMap {

struct Row
{
    RegisterRef reg; // as the image carries it: a bit (M) or a word (D)
    // The register as the project chose it for its uses ("VW100", "T5"),
    // without station; two where uses of different types meet in the image.
    QStringList names;
    int bits = 1; // 1 for a bit, else 16 or 32
    bool read = false;
    bool written = false;
    QStringList uses;                      // in the interface language
    QVector<PanelSimulation::Use> sources; // the uses, as the image has them
    QString conflict;                      // empty when the uses agree
};

// The rows of a running image, sorted by register; `described` is the
// project the image was compiled from (labels and limits as the user wrote
// them).
QVector<Row> rows(const PanelSimulation& panel, const CLedProject& described);

// The row's register as chosen, "VW100" or "2:VW100" (always with the
// station when `withStation`); several names joined by " / ".
QString chosenName(const Row& row, bool withStation = false);

// "read", "written" or "read and written", in the interface language.
QString access(const Row& row);

// The rows of the image `project` compiles to; none when it does not
// compile (a value the image cannot carry): what the editors show as the
// user changes registers.
QVector<Row> rowsOf(const CLedProject& project);

// "register M30: one bit with several uses: ..." for a row with a conflict.
QString conflictLine(const Row& row);

// What compile and download warn of in an image compiled from `described`,
// one line each: every conflict of the register map ("register M30: one bit
// with several uses: ..."), and once per register type that the image
// carries as M or D although it is not the PLC's own bit or word type, which
// the panel reads there ("registers of type T go to the panel as D, ...").
// `plc` is the project's PLC (null: no type is checked). Empty for an image
// that does not decode.
QStringList warnings(const QByteArray& image, const CLedProject& described, const CPlcModel* plc);

// The rows as CSV (RFC 4180: CRLF line ends, quoted where needed), UTF-8,
// with a header row: the register as chosen, its station, the register the
// image carries, bits, access, uses, conflict.
QByteArray csv(const QVector<Row>& rows);

} // namespace RegisterMap
