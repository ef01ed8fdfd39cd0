#pragma once

#include "serial/DownloadState.h"
#include "serial/FirmwareForce.h"
#include "serial/PanelProtocol.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <functional>

class CSerialCommandBase;
class QSerialThread;

// The project download job of the serial worker: brings the panel's firmware
// up to date from the firmware folder, then writes the project image in
// 20-byte blocks and has the panel save it. It runs on the worker's thread
// and reports through its own signals, which the worker relays.
class DownloadJob : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBlockSize = 20;

    DownloadJob(QSerialThread& worker, CSerialCommandBase& command);

    uint downloadProject();
    uint updateFirmwareIfNeeded();

    // Whether the firmware file should be written to the panel: its flag and
    // model agree with the panel's and the versions differ (any version when
    // forced), or the user chose to flash another model's file. Needs six
    // bytes of both; logs the comparison and the choice.
    static bool firmwareNeedsUpdate(const QByteArray& reply, const QByteArray& file,
                                    const FirmwareForce& force,
                                    const std::function<void(const QString&)>& log);

    // The firmware file for a panel model: <dir>/<model as five digits>.xbin.
    static QString firmwareFileName(const QString& dir, int model);

signals:
    void stateChanged(DownloadState state);
    void logLine(const QString& line, const QColor& colour);
    void titleChanged(const QString& title);
    void noteChanged(const QString& note);
    void transferStarted(uint total);
    void progressed(uint total, uint sent);

private:
    using BlockWriter = uint (PanelProtocol::*)(quint32, const char*, int);

    uint blockTransfer(const QByteArray& bytes, BlockWriter write);
    // Ends a block transfer that the user cancelled: progress (0, 0), 7.
    uint cancelTransfer();
    // The user closed the dialog or stopped segmo-cli: the job ends at its
    // next step, pause or re-open, and never opens the port again.
    bool cancelled() const;
    // A pause that a cancel ends early; false when it did.
    bool pause(int milliseconds);
    bool openPort();
    // The result of an open that failed: 7 when a cancel stopped it.
    uint openFailure() const;
    // An exchange's result, or Cancelled when it failed because of a cancel.
    uint outcome(uint result) const;
    uint downloadSteps();
    bool reopenPort(int pauseMs);
    // Reads the firmware file; empty when it is missing, unreadable or empty.
    QByteArray readFirmware() const;
    uint sendFirmware(const QByteArray& firmware);
    void log(const QString& line);
    void logResult(uint result);
    void setTimeouts(int read, int write);
    void setState(DownloadState state);

    QSerialThread& m_worker;
    CSerialCommandBase& m_command;
    PanelProtocol m_protocol;
    DownloadState m_state = DownloadState::Idle;
};
