#pragma once

#include "serial/CSerialCommandBase.h"
#include "serial/DownloadState.h"
#include "serial/PortClaim.h"

#include <QColor>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

class SerialTransport;

// The one serial worker: runs queued commands one after another and reports
// progress, log lines and exactly one final reply per command through queued
// signals. Also holds the panel port's name and opens and closes the port.
class QSerialThread : public QThread
{
    Q_OBJECT

public:
    explicit QSerialThread(SerialTransport& transport, QObject* parent = nullptr);
    ~QSerialThread() override;

    // GUI side: none of these waits for the serial line.
    void queueDownload(int address, const char* data, int length, const QString& text,
                       const FirmwareForce& force);
    void queueReadType();
    // Asks the running job to end at its next step and breaks off the
    // exchange under way by closing the port.
    void cancelTransfer();
    // Only asks: the job sees it before its next block, pause or re-open.
    void requestCancel();
    bool cancelRequested() const { return m_cancelRequested.load(); }
    void setPortName(const QString& name);
    QString portName() const;
    // The download's state as the job last reported it (Idle before the first).
    DownloadState state() const { return m_state.load(); }
    // Bytes are going to the panel or it is saving them: breaking off now
    // leaves it without a whole project or firmware.
    bool isTransferring() const;
    // Whether a command runs or waits: until the last one is answered the GUI
    // neither starts a download nor opens the port.
    bool isBusy();
    // Discards the queue, ends the worker and waits for it (at most 1000 ms).
    void stop();

    // Where the firmware files lie, first match wins: the folder set here, or
    // else the user's own (<data home>/Segmo/Firm, so firmware is added
    // without root) before <programDir>/Firm.
    void setFirmwareDir(const QString& dir);
    QStringList firmwareDirs() const;

    // Port operations, from the worker and for the GUI's trial open. The
    // first open claims the port for the job (PortClaim): a job's own close
    // keeps the claim, releasePort() ends it as the job is answered, and an
    // open that fails outside a job ends it too.
    int getUsbPort();
    bool isPortOpen();
    void closePort();
    bool openPort();
    void releasePort();
    // Why the last open that failed did fail (device, reason, what to do);
    // empty when the transport gave no reason.
    QString openFailure() const;

    SerialTransport& transport() { return m_transport; }
    // The cancel request that the job's pauses and exchanges watch.
    const std::atomic<bool>& cancelFlag() const { return m_cancelRequested; }

signals:
    void sendCmdReply(uint nRet, CSerialCommandBase* pCmd);
    void sendCmdProgress(uint nTotal, uint nWritten, CSerialCommandBase* pCmd);
    void sendCmdInit(uint nTotal);
    void sendCmdUpdate(int nPort);
    void sendCmdSetTitle(const QString& strTitle);
    void sendCmdSetText1(const QString& strText);
    void sendCmdSetLog(const QString& strLog, const QColor& clr = QColor(0, 0, 0));
    // Every change of the download's state (Saving: the image is written and
    // the panel saves it, which can take minutes).
    void stateChanged(DownloadState state);

protected:
    void run() override;

private:
    void append(CSerialCommandBase* command);
    // Takes the next entry, waiting for one; nullptr is the stop marker.
    CSerialCommandBase* takeNext();
    uint execute(CSerialCommandBase* command);
    void discardQueue();
    // Marks the worker idle, then answers the command.
    void finish(uint result, CSerialCommandBase* command);
    uint runDownload(CSerialCommandBase& command);
    // The job's end (Done, Failed): always written.
    void setState(DownloadState state);
    // A step of the job: written unless a cancel has come (the state then
    // stays Cancelling to the end).
    void advanceState(DownloadState state);
    // Claims COM<number>'s device for the job; false while another program
    // holds it.
    bool claim(int number);

    SerialTransport& m_transport;
    QList<CSerialCommandBase*> m_queue;
    QMutex m_queueLock;
    QWaitCondition m_queueSignal;
    bool m_running = false; // a command is taken and not yet answered
    mutable QMutex m_nameLock;
    QString m_portName = QStringLiteral("COM8");
    QString m_firmwareDir;
    QString m_openFailure;
    PortClaim m_claim;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<DownloadState> m_state{DownloadState::Idle};
};
