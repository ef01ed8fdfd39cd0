/*
 * Runs a project download on the serial worker as a chain of steps, each returning a result code
 * and stopping at the first that is not Ok. The chain opens the port and sends the enquiry, checks
 * the panel's firmware and flashes it if needed, then reopens the port, writes the project in
 * blocks and asks the panel to save it. Every step reads the worker's shared cancel flag, and
 * outcome turns a failure that a cancel caused into Cancelled. downloadProject is the entry point
 * and always closes the port and logs the result.
 */
#include "serial/DownloadJob.h"

#include "project/Crc16Modbus.h"
#include "serial/CSerialCommandBase.h"
#include "serial/PanelFrame.h"
#include "serial/QSerialThread.h"
#include "serial/SerialResult.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"

#include <QFile>

namespace {

constexpr int kLongOperationMs = 120000;
constexpr int kWriteTimeoutMs = 2000;
constexpr int kReopenAttempts = 5;
constexpr int kHeadSize = 6;

} // namespace

// The protocol shares the worker's transport, logs through this job and gets the same cancel flag.
DownloadJob::DownloadJob(QSerialThread& worker, CSerialCommandBase& command)
    : m_worker(worker), m_command(command),
      m_protocol(
          worker.transport(), [this](const QString& line) { log(line); }, &worker.cancelFlag())
{}

void DownloadJob::setState(DownloadState state)
{
    // Repeated states are not emitted again; downloadSteps sets Opening a second time after the
    // firmware step.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool DownloadJob::cancelled() const
{
    return m_worker.cancelFlag().load();
}

bool DownloadJob::pause(int milliseconds)
{
    return SerialSleep::sleepMs(milliseconds, m_worker.cancelFlag());
}

bool DownloadJob::openPort()
{
    // A cancelled job never opens the port again: the user has closed the
    // dialog and may unplug the cable.
    return !cancelled() && m_worker.openPort() && !cancelled();
}

uint DownloadJob::openFailure() const
{
    return outcome(OpenFailed);
}

uint DownloadJob::outcome(uint result) const
{
    // A cancel breaks the exchange under way off (the port is closed under
    // it): what the user sees is the cancel, not the silence it caused.
    return result != Ok && cancelled() ? uint(Cancelled) : result;
}

void DownloadJob::log(const QString& line)
{
    emit logLine(line, QColor(0, 0, 0));
}

void DownloadJob::setTimeouts(int read, int write)
{
    m_worker.transport().setTimeout(read, read, read, write, write);
}

QString DownloadJob::firmwareFileName(const QString& dir, int model)
{
    // Dir "/fw" and model 42 give "/fw/00042.xbin": the model is padded to five decimal digits.
    return QStringLiteral("%1/%2.xbin").arg(dir).arg(model, 5, 10, QLatin1Char('0'));
}

uint DownloadJob::downloadProject()
{
    log(m_command.text);
    log(tr("正在初始化[下载工程]任务..."));
    setState(DownloadState::Opening);
    emit titleChanged(tr("更新固件"));
    emit noteChanged(tr("在更新固件时,请勿断电或拔掉下载线！"));

    // A cancel during the first 100 ms ends the job before any step. The buffers are cleared and
    // the port closed whatever the result.
    const uint result = pause(100) ? downloadSteps() : Cancelled;
    m_worker.transport().clearAllBuffer();
    m_worker.closePort();
    logResult(result);
    setState(result == Ok ? DownloadState::Done : DownloadState::Failed);
    return result;
}

// The job's last lines: success in blue; the user's own cancel as such; a
// failure in red with its code and reason, so that the log keeps them after
// the box has gone.
void DownloadJob::logResult(uint result)
{
    if (result == Ok) {
        emit logLine(tr("下载完成..."), QColor(0, 0, 255));
    } else if (result == Cancelled) {
        emit logLine(tr("下载已取消..."), QColor(0, 0, 0));
    } else {
        const QColor red(255, 0, 0);
        emit logLine(tr("下载失败..."), red);
        emit logLine(QStringLiteral("0x800%1: %2")
                         .arg(result)
                         .arg(serialResultText(result, m_worker.portName())),
                     red);
    }
}

uint DownloadJob::downloadSteps()
{
    // Empty data or a zero length is refused before the port is touched.
    if (m_command.data.isEmpty() || m_command.length == 0)
        return BadParameter;
    if (!openPort())
        return openFailure();
    if (const uint result = outcome(m_protocol.enquiry()); result != Ok)
        return result;
    // The firmware step also returns Ok when it skipped the update, so only a failure or a cancel
    // stops the project.
    if (const uint result = updateFirmwareIfNeeded(); result != Ok)
        return result;
    if (cancelled())
        return Cancelled;

    m_worker.closePort();
    setState(DownloadState::Opening);
    emit titleChanged(tr("下载工程"));
    emit noteChanged(tr("在下载工程时,请勿断电或拔掉下载线！"));
    log(tr("正在下载工程..."));
    if (!reopenPort(600))
        return openFailure();
    if (const uint result = blockTransfer(m_command.data, &PanelProtocol::writeProjectBlock);
        result != Ok)
        return result;

    // Saving may take long, so reads may wait up to 120 s.
    m_worker.transport().setTimeout(kLongOperationMs, kLongOperationMs, kLongOperationMs,
                                    kWriteTimeoutMs, kWriteTimeoutMs);
    setState(DownloadState::Saving);
    // A save that the panel acknowledged is done, even if a cancel came meanwhile.
    if (const uint result = outcome(m_protocol.saveProject()); result != Ok)
        return result;
    log(tr("数据保存完毕..."));
    return Ok;
}

bool DownloadJob::reopenPort(int pauseMs)
{
    // Each attempt waits first, so even the first open comes after one pause. Five failed opens,
    // or a cancel during a pause, give false.
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        if (!pause(pauseMs))
            return false;
        if (openPort())
            return true;
    }
    return false;
}

QByteArray DownloadJob::readFirmware() const
{
    // The first folder that holds the model's file wins. If that file cannot be opened, the result
    // is empty and no update follows; later folders are not tried.
    for (const QString& dir : m_worker.firmwareDirs()) {
        QFile file(firmwareFileName(dir, m_command.model));
        if (file.exists())
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return QByteArray();
}

uint DownloadJob::updateFirmwareIfNeeded()
{
    if (!openPort())
        return openFailure();
    setState(DownloadState::CheckingFirmware);
    setTimeouts(200, kWriteTimeoutMs);
    // Without the panel's head there is nothing to compare, so the project download goes on unless
    // it was cancelled.
    if (m_protocol.hardwareQuery(m_command) != Ok)
        return cancelled() ? Cancelled : Ok; // no firmware check without the panel's answer
    const QByteArray firmware = readFirmware();
    if (firmware.isEmpty())
        return Ok;
    if (!firmwareNeedsUpdate(m_command.reply, firmware, m_command.force,
                             [this](const QString& line) { log(line); }))
        return Ok;
    if (m_worker.transport().isWindowsXp()) {
        emit logLine(tr("当前固件需要升级,但不支持当前的WinXP..."), QColor(255, 0, 0));
        emit logLine(tr("请使用Win7以上系统升级固件..."), QColor(255, 0, 0));
        return Ok;
    }
    return cancelled() ? Cancelled : sendFirmware(firmware);
}

uint DownloadJob::sendFirmware(const QByteArray& firmware)
{
    setTimeouts(kLongOperationMs, kWriteTimeoutMs);
    if (const uint result = outcome(m_protocol.enterUpdateMode(m_command)); result != Ok)
        return result;
    // From here the panel is in update mode: breaking off leaves it without
    // firmware, so the pause while it restarts is part of the update.
    setState(DownloadState::UpdatingFirmware);
    setTimeouts(500, kWriteTimeoutMs);
    m_worker.closePort();
    if (!pause(5000)) // the panel restarts into its update mode
        return Cancelled;
    if (!reopenPort(300))
        return openFailure();

    setTimeouts(4000, kWriteTimeoutMs);
    // The CRC covers the whole file and is taken before sending; verifyFirmware asks the panel to
    // confirm it after the last block.
    const quint16 crc = crc16Modbus(firmware);
    uint result = blockTransfer(firmware, &PanelProtocol::writeFirmwareBlock);
    if (result == Ok) {
        setTimeouts(kLongOperationMs, kWriteTimeoutMs);
        result = outcome(m_protocol.verifyFirmware(crc));
        m_worker.closePort();
        pause(300);
    }
    // Every path leaves the port closed, with an 800 ms pause before the project step reopens it.
    m_worker.closePort();
    pause(800);
    return result;
}

uint DownloadJob::blockTransfer(const QByteArray& bytes, BlockWriter write)
{
    const uint total = uint(bytes.size());
    setState(write == &PanelProtocol::writeFirmwareBlock ? DownloadState::UpdatingFirmware
                                                         : DownloadState::Transferring);
    emit transferStarted(total);
    uint sent = 0;
    while (sent < total) {
        if (cancelled())
            return cancelTransfer();
        // Every block except perhaps the last has kBlockSize bytes; the last is the remainder,
        // total − sent. Each block goes to the command's address plus the bytes already sent.
        const int count = int(qMin<uint>(kBlockSize, total - sent));
        const quint32 offset = quint32(m_command.address) + sent;
        if (const uint result = (m_protocol.*write)(offset, bytes.constData() + sent, count);
            result != Ok)
            return cancelled() ? cancelTransfer() : result; // the cancel broke the block off
        sent += uint(count);
        emit progressed(total, sent);
    }
    return Ok;
}

uint DownloadJob::cancelTransfer()
{
    // Progress (0, 0) marks a transfer that was broken off.
    emit progressed(0, 0);
    return Cancelled;
}

bool DownloadJob::firmwareNeedsUpdate(const QByteArray& reply, const QByteArray& file,
                                      const FirmwareForce& force,
                                      const std::function<void(const QString&)>& log)
{
    // Each head is three big-endian 16-bit words at offsets 0, 2 and 4: flag, model, version. Less
    // than 6 bytes on either side means no update.
    if (reply.size() < kHeadSize || file.size() < kHeadSize)
        return false;
    const FirmwareHead panel{PanelFrame::bigEndian16(reply, 0), PanelFrame::bigEndian16(reply, 2),
                             PanelFrame::bigEndian16(reply, 4)};
    const FirmwareHead fromFile{PanelFrame::bigEndian16(file, 0), PanelFrame::bigEndian16(file, 2),
                                PanelFrame::bigEndian16(file, 4)};
    auto hex4 = [](quint16 v) { return QString::fromLatin1(PanelFrame::hexDigits(v, 4)); };
    log(tr("[N/O] 标志:%1-%2 | 型号:%3-%4 | 版本:%5-%6")
            .arg(hex4(panel.flag), hex4(fromFile.flag))
            .arg(panel.model)
            .arg(fromFile.model)
            .arg(panel.version)
            .arg(fromFile.version));
    // A different flag or model is settled first, by otherModel or by the user's answer.
    // anyVersion only counts when both match.
    if (panel.flag != fromFile.flag || panel.model != fromFile.model) {
        // Another panel's firmware can leave this one unusable: forcing the
        // version never reaches it, only its own choice does.
        if (force.otherModel) {
            log(force.reason);
            return true;
        }
        if (force.confirmOtherModel && force.confirmOtherModel(panel, fromFile)) {
            log(tr("用户确认写入其他型号的固件(标志:%1 型号:%2)")
                    .arg(hex4(fromFile.flag))
                    .arg(fromFile.model));
            return true;
        }
        log(tr("固件文件属于其他型号(标志:%1 型号:%2)，面板为(标志:%3 型号:%4)，不更新固件")
                .arg(hex4(fromFile.flag))
                .arg(fromFile.model)
                .arg(hex4(panel.flag))
                .arg(panel.model));
        return false;
    }
    if (force.anyVersion) {
        log(force.reason);
        return true;
    }
    // Any difference counts, so an older file version also replaces the panel's firmware. Panel
    // version 4 against file version 3 updates, while equal versions do not.
    return panel.version != fromFile.version;
}
