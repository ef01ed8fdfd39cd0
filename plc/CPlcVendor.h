#pragma once

#include "plc/CPlcModel.h"

class QXmlStreamReader;

// One PLC vendor and its models, in catalogue order.
class CPlcVendor
{
public:
    // The vendor element the reader has just entered, with its models; leaves
    // the reader at its end.
    static std::unique_ptr<CPlcVendor> read(QXmlStreamReader& reader);

    quint32 id() const { return m_id; }
    const QStringList& names() const { return m_names; }
    QString nameFor(int languageIndex) const;
    int modelCount() const { return int(m_models.size()); }
    const CPlcModel* modelAt(int index) const;

private:
    quint32 m_id = 0;
    QStringList m_names;
    std::vector<std::unique_ptr<CPlcModel>> m_models;
};
