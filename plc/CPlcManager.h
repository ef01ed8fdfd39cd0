#pragma once

#include "plc/CPlcVendor.h"

// The PLC catalogue read from the catalogue file ZtFactory.dll (an XML
// document despite its name), filled once.
class CPlcManager
{
public:
    static constexpr const char* kDefaultFile = "ZtFactory.dll";

    // The program's catalogue (DataFiles::program()); release() empties it.
    static CPlcManager& instance();
    static void release();

    // Reads the catalogue; false when the file cannot be read, is not XML, or
    // its document element has no children. The catalogue is empty then.
    bool load(const QString& path = QString::fromLatin1(kDefaultFile));

    int vendorCount() const { return int(m_vendors.size()); }
    const CPlcVendor* vendorAt(int index) const;
    const CPlcVendor* findVendor(quint32 vendorId) const;
    const CPlcModel* findModel(quint32 vendorId, quint32 modelId) const;
    // "vendor model" in the language of `languageIndex` (0 Chinese, 1
    // English); empty when the catalogue does not list the PLC.
    QString plcName(quint32 vendorId, quint32 modelId, int languageIndex) const;

private:
    std::vector<std::unique_ptr<CPlcVendor>> m_vendors;
};
