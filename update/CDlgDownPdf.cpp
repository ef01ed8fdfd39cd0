/*
 * Dialog that shows the progress of one document download, which a DocumentWorker thread runs. The
 * transfer starts on the first show, and Start restarts it. Each start first stops the previous
 * thread and then clears cancelDocDownload in the shared update state. Cancel only raises the
 * cancel flags, while rejecting or destroying the dialog also joins the worker. When the worker
 * ends it calls closeFromWorker on the GUI thread, which accepts the dialog.
 */
#include "update/CDlgDownPdf.h"

#include "update/DialogUnits.h"
#include "update/UpdateState.h"

#include <QLabel>
#include <QPushButton>

CDlgDownPdf::CDlgDownPdf(QString url, QString localPath, QWidget* parent)
    : TransferDialog(parent), m_url(std::move(url)), m_localPath(std::move(localPath))
{
    setObjectName(QStringLiteral("CDlgDownPdf"));
    setWindowTitle(QString::fromUtf8("Morvane —— 文档接线图自动升级"));
    setFixedSize(dialogUnits(0, 0, 325, 90).size());
    auto* caption = new QLabel(QString::fromUtf8("更新进度:"), this);
    caption->setObjectName(QStringLiteral("id3011"));
    caption->setGeometry(dialogUnits(14, 25, 36, 8));
    createTransferControls(dialogUnits(56, 21, 192, 14), dialogUnits(252, 24, 62, 8),
                           dialogUnits(13, 52, 141, 25), dialogUnits(172, 52, 141, 25),
                           dialogUnits(56, 17, 258, 33));
    fitToText(caption);
    connect(m_start, &QPushButton::clicked, this, &CDlgDownPdf::onStart);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgDownPdf::onCancel);
}

CDlgDownPdf::~CDlgDownPdf()
{
    // Raised here as well because stop only raises the flag when a thread is joinable.
    updateState().cancelDocDownload.store(true);
    m_worker.stop();
}

void CDlgDownPdf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_started keeps a later show, such as after a minimise, from restarting a running transfer.
    if (!m_started) {
        m_started = true; // the transfer starts without the user pressing Start
        restartWorker();
    }
}

void CDlgDownPdf::restartWorker()
{
    m_worker.stop();
    // Cleared only after stop, which raises the flag to end the old thread; clearing it first
    // would leave the new worker cancelled from its start.
    updateState().cancelDocDownload.store(false);
    m_worker.start(QPointer<CDlgDownPdf>(this), m_url, m_localPath);
}

void CDlgDownPdf::onStart()
{
    restartWorker();
}

void CDlgDownPdf::onCancel()
{
    UpdateState& state = updateState();
    state.cancelDownload.store(true);
    state.cancelDocDownload.store(true);
    state.downloading.store(false);
}

void CDlgDownPdf::reject()
{
    // Raising the flags before stop lets the join return once the loop notices them, instead of
    // waiting for the transfer to finish.
    onCancel();
    m_worker.stop();
    QDialog::reject();
}

void CDlgDownPdf::closeFromWorker()
{
    // Accepting rather than rejecting ends exec without raising any cancel flag.
    QDialog::accept();
}
