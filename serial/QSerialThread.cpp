#include "serial/QSerialThread.h"

#include "platform/ComPortNames.h"
#include "serial/DownloadJob.h"
#include "serial/PanelProtocol.h"
#include "serial/PortFailure.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"
#include "settings/ProcessValues.h"

#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <functional>

namespace {
constexpr int kOpenPauseMs = 100;
constexpr int kDefaultTimeoutMs = 500;
constexpr unsigned long kStopWaitMs = 1000;
} // namespace

QSerialThread::QSerialThread(SerialTransport& transport, QObject* parent)
    : QThread(parent), m_transport(transport)
{
    qRegisterMetaType<CSerialCommandBase*>("CSerialCommandBase*");
    qRegisterMetaType<DownloadState>("DownloadState");
}

QSerialThread::~QSerialThread()
{
    if (isRunning())
        stop();
    if (isRunning()) {
        // A job still runs after stop's wait: destroying a running thread
        // would end the program, so break its exchanges off and let it end.
        cancelTransfer();
        wait();
    }
    discardQueue();
    releasePort();
}

void QSerialThread::append(CSerialCommandBase* command)
{
    m_queue.append(command);
    m_queueSignal.wakeOne();
}

void QSerialThread::queueDownload(int address, const char* data, int length, const QString& text,
                                  const FirmwareForce& force)
{
    QMutexLocker lock(&m_queueLock);
    auto* command = new CSerialCommandDownload;
    // A cancel that the running job has not seen yet stays: that job must
    // still end. The worker clears it when the job has ended.
    if (!m_running)
        m_cancelRequested.store(false);
    command->address = address;
    command->length = length;
    command->data = QByteArray(data, data ? length : 0);
    command->owner = this;
    command->text = text;
    command->force = force;
    append(command);
}

void QSerialThread::queueReadType()
{
    QMutexLocker lock(&m_queueLock);
    auto* command = new CSerialCommandReadType;
    command->owner = this;
    append(command);
}

void QSerialThread::cancelTransfer()
{
    requestCancel();
    closePort();
}

namespace {

// A job is under way: a cancel turns it into Cancelling.
bool isUnderWay(DownloadState state)
{
    return state != DownloadState::Idle && state != DownloadState::Cancelling &&
           state != DownloadState::Done && state != DownloadState::Failed;
}

// Writes `to` in one compare-and-set against the other thread's writes, as
// long as `allowed` holds for the state found; whether it was written.
bool changeStateIf(std::atomic<DownloadState>& state, DownloadState to,
                   const std::function<bool(DownloadState)>& allowed)
{
    DownloadState now = state.load();
    while (allowed(now)) {
        if (state.compare_exchange_weak(now, to))
            return true;
    }
    return false;
}

} // namespace

void QSerialThread::requestCancel()
{
    m_cancelRequested.store(true);
    // A job that has ended (Done, Failed) stays ended.
    if (changeStateIf(m_state, DownloadState::Cancelling, isUnderWay))
        emit stateChanged(DownloadState::Cancelling);
}

bool QSerialThread::isTransferring() const
{
    const DownloadState now = state();
    return now == DownloadState::UpdatingFirmware || now == DownloadState::Transferring ||
           now == DownloadState::Saving;
}

void QSerialThread::setState(DownloadState state)
{
    m_state.store(state);
    emit stateChanged(state);
}

void QSerialThread::advanceState(DownloadState state)
{
    const auto notCancelled = [this](DownloadState now) {
        return now != DownloadState::Cancelling && !m_cancelRequested.load();
    };
    if (changeStateIf(m_state, state, notCancelled))
        emit stateChanged(state);
}

void QSerialThread::setPortName(const QString& name)
{
    QMutexLocker lock(&m_nameLock);
    m_portName = name;
}

QString QSerialThread::portName() const
{
    QMutexLocker lock(&m_nameLock);
    return m_portName;
}

void QSerialThread::setFirmwareDir(const QString& dir)
{
    QMutexLocker lock(&m_nameLock);
    m_firmwareDir = dir;
}

QStringList QSerialThread::firmwareDirs() const
{
    QMutexLocker lock(&m_nameLock);
    if (!m_firmwareDir.isEmpty())
        return {m_firmwareDir};
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/Segmo/Firm"),
            programDir() + QStringLiteral("/Firm")};
}

void QSerialThread::stop()
{
    {
        QMutexLocker lock(&m_queueLock);
        qDeleteAll(m_queue);
        m_queue.clear();
        append(nullptr);
    }
    wait(kStopWaitMs);
}

int QSerialThread::getUsbPort()
{
    return m_transport.cablePort();
}

bool QSerialThread::isPortOpen()
{
    return m_transport.isPortOpen();
}

void QSerialThread::closePort()
{
    if (m_transport.isPortOpen()) {
        m_transport.cancelIo();
        m_transport.closePort();
    }
}

bool QSerialThread::openPort()
{
    int number = getUsbPort();
    closePort();
    if (number != -1) {
        setPortName(QStringLiteral("COM%1").arg(number));
    } else {
        // "COM12" -> 12; any other name (also "COM4294967295") opens port 0,
        // which has no device, so the open fails.
        number = std::max(0, ComPortNames::parseComName(portName().toStdString()));
    }
    emit sendCmdUpdate(number);
    int error = 0;
    const bool claimed = claim(number);
    const bool opened = claimed && m_transport.openPort(number, &error);
    if (!opened) {
        const QString failure = PortFailure::forPort(number, claimed ? error : EBUSY);
        {
            QMutexLocker lock(&m_nameLock);
            m_openFailure = failure;
        }
        if (!isBusy())
            m_claim.release(); // no job goes on to use it
    }
    if (opened)
        m_transport.setTimeout(kDefaultTimeoutMs, kDefaultTimeoutMs, kDefaultTimeoutMs,
                               kDefaultTimeoutMs, kDefaultTimeoutMs);
    SerialSleep::sleepMs(kOpenPauseMs);
    return opened;
}

bool QSerialThread::claim(int number)
{
    const std::string device = ComPortNames::devicePath(number);
    return device.empty() || m_claim.take(device) == 0;
}

void QSerialThread::releasePort()
{
    closePort();
    m_claim.release();
}

QString QSerialThread::openFailure() const
{
    QMutexLocker lock(&m_nameLock);
    return m_openFailure;
}

CSerialCommandBase* QSerialThread::takeNext()
{
    QMutexLocker lock(&m_queueLock);
    while (m_queue.isEmpty()) {
        releasePort();
        m_queueSignal.wait(&m_queueLock);
    }
    m_running = m_queue.first() != nullptr;
    return m_queue.takeFirst();
}

void QSerialThread::discardQueue()
{
    QMutexLocker lock(&m_queueLock);
    const bool stopping = m_queue.contains(nullptr);
    qDeleteAll(m_queue);
    m_queue.clear();
    if (stopping)
        m_queue.append(nullptr); // the stop marker survives a failed command
}

uint QSerialThread::execute(CSerialCommandBase* command)
{
    if (command->kind == CSerialCommandBase::ReadType) {
        if (!openPort())
            return OpenFailed;
        PanelProtocol protocol(m_transport,
                               [this](const QString& line) { emit sendCmdSetLog(line); });
        return protocol.enquiry();
    }
    return runDownload(*command);
}

uint QSerialThread::runDownload(CSerialCommandBase& command)
{
    DownloadJob job(*this, command);
    // The job's reports go out as the worker's signals; a cancel keeps the
    // state at Cancelling until the job has ended.
    // (Direct: this object lives on the GUI thread, the job on this one.)
    const auto direct = Qt::DirectConnection;
    connect(
        &job, &DownloadJob::stateChanged, this,
        [this](DownloadState state) {
            if (state == DownloadState::Done || state == DownloadState::Failed)
                setState(state);
            else
                advanceState(state);
        },
        direct);
    connect(&job, &DownloadJob::logLine, this, &QSerialThread::sendCmdSetLog, direct);
    connect(&job, &DownloadJob::titleChanged, this, &QSerialThread::sendCmdSetTitle, direct);
    connect(&job, &DownloadJob::noteChanged, this, &QSerialThread::sendCmdSetText1, direct);
    connect(&job, &DownloadJob::transferStarted, this, &QSerialThread::sendCmdInit, direct);
    connect(
        &job, &DownloadJob::progressed, this,
        [this, &command](uint total, uint sent) { emit sendCmdProgress(total, sent, &command); },
        direct);
    return job.downloadProject();
}

bool QSerialThread::isBusy()
{
    QMutexLocker lock(&m_queueLock);
    return m_running || std::any_of(m_queue.begin(), m_queue.end(),
                                    [](CSerialCommandBase* command) { return command; });
}

void QSerialThread::finish(uint result, CSerialCommandBase* command)
{
    {
        QMutexLocker lock(&m_queueLock);
        m_running = false;
        m_cancelRequested.store(false); // the job it was meant for has ended
    }
    emit sendCmdReply(result, command);
}

void QSerialThread::run()
{
    for (;;) {
        CSerialCommandBase* command = takeNext();
        if (!command) {
            releasePort();
            return;
        }
        if (!isPortOpen() && !openPort()) {
            releasePort();
            // Not the previous job's end: this one failed.
            if (command->kind == CSerialCommandBase::Download)
                setState(DownloadState::Failed);
            finish(OpenFailed, command);
            continue;
        }
        const uint result = execute(command);
        if (result != Ok)
            discardQueue();
        releasePort(); // before the reply: whoever reads it may use the port
        finish(result, command);
    }
}
