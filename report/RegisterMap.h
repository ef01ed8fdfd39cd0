#pragma once

#include "simulator/PanelSimulation.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class CLedProject;

// Every register a panel image names, one row each, for the one who writes
// the PLC program: how wide the panel reads it, whether the panel reads or
// writes it, every use, and where two uses disagree.
namespace RegisterMap {

struct Row
{
    RegisterRef reg;
    int bits = 1; // 1 for a bit, else 16 or 32
    bool read = false;
    bool written = false;
    QStringList uses; // in the interface language
    QString conflict; // empty when the uses agree
};

// The rows of a running image, sorted by register; `described` is the
// project the image was compiled from (labels and limits as the user wrote
// them).
QVector<Row> rows(const PanelSimulation& panel, const CLedProject& described);

// One use as the report names it, e.g. page 1 "P1" 5 digits, 1 decimal,
// signed, settable 0-500 (password).
QString describe(const PanelSimulation::Use& use, const CLedProject& described);

// "read", "written" or "read and written", in the interface language.
QString access(const Row& row);

// The register map's conflicts of an image compiled from `described`, one
// line each ("M30: one bit with several uses: ..."): what compile and
// download warn of. Empty for an image that does not decode.
QStringList conflicts(const QByteArray& image, const CLedProject& described);

// The rows as CSV (RFC 4180: CRLF line ends, quoted where needed), UTF-8,
// with a header row.
QByteArray csv(const QVector<Row>& rows);

} // namespace RegisterMap
