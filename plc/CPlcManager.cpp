#include "plc/CPlcManager.h"

#include "plc/CatalogFileCheck.h"
#include "project/DataFiles.h"
#include "project/InputFile.h"

#include <QXmlStreamReader>

CPlcManager& CPlcManager::instance()
{
    return DataFiles::program().catalogue;
}

void CPlcManager::release()
{
    instance().m_vendors.clear();
}

bool CPlcManager::load(const QString& path)
{
    m_vendors.clear();
    QByteArray xml;
    if (InputFile::read(path, CatalogFileCheck::kMaxFileSize, xml) != InputFile::Read)
        return false;
    // Read as a stream, element by element: the catalogue is never held as a
    // document tree. The check has read the whole file once already, so the
    // reader meets no error that it did not.
    QXmlStreamReader reader(xml);
    if (!CatalogFileCheck::isSafe(xml) || !reader.readNextStartElement())
        return false;
    // Comments and text between the elements are not vendors.
    while (reader.readNextStartElement())
        m_vendors.push_back(CPlcVendor::read(reader));
    if (reader.hasError())
        m_vendors.clear();
    return !m_vendors.empty();
}

const CPlcVendor* CPlcManager::vendorAt(int index) const
{
    return index >= 0 && index < vendorCount() ? m_vendors.at(std::size_t(index)).get() : nullptr;
}

const CPlcVendor* CPlcManager::findVendor(quint32 vendorId) const
{
    for (const auto& vendor : m_vendors) {
        if (vendor->id() == vendorId)
            return vendor.get();
    }
    return nullptr;
}

QString CPlcManager::plcName(quint32 vendorId, quint32 modelId, int languageIndex) const
{
    const CPlcVendor* vendor = findVendor(vendorId);
    const CPlcModel* model = findModel(vendorId, modelId);
    if (!vendor || !model)
        return QString();
    return vendor->nameFor(languageIndex) + QLatin1Char(' ') + model->nameFor(languageIndex);
}

const CPlcModel* CPlcManager::findModel(quint32 vendorId, quint32 modelId) const
{
    const CPlcVendor* vendor = findVendor(vendorId);
    if (!vendor)
        return nullptr;
    for (int i = 0; i < vendor->modelCount(); ++i) {
        if (vendor->modelAt(i)->id() == modelId)
            return vendor->modelAt(i);
    }
    return nullptr;
}
