/*
 * Builds one PLC model from its catalogue element. Names, station range, default bit and word
 * registers, link defaults, baud list and pictures all come from the element's attributes, and
 * each child element is then read as a register type. addType keeps a type only when it is bit,
 * word or bit-and-word. It stores that type once in m_types and lists the same pointer in the bit
 * list, the word list or both, so those pointers live as long as the model.
 */
#include "plc/CPlcModel.h"

#include "plc/LinkParameterTables.h"
#include "plc/PlcAttributes.h"

#include <QXmlStreamReader>

using namespace PlcAttributes;

namespace {

// The link defaults of a model; a value no table slot equals falls back to
// 9600 baud or to the table's first entry.
CLedLinkSettings readLinkDefaults(const QXmlStreamAttributes& e)
{
    using namespace LinkParameterTables;
    CLedLinkSettings link;
    link.station = toDecimal(text(e, "DefStation"));
    link.baudIndex = indexOf(BaudRates, text(e, "DefaultBaud"), 3);
    link.dataBitsIndex = indexOf(DataBits, text(e, "DataBits"), 0);
    link.stopBitsIndex = indexOf(StopBits, text(e, "StopBits"), 0);
    link.parityIndex = indexOf(Parity, text(e, "Parity"), 0);
    link.comTypeIndex = indexOf(LineTypes, text(e, "ComType"), 0);
    return link;
}

} // namespace

std::unique_ptr<CPlcModel> CPlcModel::read(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes e = reader.attributes();
    auto model = std::make_unique<CPlcModel>();
    const QString id = text(e, "Id");
    // An absent Id leaves the id at 0 instead of passing empty text to toDecimal.
    if (!id.isEmpty())
        model->m_id = toDecimal(id);
    model->m_names = split(text(e, "Name"));
    model->m_hasStation = toBool(text(e, "HasStation"));
    model->m_stationValueType = toValueType(text(e, "ExpStation"));
    // The station limits are parsed in the value type read just above, so ExpStation must be
    // converted first.
    model->m_minStation = toNumber(text(e, "MinStation"), model->m_stationValueType);
    model->m_maxStation = toNumber(text(e, "MaxStation"), model->m_stationValueType);
    model->m_defBit = text(e, "DefBit");
    model->m_defWord = text(e, "DefWord");
    model->m_linkDefaults = readLinkDefaults(e);
    model->m_supportedBauds = split(text(e, "SupportedBaud"));
    model->m_pictures = split(text(e, "Png"));
    while (reader.readNextStartElement())
        model->addType(CPlcAddrType::read(reader));
    return model;
}

QString CPlcModel::nameFor(int languageIndex) const
{
    return pieceFor(m_names, languageIndex);
}

void CPlcModel::addType(const CPlcAddrType& type)
{
    const AddrType kind = type.addrType();
    // Any other kind, such as AT_NONE from a missing or unknown AddrType, is dropped and appears
    // in neither list.
    if (kind != AT_BIT && kind != AT_WORD && kind != AT_BITWORD)
        return;
    m_types.push_back(std::make_unique<CPlcAddrType>(type));
    const CPlcAddrType* record = m_types.back().get();
    if (kind == AT_BIT || kind == AT_BITWORD)
        m_bitTypes.append(record);
    if (kind == AT_WORD || kind == AT_BITWORD)
        m_wordTypes.append(record);
}
