/*
 * Builds and checks the panel's frames and computes the firmware CRC. sumDigits provides the
 * two-digit sum that sumMatches compares and that replyFrame appends.
 */
#include "tools/panel-emulator/WireFrames.h"

namespace WireFrames {

namespace {

constexpr int kMaxSummed = 249;

// The two sum digits for the frame's bytes before them.
QByteArray sumDigits(const QByteArray& framed)
{
    // mid(1) drops STX; right then keeps at most the last 249 bytes, so a longer frame sums only
    // its tail.
    const QByteArray summed = framed.mid(1).right(kMaxSummed);
    unsigned total = 0;
    for (char byte : summed)
        total += quint8(byte);
    return hex(total % 256, 2);
}

} // namespace

QByteArray hex(quint32 value, int digits)
{
    // right(digits) drops the higher digits: hex(0x1FF, 2) gives "FF".
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

bool sumMatches(const QByteArray& frame)
{
    if (frame.size() < 5 || frame.at(0) != kStx || frame.at(frame.size() - 3) != kEtx)
        return false;
    return sumDigits(frame.left(frame.size() - 2)) == frame.right(2);
}

QByteArray replyFrame(const QByteArray& payload)
{
    const QByteArray framed = kStx + payload.toHex().toUpper() + kEtx;
    return framed + sumDigits(framed);
}

quint16 crc16(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

} // namespace WireFrames
