/*
 * Builds a Markdown product sheet from a panel model list and a PLC catalogue. It starts with one
 * table of panel models (name, id, page count), followed by one table per PLC vendor listing each
 * model's word and bit register type names. If either file fails to load, it returns an empty
 * string and sets *error. The lines are joined with '\n'.
 */
#include "tools/make-manuals/ProductSheet.h"

#include "plc/CPlcManager.h"
#include "project/CLedManager.h"

#include <QStringList>

namespace ProductSheet {

namespace {

// Passed to nameFor for every vendor and model name in the sheet.
constexpr int kEnglish = 1;

QString typeNames(const QList<const CPlcAddrType*>& types)
{
    QStringList names;
    for (const CPlcAddrType* type : types)
        names << type->name();
    // Types are joined with ", "; a model with no types gives an empty cell.
    return names.join(QStringLiteral(", "));
}

// Markdown table cells must not hold a bar.
QString cell(QString text)
{
    // A bar in a name would split the cell, so "A|B" is written as "A/B". Ids and page counts are
    // numbers and skip this.
    return text.replace(QLatin1Char('|'), QLatin1Char('/'));
}

} // namespace

QString markdown(const QString& modelList, const QString& catalogue, QString* error)
{
    CLedManager models;
    if (!models.load(modelList)) {
        *error = QStringLiteral("cannot read the model list %1").arg(modelList);
        return QString();
    }
    CPlcManager plcs;
    if (!plcs.load(catalogue)) {
        *error = QStringLiteral("cannot read the PLC catalogue %1").arg(catalogue);
        return QString();
    }
    // Each heading and table is preceded by a blank line so that Markdown keeps them apart.
    QStringList out{QStringLiteral("# Segmo panels and PLCs"), QString(),
                    QStringLiteral("## Panel models"),         QString(),
                    QStringLiteral("| Model | Id | Pages |"),  QStringLiteral("|---|---|---|")};
    for (int i = 0; i < models.count(); ++i) {
        const CLedModel* model = models.model(i);
        out << QStringLiteral("| %1 | %2 | %3 |")
                   .arg(cell(model->name))
                   .arg(model->id)
                   .arg(model->maxPage);
    }
    out << QString() << QStringLiteral("## PLCs") << QString();
    for (int v = 0; v < plcs.vendorCount(); ++v) {
        const CPlcVendor* vendor = plcs.vendorAt(v);
        out << QStringLiteral("### %1").arg(vendor->nameFor(kEnglish)) << QString()
            << QStringLiteral("| Model | Word registers | Bit registers |")
            << QStringLiteral("|---|---|---|");
        for (int m = 0; m < vendor->modelCount(); ++m) {
            const CPlcModel* model = vendor->modelAt(m);
            out << QStringLiteral("| %1 | %2 | %3 |")
                       .arg(cell(model->nameFor(kEnglish)), cell(typeNames(model->wordTypes())),
                            cell(typeNames(model->bitTypes())));
        }
        // A blank line after each vendor's table keeps it separate from the next vendor's heading.
        out << QString();
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace ProductSheet
