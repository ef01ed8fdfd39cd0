/*
 * Emulates the panel on a pseudo-terminal. start opens the pty, puts the slave end into raw mode
 * and links it into the port folder as COM<n>. serve then polls the master end and hands each byte
 * to feed, which collects frames from STX to ETX plus two sum digits and passes them to
 * handleFrame. handleFrame checks the sum and picks a handler by the command character. The
 * handlers share the project image, the firmware buffer, update mode and the fields of the block
 * acknowledged last. Every answer goes through reply, which applies the silent, hung-up, delay and
 * baud options.
 */
#include "tools/panel-emulator/PanelEmulator.h"

#include "project/OutputFile.h"
#include "tools/panel-emulator/WireFrames.h"

#include <QDir>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace WireFrames;

namespace {

// Used only to turn a byte offset into a block number for the fault options: offset 0 is block 1
// and offset 40 is block 3.
constexpr int kBlockSize = 20;

// ok is false when the text at that position is not valid hex, and also when nothing is left
// there, because an empty text does not parse.
quint32 hexField(const QByteArray& fields, int at, int digits, bool* ok)
{
    return fields.mid(at, digits).toUInt(ok, 16);
}

// High byte first: 0x0100 becomes the two bytes 01 00, the order in which the hardware query reply
// carries flag, model and version.
QByteArray bigEndian(quint16 value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
}

// Decodes count data bytes that follow `at` in the fields; false when the
// digits do not match the count.
bool decodeData(const QByteArray& fields, int at, int count, QByteArray& data)
{
    // Exactly two hex digits per byte must follow `at`: with at 6 and count 20 the fields must be
    // 46 long. fromHex skips characters that are not hex digits, so the size check afterwards
    // rejects such data.
    if (fields.size() != at + 2 * count)
        return false;
    data = QByteArray::fromHex(fields.mid(at));
    return data.size() == count;
}

} // namespace

PanelEmulator::PanelEmulator(const EmulatorOptions& options) : m_options(options) {}

// hangUp closes the master end, then the slave kept open since start is closed, and the COM link
// is removed from the port folder.
PanelEmulator::~PanelEmulator()
{
    hangUp();
    if (m_slave >= 0)
        ::close(m_slave);
    if (!m_link.isEmpty())
        QFile::remove(m_link);
}

QString PanelEmulator::start(QString* error)
{
    // O_NOCTTY stops the pty from becoming this process's controlling terminal. grantpt and
    // unlockpt must succeed before the slave end can be opened.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = QStringLiteral("cannot open a pseudo-terminal");
        return QString();
    }
    const QString slave = QString::fromLocal8Bit(ptsname(m_master));
    // Holding the slave open keeps the pty alive between the client's opens.
    m_slave = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (m_slave < 0 || tcgetattr(m_slave, &tio) != 0) {
        *error = QStringLiteral("cannot open %1").arg(slave);
        return QString();
    }
    // Raw mode turns off line editing, echo and character translation, so bytes such as ETX and
    // NAK pass unchanged.
    cfmakeraw(&tio);
    tcsetattr(m_slave, TCSANOW, &tio);

    QDir().mkpath(m_options.portDir);
    m_link = QDir(m_options.portDir).filePath(QStringLiteral("COM%1").arg(m_options.comNumber));
    // QFile::link fails when the link name already exists, so an old COM<n> entry is removed
    // first.
    QFile::remove(m_link);
    if (!QFile::link(slave, m_link)) {
        *error = QStringLiteral("cannot make the link %1").arg(m_link);
        m_link.clear();
        return QString();
    }
    // A log that fails to open only makes logLine write nothing, because logLine checks isOpen.
    if (!m_options.logPath.isEmpty()) {
        m_log.setFileName(m_options.logPath);
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    return slave;
}

void PanelEmulator::serve(const std::atomic<bool>& stop)
{
    char buffer[256];
    while (!stop.load() && !m_hungUp) {
        pollfd fd{m_master, POLLIN, 0};
        // The 50 ms timeout lets the loop see the stop flag, set from a signal handler, even when
        // no bytes arrive.
        if (poll(&fd, 1, 50) <= 0)
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR || errno == EIO)) {
            QThread::msleep(5); // EIO: no client has the port open
            continue;
        }
        // Once a reply hangs up, the bytes left in the buffer are dropped.
        for (ssize_t i = 0; i < n && !m_hungUp; ++i)
            feed(buffer[i]);
    }
}

void PanelEmulator::feed(char byte)
{
    // Between frames only ENQ and STX mean something; any other byte is logged as noise, e.g. 0x41
    // becomes "NOISE 41".
    if (m_frame.isEmpty()) {
        if (byte == kEnq)
            handleEnquiry();
        else if (byte == kStx)
            m_frame.append(byte);
        else
            logLine(QStringLiteral("NOISE %1").arg(quint8(byte), 2, 16, QLatin1Char('0')));
        return;
    }
    m_frame.append(byte);
    // Only the first ETX marks the end of the frame. The frame is complete two bytes later: STX
    // 'z' '1' ETX s s has m_etxAt 3 and ends at size 6.
    if (byte == kEtx && m_etxAt < 0)
        m_etxAt = m_frame.size() - 1;
    if (m_etxAt >= 0 && m_frame.size() == m_etxAt + 3) {
        // The frame is copied and the state reset before it is handled, so the handler's replies
        // start from an empty frame.
        const QByteArray frame = m_frame;
        m_frame.clear();
        m_etxAt = -1;
        handleFrame(frame);
    }
}

void PanelEmulator::handleEnquiry()
{
    logLine(QStringLiteral("ENQ"));
    // The request length is 1 because an enquiry is a single byte on the wire.
    if (m_options.garbageEnquiry)
        reply(QByteArray("x"), 1);
    else
        reply(QByteArray(1, kAck), 1);
}

void PanelEmulator::handleFrame(const QByteArray& frame)
{
    // ETX stands just before the two sum digits.
    const int etx = frame.size() - 3;
    if (!sumMatches(frame)) {
        logLine(QStringLiteral("BAD %1").arg(QString::fromLatin1(frame.toHex())));
        reply(QByteArray(1, kNak), frame.size());
        return;
    }
    const char command = frame.at(1);
    // The fields are the bytes between the command character and ETX; for STX 'z' '1' ETX s s they
    // are "1".
    const QByteArray fields = frame.mid(2, etx - 2);
    if (command == 'z' && fields == "1") {
        logLine(QStringLiteral("HWQ"));
        // Six payload bytes, sent as twelve hex digits inside a reply frame.
        reply(replyFrame(bigEndian(m_options.flag) + bigEndian(m_options.model) +
                         bigEndian(m_options.version)),
              frame.size());
    } else if (command == 'z' && fields == "2") {
        logLine(QStringLiteral("UPD"));
        // Returning before update mode is entered means later firmware blocks are answered with
        // NAK.
        if (m_options.silentUpdate)
            return;
        m_updateMode = true;
        m_firmware.clear();
        m_lastFirmwareBlock.clear();
        reply(QByteArray(1, kAck), frame.size());
    } else if (command == 'z' && fields.startsWith('0') && fields.size() == 5) {
        // Here the fields are '0' followed by four hex digits, which carry the CRC to check.
        handleVerify(fields, frame);
    } else if (command == '{') {
        handleFirmwareBlock(fields, frame);
    } else if (command == '}') {
        handleProjectBlock(fields, frame);
    } else if (command == '~' && fields.isEmpty()) {
        handleSave(frame);
    } else {
        logLine(QStringLiteral("UNKNOWN %1").arg(QString::fromLatin1(frame.toHex())));
        reply(QByteArray(1, kNak), frame.size());
    }
}

void PanelEmulator::handleProjectBlock(const QByteArray& fields, const QByteArray& frame)
{
    bool addressOk = false;
    bool countOk = false;
    // Layout of the fields: four hex digits of address, two of byte count, then the data as hex
    // pairs from position 6.
    const quint32 address = hexField(fields, 0, 4, &addressOk);
    const int count = int(hexField(fields, 4, 2, &countOk));
    QByteArray data;
    // The block number comes from the address alone, so a fault for block k fires whatever the
    // rest of the frame holds.
    const int block = int(address) / kBlockSize + 1;
    logLine(QStringLiteral("PRB %1 %2").arg(address).arg(count));
    // The faults are tested in this order, so when several name the same block, the one tested
    // first wins.
    if (block == m_options.silentBlock) {
        logLine(QStringLiteral("FAULT silent"));
        return;
    }
    if (block == m_options.nakBlock) {
        logLine(QStringLiteral("FAULT nak"));
        reply(QByteArray(1, kNak), frame.size());
        return;
    }
    if (block == m_options.badSumBlock) {
        logLine(QStringLiteral("FAULT badsum"));
        QByteArray bad = replyFrame(QByteArray(1, kAck));
        // The last sum digit is flipped between '0' and '1' (any other digit becomes '0'), so the
        // frame is well formed but its sum cannot match.
        bad[bad.size() - 1] = bad.at(bad.size() - 1) == '0' ? '1' : '0';
        reply(bad, frame.size());
        return;
    }
    if (block == m_options.garbageBlock) {
        logLine(QStringLiteral("FAULT garbage"));
        reply(QByteArray("?"), frame.size());
        return;
    }
    // Repeats are tested before the offset check, because a repeated block's address lies one
    // block behind the image's end.
    if (isRepeat(fields, m_lastProjectBlock, frame))
        return;
    // A download starts at offset 0; every further block follows the last.
    if (address == 0)
        m_image.clear();
    // The address must equal the image's length, compared in the 16 bits that four hex digits
    // hold: with 40 bytes stored, only address 0028 is accepted.
    if (!addressOk || !countOk || address != quint32(m_image.size() & 0xFFFF) ||
        !decodeData(fields, 6, count, data)) {
        logLine(QStringLiteral("REJECT %1").arg(address));
        reply(QByteArray(1, kNak), frame.size());
        return;
    }
    m_image.append(data);
    m_lastProjectBlock = fields;
    reply(QByteArray(1, kAck), frame.size());
    // The count runs across downloads and is never reset. Repeats return before this point and are
    // not counted.
    if (++m_blocksAcked == m_options.hangupAfter) {
        logLine(QStringLiteral("FAULT hangup"));
        hangUp();
    }
}

void PanelEmulator::handleFirmwareBlock(const QByteArray& fields, const QByteArray& frame)
{
    bool addressOk = false;
    bool countOk = false;
    // Firmware blocks carry an eight-digit address and a two-digit count, and their data starts at
    // position 10.
    const quint32 address = hexField(fields, 0, 8, &addressOk);
    const int count = int(hexField(fields, 8, 2, &countOk));
    QByteArray data;
    logLine(QStringLiteral("FWB %1 %2").arg(address).arg(count));
    // Outside update mode every firmware block, a repeat included, gets NAK.
    if (m_updateMode && isRepeat(fields, m_lastFirmwareBlock, frame))
        return;
    if (!m_updateMode || !addressOk || !countOk || address != quint32(m_firmware.size()) ||
        !decodeData(fields, 10, count, data)) {
        logLine(QStringLiteral("REJECT %1").arg(address));
        reply(QByteArray(1, kNak), frame.size());
        return;
    }
    m_firmware.append(data);
    m_lastFirmwareBlock = fields;
    reply(QByteArray(1, kAck), frame.size());
}

void PanelEmulator::handleVerify(const QByteArray& fields, const QByteArray& frame)
{
    bool ok = false;
    const quint16 crc = quint16(hexField(fields, 1, 4, &ok));
    // At least six bytes are required, because the first six become the flag, the model and the
    // version below.
    const bool matches = ok && m_updateMode && !m_options.rejectFirmware &&
                         m_firmware.size() >= 6 && crc16(m_firmware) == crc;
    logLine(QStringLiteral("VFY %1 %2")
                .arg(QString::fromLatin1(hex(crc, 4)),
                     matches ? QStringLiteral("ok") : QStringLiteral("bad")));
    // The outcome is logged before the silent check, so the log shows it even when no answer is
    // sent.
    if (m_options.silentVerify)
        return;
    if (!matches) {
        reply(QByteArray(1, kNak), frame.size());
        return;
    }
    // The panel now runs the new firmware.
    m_options.flag = quint16(quint8(m_firmware.at(0)) << 8 | quint8(m_firmware.at(1)));
    m_options.model = quint16(quint8(m_firmware.at(2)) << 8 | quint8(m_firmware.at(3)));
    m_options.version = quint16(quint8(m_firmware.at(4)) << 8 | quint8(m_firmware.at(5)));
    // After this, firmware blocks are answered with NAK until another "enter update mode" command.
    m_updateMode = false;
    if (!m_options.firmwareOut.isEmpty())
        saveFile(m_options.firmwareOut, m_firmware);
    reply(QByteArray(1, kAck), frame.size());
}

bool PanelEmulator::isRepeat(const QByteArray& fields, const QByteArray& last,
                             const QByteArray& frame)
{
    // The host sends a block again when its kAck came late: a panel
    // acknowledges it once more and keeps what it has.
    if (last.isEmpty() || fields != last)
        return false;
    logLine(QStringLiteral("REPEAT"));
    // Unless refuseRepeats is set, a repeat is answered like the original block and the stored
    // data stays as it is.
    reply(QByteArray(1, m_options.refuseRepeats ? kNak : kAck), frame.size());
    return true;
}

void PanelEmulator::handleSave(const QByteArray& frame)
{
    logLine(QStringLiteral("SAV %1").arg(m_image.size()));
    m_lastProjectBlock.clear(); // the next download starts afresh
    if (m_options.silentSave)
        return;
    // With no image file set, the save counts as done; a failed write is answered with NAK.
    const bool saved = m_options.imageOut.isEmpty() || saveFile(m_options.imageOut, m_image);
    reply(QByteArray(1, saved ? kAck : kNak), frame.size());
}

bool PanelEmulator::saveFile(const QString& path, const QByteArray& bytes)
{
    return OutputFile::write(path, bytes);
}

void PanelEmulator::reply(const QByteArray& bytes, int requestLength)
{
    if (m_options.silent || m_hungUp)
        return;
    // The wait is the delay plus the wire time of the request and the reply. At 9600 baud, a
    // 6-byte request and a 1-byte ACK add 7 × 10 × 1000000 / 9600 = 7291 microseconds.
    long micros = long(m_options.replyDelayMs) * 1000;
    if (m_options.baud > 0) // ten bits a byte: start, eight data bits, stop
        micros += long(requestLength + bytes.size()) * 10L * 1000000L / m_options.baud;
    if (micros > 0)
        QThread::usleep(ulong(micros));
    if (::write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        logLine(QStringLiteral("WRITE FAILED"));
}

void PanelEmulator::logLine(const QString& line)
{
    if (!m_log.isOpen())
        return;
    // Each line is flushed at once, so the log is complete even if the process is killed.
    m_log.write(line.toUtf8() + '\n');
    m_log.flush();
}

void PanelEmulator::hangUp()
{
    // Calling this a second time does nothing. m_hungUp ends serve's loop and silences reply.
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
        m_hungUp = true;
    }
}
