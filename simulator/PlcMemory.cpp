/*
 * RegisterRef converts between panel register text such as "2:D102" and a station, bit flag and
 * address, and it orders references so they can key a map. PlcMemory keeps one 16-bit cell per
 * reference in that map, and a cell that was never written reads 0. A two-word value is split so
 * that the low half sits at `address` and the high half at `address + 1`.
 */
#include "simulator/PlcMemory.h"

#include <QRegularExpression>

QString RegisterRef::name(bool withStation) const
{
    const QString plain =
        (bit ? QStringLiteral("M") : QStringLiteral("D")) + QString::number(address);
    // Station 0 is left out unless asked for. Station 2, word, address 102 gives "2:D102", and
    // station 0 gives "D102".
    return withStation || station != 0 ? QStringLiteral("%1:%2").arg(station).arg(plain) : plain;
}

std::optional<RegisterRef> RegisterRef::parse(const QString& text)
{
    // The pattern is compiled once and must match the whole trimmed text. Each number has at most
    // 9 digits, so it always fits a quint32.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:(\\d{1,9}):)?([MD])(\\d{1,9})")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    RegisterRef reg;
    // With no station prefix the first group is empty, and toUInt() of an empty string gives 0.
    reg.station = match.captured(1).toUInt();
    reg.bit = match.captured(2).compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
    reg.address = match.captured(3).toUInt();
    return reg;
}

RegisterRef RegisterRef::of(const CLedRegister& reg)
{
    RegisterRef ref;
    // Only the low byte is kept, so a station of 0x102 becomes 2.
    ref.station = reg.station & 0xFF;
    ref.bit = reg.type == QLatin1String("M");
    ref.address = reg.address;
    return ref;
}

quint32 PlcMemory::read(const RegisterRef& reg, int words) const
{
    // A bit, or a single word, is one cell.
    if (reg.bit || words < 2)
        return m_cells.value(reg, 0);
    RegisterRef high = reg;
    ++high.address;
    // With D100 = 0x1234 and D101 = 0x0001, the result is 0x00011234.
    return quint32(m_cells.value(high, 0)) << 16 | m_cells.value(reg, 0);
}

void PlcMemory::write(const RegisterRef& reg, qint64 value, int words)
{
    if (reg.bit) {
        m_cells.insert(reg, quint16(value & 1));
        return;
    }
    // Two's complement truncation: writing -1 with two words stores 0xFFFF in both cells.
    m_cells.insert(reg, quint16(quint64(value) & 0xFFFF));
    if (words >= 2) {
        RegisterRef high = reg;
        ++high.address;
        m_cells.insert(high, quint16((quint64(value) >> 16) & 0xFFFF));
    }
}
