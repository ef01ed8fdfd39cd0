/*
 * Carries Modbus requests as ASCII frames over a serial link that the client opens itself.
 * readBlock and writeCells build a PDU. transact opens the link if needed, clears it, writes the
 * encoded frame, reads one answer line and then checks the station, an exception answer and the
 * echoed function. readLine gathers bytes one at a time until a line starts with ':' and ends with
 * CR LF. It resets the port time-out before each byte to the time still left, so the whole answer
 * stays within m_timeoutMs. readBlock then checks the data length and unpacks bits or big-endian
 * words.
 */
#include "online/ModbusAsciiClient.h"

#include "online/ModbusAsciiFrame.h"

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>

namespace {

void appendU16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

// The PDU is the function code and two big-endian 16-bit fields: function 3, address 100, count 2
// gives bytes 03 00 64 00 02.
QByteArray request(int function, quint16 address, quint16 countOrValue)
{
    QByteArray pdu;
    pdu.append(char(function));
    appendU16(pdu, address);
    appendU16(pdu, countOrValue);
    return pdu;
}

// The longest answer line: 1 + (station, function, count, 250 bytes, LRC) x 2 + CR LF.
constexpr int kMaxLine = 1 + 2 * 254 + 2;

} // namespace

// The time-out is kept at 1 ms or more, so readLine always gets at least one chance to wait.
ModbusAsciiClient::ModbusAsciiClient(const PlcTarget& target, int timeoutMs)
    : m_target(target), m_timeoutMs(qMax(1, timeoutMs))
{}

void ModbusAsciiClient::close()
{
    m_link.close();
}

bool ModbusAsciiClient::readLine(QByteArray& line)
{
    QElapsedTimer clock;
    clock.start();
    line.clear();
    while (line.size() < kMaxLine) {
        // The time left is worked out again before every byte, so one slow byte cannot stretch the
        // total past the time-out.
        const qint64 left = m_timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        SerialLink::Timeouts timeouts;
        timeouts.readInterval = 0;
        timeouts.readMultiplier = 0;
        // With the interval and multiplier at zero, each one-byte read waits no longer than the
        // time still left.
        timeouts.readConstant = int(left);
        m_link.setTimeouts(timeouts);
        unsigned char c = 0;
        if (m_link.read(&c, 1) != 1)
            return false;
        if (c == ':')
            line.clear(); // a new frame starts: what came before was noise
        line.append(char(c));
        // Both ends are checked, so a CR LF in noise before any ':' does not end the read.
        if (line.endsWith("\r\n") && line.startsWith(':'))
            return true;
    }
    // A line that reaches kMaxLine without ending is dropped rather than grown further.
    return false;
}

bool ModbusAsciiClient::transact(int unit, const QByteArray& pdu, QByteArray& answer)
{
    if (!m_link.isOpen()) {
        if (!m_link.open(m_target.device.toStdString(), m_target.line)) {
            const int error = errno;
            return failed(Failure::NoLink,
                          QStringLiteral("%1: %2").arg(
                              m_target.text, error == EBUSY
                                                 ? QStringLiteral("in use by another program")
                                                 : QString::fromLocal8Bit(strerror(error))));
        }
    }
    // The link is cleared before every request, so that bytes left over from an earlier exchange
    // are not read as this answer.
    m_link.clear(true, false);
    const QByteArray frame = ModbusAsciiFrame::encode(quint8(unit), pdu);
    if (m_link.write(reinterpret_cast<const unsigned char*>(frame.constData()), frame.size()) !=
        frame.size()) {
        m_link.close();
        return failed(Failure::NoLink, QStringLiteral("%1: cannot write").arg(m_target.text));
    }
    QByteArray line;
    quint8 from = 0;
    QString why;
    if (!readLine(line))
        return failed(Failure::NoAnswer, QStringLiteral("no answer from the PLC"));
    // why stays empty when decode succeeded, so a wrong station or an empty PDU is reported as
    // another station's answer.
    if (!ModbusAsciiFrame::decode(line, from, answer, &why) || from != quint8(unit) ||
        answer.isEmpty())
        return failed(Failure::NoAnswer,
                      QStringLiteral("no valid answer from the PLC (%1)")
                          .arg(why.isEmpty() ? QStringLiteral("another station answered") : why));
    // An exception answer echoes the function with bit 7 set, such as 0x83 for a read of holding
    // registers, and then gives its code.
    if (quint8(answer[0]) == (quint8(pdu[0]) | 0x80)) {
        const int code = answer.size() > 1 ? quint8(answer[1]) : 0;
        return failed(Failure::Exception, exceptionName(code), code);
    }
    if (answer[0] != pdu[0])
        return failed(Failure::NoAnswer, QStringLiteral("an answer to another function"));
    return true;
}

bool ModbusAsciiClient::readBlock(int unit, Modbus::Table table, quint16 address, int count,
                                  QVector<quint16>& values)
{
    QByteArray answer;
    if (!transact(unit, request(Modbus::readFunction(table), address, quint16(count)), answer))
        return false;
    const bool bits = Modbus::isBitTable(table);
    // 10 coils take (10 + 7) / 8 = 2 data bytes, and 10 registers take 20.
    const int bytes = bits ? (count + 7) / 8 : 2 * count;
    // The answer is the function, a byte count, then the data, so its size must be 2 + bytes and
    // the count byte must agree.
    if (answer.size() != 2 + bytes || quint8(answer[1]) != bytes)
        return failed(Failure::NoAnswer, QStringLiteral("an answer of the wrong length"));
    values.resize(count);
    for (int i = 0; i < count; ++i) {
        if (bits)
            values[i] = (quint8(answer[2 + i / 8]) >> (i % 8)) & 1;
        else
            values[i] = quint16((quint8(answer[2 + 2 * i]) << 8) | quint8(answer[3 + 2 * i]));
    }
    return true;
}

bool ModbusAsciiClient::writeCells(int unit, const Modbus::Cell& cell,
                                   const QVector<quint16>& values)
{
    if (values.isEmpty())
        return false;
    QByteArray pdu;
    if (cell.table == Modbus::Table::Coils) {
        // Function 5 sends 0xFF00 for on and 0x0000 for off, and uses only the first value.
        pdu = request(5, cell.address, values.first() ? 0xFF00 : 0x0000);
    } else if (values.size() == 1) {
        pdu = request(6, cell.address, values.first());
    } else {
        // Function 16 carries the address, the register count, the byte count, and then each
        // register big-endian.
        pdu = request(16, cell.address, quint16(values.size()));
        pdu.append(char(2 * values.size()));
        for (quint16 v : values)
            appendU16(pdu, v);
    }
    QByteArray answer;
    return transact(unit, pdu, answer);
}
