/*
 * Builds one register type from the attributes of its catalogue element and gives its note in a
 * chosen language. read copies the attributes first and then skips the element's content. It
 * converts each attribute through the PlcAttributes helpers, and it reads both value types before
 * the limits and steps, because toNumber parses those in the value type just read.
 */
#include "plc/CPlcAddrType.h"

#include "plc/PlcAttributes.h"

#include <QXmlStreamReader>

using namespace PlcAttributes;

CPlcAddrType CPlcAddrType::read(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes e = reader.attributes();
    // A register type has no parts of its own: whatever it holds is skipped.
    reader.skipCurrentElement();
    CPlcAddrType t;
    t.m_name = text(e, "Name");
    t.m_notes = split(text(e, "Note"));
    t.m_addrType = toAddrType(text(e, "AddrType"));
    t.m_memType = toMemType(text(e, "MemType"));
    t.m_explain = toAddrExplain(text(e, "Explain"));
    // AsmType is hexadecimal text, and only its low 16 bits are kept, so "1A2B3" gives 0xA2B3;
    // text that is not a number gives 0.
    t.m_asmType = quint16(text(e, "AsmType").toULongLong(nullptr, 16) & 0xFFFF);
    t.m_hasSub = toBool(text(e, "HasSub"));
    t.m_vtMain = toValueType(text(e, "VtMain"));
    t.m_vtSub = toValueType(text(e, "VtSub"));
    t.m_minMain = toNumber(text(e, "MinMain"), t.m_vtMain);
    t.m_maxMain = toNumber(text(e, "MaxMain"), t.m_vtMain);
    t.m_minSub = toNumber(text(e, "MinSub"), t.m_vtSub);
    t.m_maxSub = toNumber(text(e, "MaxSub"), t.m_vtSub);
    // Only the low 8 bits of a step are kept.
    t.m_incMain = quint8(toNumber(text(e, "IncMain"), t.m_vtMain) & 0xFF);
    t.m_incSub = quint8(toNumber(text(e, "IncSub"), t.m_vtSub) & 0xFF);
    return t;
}

QString CPlcAddrType::noteFor(int languageIndex) const
{
    return pieceFor(m_notes, languageIndex);
}
