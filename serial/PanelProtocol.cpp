/*
 * Carries out each exchange with the panel as one frame written and one reply read through the
 * transport, tried up to four times with a one-second pause between tries that the stop flag can
 * cut short. Exchanges whose reply must be a lone ACK share one check. The hardware query stores
 * the raw reply and the model on the command and logs the flag, model and version.
 */
#include "serial/PanelProtocol.h"

#include "serial/CSerialCommandBase.h"
#include "serial/PanelFrame.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"

#include <QCoreApplication>

namespace {

constexpr int kHardwareReplyLength = 16;
constexpr int kHardwarePayload = 6;

// Shows a value as its four hex digits, a dash and five zero-padded decimals, so 161 ends in
// -00161.
QString hexAndDecimal(quint16 value)
{
    return QStringLiteral("%1-%2")
        .arg(QString::fromLatin1(PanelFrame::hexDigits(value, 4)))
        .arg(value, 5, 10, QLatin1Char('0'));
}

} // namespace

PanelProtocol::PanelProtocol(SerialTransport& transport, LogFunction log,
                             const std::atomic<bool>* stop)
    : m_transport(transport), m_log(std::move(log)), m_stop(stop)
{}

uint PanelProtocol::transact(const QByteArray& frame, qint64 replyLength, QByteArray& payload)
{
    // An empty frame fails at once without touching the port.
    if (frame.isEmpty())
        return OpenFailed;
    QByteArray buffer(SerialTransport::kReadBufferSize, '\0');
    uint result = OpenFailed;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The stop flag is checked only between tries, so the first try always runs.
        if (attempt > 0 && m_stop && m_stop->load())
            return result;
        // Clearing first keeps stale bytes from an earlier try from being read as this reply.
        m_transport.clearAllBuffer();
        // A short write counts as a failed try and skips the pause; result keeps the value of the
        // last try that was answered.
        if (m_transport.writeData(frame) != frame.size())
            continue;
        const int received = m_transport.readData(buffer.data(), int(replyLength));
        // A reply that begins with NAK counts as no response, like silence.
        if (received > 0 && buffer.at(0) != PanelFrame::NAK) {
            if (PanelFrame::parseReply(buffer.constData(), received, payload))
                return Ok;
            result = CheckFailed;
        } else {
            result = NoResponse;
        }
        if (!pauseBeforeRetry())
            return result;
    }
    // After four failures this is the last answered try's result; it is OpenFailed only when no
    // write was complete.
    return result;
}

bool PanelProtocol::pauseBeforeRetry()
{
    if (m_stop)
        return SerialSleep::sleepMs(kRetryPauseMs, *m_stop);
    SerialSleep::sleepMs(kRetryPauseMs);
    return true;
}

uint PanelProtocol::ackExchange(const QByteArray& frame)
{
    QByteArray payload;
    const uint result = transact(frame, 1, payload);
    if (result != Ok)
        return result;
    return !payload.isEmpty() && payload.at(0) == PanelFrame::ACK ? Ok : CheckFailed;
}

uint PanelProtocol::enquiry()
{
    return ackExchange(QByteArray(1, PanelFrame::ENQ));
}

uint PanelProtocol::hardwareQuery(CSerialCommandBase& command)
{
    QByteArray payload;
    const uint result = transact(PanelFrame::build('z', "1"), kHardwareReplyLength, payload);
    if (result != Ok)
        return result;
    command.reply = payload;
    // An Ok exchange with an empty payload is reported as Timeout.
    if (payload.isEmpty())
        return Timeout;
    // Fewer than six bytes is a check failure, though the reply is already stored.
    if (payload.size() < kHardwarePayload)
        return CheckFailed;
    // Three big-endian 16-bit fields at offsets 0, 2 and 4.
    const quint16 flag = PanelFrame::bigEndian16(payload, 0);
    const quint16 model = PanelFrame::bigEndian16(payload, 2);
    const quint16 version = PanelFrame::bigEndian16(payload, 4);
    command.model = model;
    m_log(QCoreApplication::translate("PanelProtocol", "硬件 | 标志:%1 | 型号:%2 | 版本:%3")
              .arg(QString::fromLatin1(PanelFrame::hexDigits(flag, 4)), hexAndDecimal(model),
                   hexAndDecimal(version)));
    return Ok;
}

uint PanelProtocol::enterUpdateMode(CSerialCommandBase& command)
{
    QByteArray payload;
    const uint result = transact(PanelFrame::build('z', "2"), 1, payload);
    if (result != Ok)
        return result;
    command.reply = payload;
    return payload.isEmpty() ? Timeout : Ok;
}

uint PanelProtocol::verifyFirmware(quint16 crc)
{
    return ackExchange(PanelFrame::build('z', "0" + PanelFrame::hexDigits(crc, 4)));
}

uint PanelProtocol::saveProject()
{
    return ackExchange(PanelFrame::build('~', QByteArray()));
}

uint PanelProtocol::writeFirmwareBlock(quint32 address, const char* data, int count)
{
    return ackExchange(PanelFrame::blockFrame('{', address, data, count));
}

uint PanelProtocol::writeProjectBlock(quint32 address, const char* data, int count)
{
    // Only the low 16 bits of the address are sent, so 0x12345 goes out as 0x2345.
    return ackExchange(PanelFrame::blockFrame('}', address & 0xFFFF, data, count));
}
