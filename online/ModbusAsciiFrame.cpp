/*
 * Builds and checks Modbus ASCII frames. encode puts the station before the PDU, appends the LRC
 * of both and writes everything as upper-case hex between ':' and CR LF. decode undoes this: it
 * checks the frame marks, the length, the hex digits and the LRC before it hands back the station
 * and the PDU.
 */
#include "online/ModbusAsciiFrame.h"

namespace ModbusAsciiFrame {

quint8 lrc(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    // The bytes 01 03 sum to 4, so the LRC is 0xFC, and all the bytes with their LRC then sum to
    // zero modulo 256.
    return quint8(-sum);
}

QByteArray encode(quint8 unit, const QByteArray& pdu)
{
    QByteArray body;
    body.append(char(unit));
    body.append(pdu);
    body.append(char(lrc(body)));
    return ':' + body.toHex().toUpper() + "\r\n";
}

bool decode(const QByteArray& line, quint8& unit, QByteArray& pdu, QString* why)
{
    auto fail = [why](const char* text) {
        if (why)
            *why = QString::fromLatin1(text);
        return false;
    };
    if (!line.startsWith(':') || !line.endsWith("\r\n"))
        return fail("a frame must start with ':' and end with CR LF");
    const QByteArray hex = line.mid(1, line.size() - 3);
    // Six hex digits are the fewest: one byte each for the station, the function and the LRC.
    if (hex.size() < 6 || hex.size() % 2 != 0)
        return fail("a frame too short or of an odd length");
    for (char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return fail("a frame with a character that is no hex digit");
    }
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (lrc(bytes.left(bytes.size() - 1)) != quint8(bytes.back()))
        return fail("a frame whose LRC does not match");
    unit = quint8(bytes.front());
    // The station and the trailing LRC byte are cut off, which leaves only the PDU.
    pdu = bytes.mid(1, bytes.size() - 2);
    return true;
}

} // namespace ModbusAsciiFrame
