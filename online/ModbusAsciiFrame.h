#pragma once

#include <QByteArray>
#include <QString>

// Modbus ASCII framing: ':' then the station, the PDU and the LRC as
// upper-case hex digit pairs, then CR LF.
namespace ModbusAsciiFrame {

// The LRC: the two's complement of the bytes' sum, modulo 256.
quint8 lrc(const QByteArray& bytes);

QByteArray encode(quint8 unit, const QByteArray& pdu);

// A received line (from ':' through LF): its station and PDU; false, with
// the reason in `why`, for a broken frame or a wrong LRC.
bool decode(const QByteArray& line, quint8& unit, QByteArray& pdu, QString* why);

} // namespace ModbusAsciiFrame
