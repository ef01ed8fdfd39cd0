#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class CSerialCommandBase;
class DlgDownProgress;
class DlgSetSerialPort;
class QAction;
class QProgressBar;
class QSerialThread;
class SerialTransport;
class QStatusBar;
class QWidget;

// The window's side of the panel link: the serial worker, the download and
// port dialogs, the progress bar and Download action, and the worker's
// replies (which the window's kept slots hand on to it).
class DownloadController : public QObject
{
    Q_OBJECT

public:
    // The worker reaches the panel through `transport`.
    DownloadController(QWidget* window, SerialTransport& transport, QAction* download,
                       QProgressBar* progress, QStatusBar* statusBar);
    ~DownloadController() override;

    QSerialThread* worker() const { return m_worker.get(); }
    // Whether a new download may start: not while a job runs, nor after it
    // until its reply has reached the window (the worker is idle a moment
    // before that; the Download action stays off until then).
    bool canStart() const;
    // Discards the queue and ends the worker (the window's end).
    void stop();
    // Breaks off a running download because the program ends (a signal):
    // the job ends at once and releases the port.
    void cancelJob();

    // Opens the port (a box says why it cannot) and runs the download dialog
    // for the image; force: the firmware is flashed even when current.
    // `warnings` (register conflicts, types the panel reads as another) head
    // the dialog's log.
    void download(const QByteArray& image, const QString& modelName, bool force,
                  const QStringList& warnings = {});
    // Runs the port dialog, which answers its own commands while it is open.
    void choosePort();
    // The panel is reached through `port` from now on.
    void usePort(const QString& port);

    // The worker's reports.
    void replied(uint result, CSerialCommandBase* command);
    void progressed(uint total, uint written);
    void transferStarted(uint total);

private:
    QWidget* m_window;
    QAction* m_download;
    QProgressBar* m_progress;
    QStatusBar* m_statusBar;
    std::unique_ptr<QSerialThread> m_worker;
    QPointer<DlgDownProgress> m_progressDialog;
    QPointer<DlgSetSerialPort> m_portDialog;
};
