#pragma once

#include "online/ModbusAddressMap.h"
#include "platform/SerialLink.h"

#include <QString>
#include <optional>

struct CLedLinkSettings;

// Where the online simulation finds the PLC and how it talks to it.
struct PlcTarget
{
    enum class Framing
    {
        Rtu,
        Ascii,
        Tcp,
    };

    QString text;   // as the user gave it: "COM3", "/dev/ttyUSB0", "tcp://plc:502"
    QString device; // the serial device; empty for TCP
    QString host;   // TCP only
    quint16 port = 502;
    Framing framing = Framing::Rtu;
    SerialLink::Line line; // serial only
    int station = 1;       // the link's station: registers of station 0 use it

    bool isTcp() const { return framing == Framing::Tcp; }
    // "9600,8,E,1" for a serial line, the host and port for TCP.
    QString linkText() const;

    // "COM<n>", a device path or "tcp://HOST[:PORT]" (an IPv6 host in
    // brackets); nothing, with the reason in `why`, for anything else. The
    // framing stays as it is for a serial port, Tcp for an address.
    bool setTarget(const QString& target, QString* why);
    // "BAUD,DATABITS,PARITY,STOPBITS" with parity N, E or O: "9600,8,E,1".
    static std::optional<SerialLink::Line> parseLine(const QString& text, QString* why);
    // The line a project's link settings describe; nothing, with the reason,
    // for settings a serial port cannot take (5 data bits, mark parity, ...).
    static std::optional<SerialLink::Line> lineOf(const CLedLinkSettings& link, QString* why);
};
