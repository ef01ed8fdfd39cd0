// segmo-cli pages --import and File > Import pages...: a spreadsheet's CSV
// file read for a project of a PLC with several-letter register types, and
// the rows it gives applied and compiled.
#include "FuzzInput.h"
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "project/PageSheet.h"

namespace {
DataFiles g_data;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_data.load(QStringLiteral(SEGMO_PROGRAM_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CPlcModel* plc = g_data.catalogue.findModel(1, 0);
    if (!plc)
        return 0;
    QVector<PageSheet::Row> rows;
    if (!PageSheet::read(fuzzBytes(data, size), *plc, rows).isEmpty())
        return 0;
    CLedProject project(QStringLiteral("DX-PANEL-9A"), 0, 1, 0);
    PageSheet::apply(rows, project);
    project.buildImage();
    return 0;
}
