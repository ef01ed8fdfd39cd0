/*
 * Runs downloads and port selection against one serial worker that it owns. download() opens the
 * port, turns the Download action off and runs a modal progress dialog. The worker's reply later
 * arrives through replied(), which shows the outcome, turns the action back on and deletes the
 * command. While the port dialog is open, replied() leaves the reply to that dialog. The QPointer
 * members clear themselves when the stack dialogs are destroyed, so they also tell whether a
 * dialog is still open.
 */
#include "app/DownloadController.h"

#include "serial/CommandReplyBox.h"
#include "serial/DlgDownProgress.h"
#include "serial/DlgSetSerialPort.h"
#include "serial/QSerialThread.h"
#include "serial/SerialResult.h"
#include "serial/SerialTransport.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QGuiApplication>
#include <QProgressBar>
#include <QStatusBar>

DownloadController::DownloadController(QWidget* window, SerialTransport& transport,
                                       QAction* download, QProgressBar* progress,
                                       QStatusBar* statusBar)
    : QObject(window), m_window(window), m_download(download), m_progress(progress),
      m_statusBar(statusBar), m_worker(std::make_unique<QSerialThread>(transport))
{}

DownloadController::~DownloadController()
{
    stop();
}

void DownloadController::stop()
{
    if (m_worker)
        m_worker->stop();
}

void DownloadController::cancelJob()
{
    if (m_worker->isBusy())
        m_worker->cancelTransfer();
}

bool DownloadController::canStart() const
{
    return m_download->isEnabled() && !m_worker->isBusy();
}

void DownloadController::download(const QByteArray& image, const QString& modelName, bool force,
                                  const QStringList& warnings)
{
    // A port that cannot be opened ends here with the action untouched. The override cursor is
    // dropped first, so the warning box does not appear under it.
    if (!m_worker->openPort()) {
        QGuiApplication::restoreOverrideCursor();
        QString message = tr("打开串口 %1 失败，请检查串口设置！").arg(m_worker->portName());
        if (const QString why = m_worker->openFailure(); !why.isEmpty())
            message += QStringLiteral("\n\n") + why;
        UserPrompt::warning(m_window, tr("提示"), message);
        return;
    }
    m_download->setEnabled(false);
    // A second call while the progress dialog is still open (its QPointer still set) runs no new
    // dialog and only updates the action.
    if (!m_progressDialog) {
        DlgDownProgress dialog(m_window, m_worker.get(), image, modelName, force);
        dialog.setWarnings(warnings);
        m_progressDialog = &dialog;
        UserPrompt::exec(dialog);
        // The keyboard comes back to the window, also when the job ended
        // under the "close anyway?" question and both boxes went at once.
        if (m_window->isVisible()) {
            m_window->raise();
            m_window->activateWindow();
        }
    }
    // A job that the closed dialog cancelled ends later; its reply enables it.
    m_download->setEnabled(!m_worker->isBusy());
}

void DownloadController::choosePort()
{
    DlgSetSerialPort dialog(m_window, m_worker.get());
    m_portDialog = &dialog;
    UserPrompt::exec(dialog);
}

void DownloadController::replied(uint result, CSerialCommandBase* command)
{
    if (m_portDialog)
        return; // the port dialog answers and deletes its own commands
    QGuiApplication::restoreOverrideCursor();
    if (result == Cancelled)
        m_statusBar->showMessage(tr("下载已取消"), 10000); // the user's own doing: no box
    else
        showCommandReply(m_window, result, *command, *m_worker);
    if (m_progressDialog)
        m_progressDialog->enableDownload();
    // Once replied, the command is deleted here; the port dialog case returns above, before this
    // point.
    delete command;
    m_download->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void DownloadController::progressed(uint total, uint written)
{
    m_progress->setValue(int(written));
    if (total == written) {
        // The job still saves or verifies after its last block.
        m_download->setEnabled(!m_worker->isBusy());
        QGuiApplication::restoreOverrideCursor();
    }
}

void DownloadController::transferStarted(uint total)
{
    m_progress->setRange(0, int(total));
    m_progress->setValue(0);
}

void DownloadController::usePort(const QString& port)
{
    // Releases the currently open port first; the new name takes effect at the next openPort().
    m_worker->releasePort();
    m_worker->setPortName(port);
}
