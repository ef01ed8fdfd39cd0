#pragma once

#include <QByteArray>

// The panel link as the panel speaks it, written for the emulator on its
// own: the end-to-end tests then check the bytes on the wire, not Segmo's
// frame code agreeing with itself.
namespace WireFrames {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEnq = 0x05;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

// value as `digits` upper-case hex digits ("0A3F").
QByteArray hex(quint32 value, int digits);

// Whether a frame (STX ... ETX and two sum digits) carries the right sum:
// the bytes after STX up to and including ETX added modulo 256 (the panel
// adds only the last 249 of them).
bool sumMatches(const QByteArray& frame);

// A reply frame: STX, the payload as hex digits, ETX and the sum digits.
QByteArray replyFrame(const QByteArray& payload);

// CRC-16/MODBUS of the received firmware, which the host's verify names.
quint16 crc16(const QByteArray& bytes);

} // namespace WireFrames
