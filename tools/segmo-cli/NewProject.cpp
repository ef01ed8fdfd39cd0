/*
 * Builds a fresh project as File New does. checkModelAndPlc validates the panel model name and the
 * PLC vendor and model ids against the data files. make then constructs the project from the model
 * index, the PLC's link defaults and the requested page count, and applies the PLC's register
 * types.
 */
#include "tools/segmo-cli/NewProject.h"

#include "plc/PlcRegisterTypes.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"

#include <QStringList>

namespace NewProject {

namespace {

QString modelNames(const CLedManager& panels)
{
    QStringList names;
    for (int i = 0; i < panels.count(); ++i)
        names.append(panels.model(i)->name);
    return names.join(QStringLiteral(", "));
}

// "vendor 0 Mitsubishi: 0 FX1S/FX1N/FX2N, 1 FX3U/FX3G/FX3S" a line each.
QString plcChoices(const CPlcManager& catalog)
{
    QStringList lines;
    for (int v = 0; v < catalog.vendorCount(); ++v) {
        const CPlcVendor* vendor = catalog.vendorAt(v);
        QStringList models;
        for (int m = 0; m < vendor->modelCount(); ++m)
            models.append(QStringLiteral("%1 %2")
                              .arg(vendor->modelAt(m)->id())
                              .arg(vendor->modelAt(m)->nameFor(1)));
        lines.append(QStringLiteral("  --vendor %1 (%2): --plc %3")
                         .arg(vendor->id())
                         .arg(vendor->nameFor(1), models.join(QStringLiteral(", "))));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool checkModelAndPlc(const DataFiles& data, const QString& model, quint32 vendor, quint32 plc,
                      QString* error)
{
    // The checks run model, then vendor, then model of that vendor. The first failure writes error
    // and returns, so error must be non-null whenever a check can fail; on success it is left
    // untouched.
    if (data.models.indexOf(model) < 0) {
        *error = QStringLiteral("unknown panel model \"%1\"; Model.ini lists: %2")
                     .arg(model, modelNames(data.models));
        return false;
    }
    if (!data.catalogue.findVendor(vendor)) {
        *error = QStringLiteral("the catalogue has no PLC vendor %1; it holds:\n%2")
                     .arg(vendor)
                     .arg(plcChoices(data.catalogue));
        return false;
    }
    // findModel is reached only after findVendor found the vendor, so a failure here means this
    // PLC id is missing under that vendor.
    if (!data.catalogue.findModel(vendor, plc)) {
        *error = QStringLiteral("the catalogue has no PLC model %1 of vendor %2; it holds:\n%3")
                     .arg(plc)
                     .arg(vendor)
                     .arg(plcChoices(data.catalogue));
        return false;
    }
    return true;
}

bool make(const DataFiles& data, const Request& request, CLedProject& project, QString* error)
{
    if (!checkModelAndPlc(data, request.model, request.vendor, request.plc, error))
        return false;
    // indexOf was just found non-negative, so the quint32 cast is exact.
    const int modelIndex = data.models.indexOf(request.model);
    project = CLedProject(request.model, quint32(modelIndex), request.vendor, request.plc);
    // Non-null because checkModelAndPlc confirmed this model exists.
    const CPlcModel& plc = *data.catalogue.findModel(request.vendor, request.plc);
    project.link = plc.linkDefaults();
    for (quint32 i = 0; i < request.pages; ++i)
        project.addPage();
    PlcRegisterTypes::applyToNewProject(project, plc);
    // runNewCommand holds pages to at least 1, so page 0 exists when called from there.
    project.setCurrentPage(0);
    return true;
}

} // namespace NewProject
