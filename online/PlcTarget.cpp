/*
 * Turns the --plc and --plc-link text, or a project's link settings, into a PlcTarget the Modbus
 * client can open. setTarget decides TCP or serial from the target text and leaves the line alone.
 * parseLine and lineOf each yield a serial line that lineIsValid has checked against the rates
 * termios can set and Modbus's data and stop bits. Every refusal comes back as false or nothing,
 * with the reason in why.
 */
#include "online/PlcTarget.h"

#include "platform/BaudRate.h"
#include "platform/ComPortNames.h"
#include "plc/LinkParameterTables.h"
#include "project/CLedLinkSettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// Both line sources end here, so typed text and project tables meet the same rules.
bool lineIsValid(const SerialLink::Line& line, QString* why)
{
    speed_t speed = 0;
    // Only rates in the termios table pass: 9600 does, 9601 does not.
    if (!BaudRate::speedOf(line.baud, speed))
        return fail(why, QStringLiteral("%1 baud cannot be set on a serial port").arg(line.baud));
    if (line.dataBits != 7 && line.dataBits != 8)
        return fail(why,
                    QStringLiteral("Modbus needs 7 or 8 data bits, not %1").arg(line.dataBits));
    if (line.stopBits != 1 && line.stopBits != 2)
        return fail(why, QStringLiteral("stop bits must be 1 or 2"));
    return true;
}

} // namespace

QString PlcTarget::linkText() const
{
    if (isTcp())
        return QStringLiteral("Modbus TCP %1:%2").arg(host).arg(port);
    return QStringLiteral("%1 %2,%3,%4,%5")
        .arg(framing == Framing::Ascii ? QStringLiteral("Modbus ASCII")
                                       : QStringLiteral("Modbus RTU"))
        .arg(line.baud)
        .arg(line.dataBits)
        .arg(QChar::fromLatin1(line.parity))
        .arg(line.stopBits);
}

bool PlcTarget::setTarget(const QString& target, QString* why)
{
    // The text is kept even when the target is refused.
    text = target;
    // The host is a bracketed IPv6 address or any run without colon, slash or bracket; a port of
    // up to five digits and a trailing slash are optional.
    static const QRegularExpression tcp(
        QStringLiteral("^tcp://(\\[[0-9A-Fa-f:.]+\\]|[^:/\\[\\]]+)(?::(\\d{1,5}))?/?$"));
    const QRegularExpressionMatch m = tcp.match(target);
    if (m.hasMatch()) {
        const uint number = m.captured(2).isEmpty() ? 502 : m.captured(2).toUInt();
        if (number == 0 || number > 65535)
            return fail(why, QStringLiteral("%1: the port must be 1-65535").arg(target));
        host = m.captured(1);
        // The brackets only mark an IPv6 host and are stripped.
        if (host.startsWith(QLatin1Char('[')))
            host = host.mid(1, host.size() - 2);
        port = quint16(number);
        framing = Framing::Tcp;
        // Clears any device left by an earlier serial target.
        device.clear();
        return true;
    }
    // Other text starting with tcp: is a malformed address, not a device, and gets its own
    // message.
    if (target.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        return fail(why, QStringLiteral("%1: write a PLC's address as tcp://HOST or "
                                        "tcp://HOST:PORT")
                             .arg(target));
    static const QRegularExpression com(QStringLiteral("^COM(\\d{1,3})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch c = com.match(target);
    if (c.hasMatch()) {
        // COM0 comes back empty from devicePath, so it fails below.
        device = QString::fromStdString(ComPortNames::devicePath(c.captured(1).toInt()));
        if (device.isEmpty())
            return fail(why, QStringLiteral("%1 names no serial port").arg(target));
    } else if (target.startsWith(QLatin1Char('/'))) {
        // Any absolute path is taken as the device as it stands.
        device = target;
    } else {
        return fail(why, QStringLiteral("%1: give a port (COM3 or /dev/ttyUSB0) or a PLC's "
                                        "address (tcp://192.168.1.5)")
                             .arg(target));
    }
    // A serial port keeps the RTU or ASCII framing of the PLC kind; only Tcp left from an earlier
    // address falls back to RTU.
    if (framing == Framing::Tcp)
        framing = Framing::Rtu;
    return true;
}

std::optional<SerialLink::Line> PlcTarget::parseLine(const QString& text, QString* why)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A flag turns true only when its field parsed, so text with other than four parts fails as a
    // whole.
    bool ok[3] = {false, false, false};
    SerialLink::Line line;
    if (parts.size() == 4) {
        line.baud = parts[0].trimmed().toUInt(&ok[0]);
        line.dataBits = parts[1].trimmed().toInt(&ok[1]);
        line.stopBits = parts[3].trimmed().toInt(&ok[2]);
        const QString parity = parts[2].trimmed().toUpper();
        // Parity is one letter of N, E or O after upper-casing, so 9600,8,e,1 gives E; a bad
        // parity clears the baud's flag to fail the same way.
        if (parity.size() == 1 && QStringLiteral("NEO").contains(parity))
            line.parity = parity[0].toLatin1();
        else
            ok[0] = false;
    }
    // A well-formed text can still fail lineIsValid, as 9600,5,N,1 does.
    if (!ok[0] || !ok[1] || !ok[2]) {
        fail(why, QStringLiteral("%1: write the link as BAUD,DATABITS,PARITY,STOPBITS with "
                                 "parity N, E or O, for example 9600,8,E,1")
                      .arg(text));
        return std::nullopt;
    }
    if (!lineIsValid(line, why))
        return std::nullopt;
    return line;
}

std::optional<SerialLink::Line> PlcTarget::lineOf(const CLedLinkSettings& link, QString* why)
{
    using namespace LinkParameterTables;
    auto entry = [](Table table, quint32 index) {
        // An index past the table's end yields an empty string, which the check below refuses.
        return index < quint32(entryCount(table)) ? tableSlots(table).at(int(index)) : QString();
    };
    const QString parity = entry(Parity, link.parityIndex);
    const QString stop = entry(StopBits, link.stopBitsIndex);
    const QString data = entry(DataBits, link.dataBitsIndex);
    const QString baud = entry(BaudRates, link.baudIndex);
    // Only NO, EVEN and ODD map to a serial parity; 1.5 stop bits and any missing entry are
    // refused.
    if (!QStringList{QStringLiteral("NO"), QStringLiteral("EVEN"), QStringLiteral("ODD")}.contains(
            parity) ||
        stop == QLatin1String("1.5") || data.isEmpty() || baud.isEmpty() || stop.isEmpty()) {
        fail(why, QStringLiteral("the project's link (%1 baud, %2 data bits, parity %3, %4 stop "
                                 "bits) is not one a PC's serial port takes: give --plc-link")
                      .arg(baud, data, parity, stop));
        return std::nullopt;
    }
    SerialLink::Line line;
    line.baud = baud.toUInt();
    line.dataBits = data.toInt();
    line.stopBits = stop.toInt();
    // The first letter names the parity: NO, EVEN and ODD give N, E and O.
    line.parity = parity[0].toLatin1() == 'N' ? 'N' : parity[0].toLatin1();
    if (!lineIsValid(line, why))
        return std::nullopt;
    return line;
}
