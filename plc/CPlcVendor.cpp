/*
 * Builds one vendor from its catalogue element: names from its attributes, then each child element
 * read as a model in document order. modelAt returns null for any position outside 0 to
 * modelCount()-1.
 */
#include "plc/CPlcVendor.h"

#include "plc/PlcAttributes.h"

#include <QXmlStreamReader>

using namespace PlcAttributes;

std::unique_ptr<CPlcVendor> CPlcVendor::read(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes e = reader.attributes();
    auto vendor = std::make_unique<CPlcVendor>();
    const QString id = text(e, "Id");
    // An absent Id leaves the id at 0.
    if (!id.isEmpty())
        vendor->m_id = toDecimal(id);
    vendor->m_names = split(text(e, "Name"));
    while (reader.readNextStartElement())
        vendor->m_models.push_back(CPlcModel::read(reader));
    return vendor;
}

QString CPlcVendor::nameFor(int languageIndex) const
{
    return pieceFor(m_names, languageIndex);
}

const CPlcModel* CPlcVendor::modelAt(int index) const
{
    return index >= 0 && index < modelCount() ? m_models.at(std::size_t(index)).get() : nullptr;
}
