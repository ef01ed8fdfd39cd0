/*
 * Dialog that runs a project download on the serial worker and reports on it. Download builds a
 * FirmwareForce from the checkbox and the constructor's flag, queues the image and disables the
 * button. The worker's signals then drive the progress bar, title, note and log table, and the
 * main window gives the button back through enableDownload after each reply. Every close, Escape
 * included, passes through closeEvent, which stops a job under way (asking first during a
 * transfer) or releases the port when idle.
 */
#include "serial/DlgDownProgress.h"

#include "project/CLedManager.h"
#include "serial/PanelFrame.h"
#include "serial/QSerialThread.h"
#include "serial/SerialTransport.h"
#include "settings/WindowGeometry.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgDownProgress.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QTime>

namespace {
const QString kGeometryName = QStringLiteral("DlgDownProgress");
}

DlgDownProgress::DlgDownProgress(QWidget* parent, QSerialThread* worker, QByteArray image,
                                 QString text, bool force)
    : QDialog(parent), ui(new Ui::DlgDownProgress), m_worker(worker), m_image(std::move(image)),
      m_text(std::move(text)), m_force(force)
{
    ui->setupUi(this);
    // Nothing is sent before Download is pressed: the title names the job,
    // not a transfer under way.
    setWindowTitle(tr("下载工程"));
    QTableWidget* log = ui->tableWidget;
    log->setColumnCount(2);
    log->setHorizontalHeaderLabels({tr("时间"), tr("日志")});
    // 60 pixels, or what "00:00:00" needs in the desktop's font here.
    log->setColumnWidth(
        0, qMax(60, log->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 12));
    log->setColumnWidth(1, 400);
    log->verticalHeader()->hide();
    // Firmware is never sent on Windows XP (the job logs that and goes on), so the "no firmware
    // check" box would change nothing there.
    if (m_worker->transport().isWindowsXp())
        ui->mNoCheckFirm->setEnabled(false);
    ui->mBtnDown->setFocus();
    // The pairing is crossed on purpose: the init signal carries the total and sets the bar's
    // range in on_serial_progress, while the progress signal moves the bar in on_serial_down.
    connect(m_worker, &QSerialThread::sendCmdProgress, this, &DlgDownProgress::on_serial_down);
    connect(m_worker, &QSerialThread::sendCmdInit, this, &DlgDownProgress::on_serial_progress);
    connect(m_worker, &QSerialThread::sendCmdSetTitle, this, &DlgDownProgress::on_serial_title);
    connect(m_worker, &QSerialThread::sendCmdSetText1, this, &DlgDownProgress::on_serial_text1);
    connect(m_worker, &QSerialThread::sendCmdSetLog, this, &DlgDownProgress::on_serial_log);
    WindowPlacement::restoreDialog(this, kGeometryName);
}

DlgDownProgress::~DlgDownProgress()
{
    disconnect(m_worker, nullptr, this, nullptr);
}

void DlgDownProgress::setWarnings(const QStringList& warnings)
{
    m_warnings = warnings;
    // Warnings are logged now and again at each Download, because on_mBtnDown_clicked clears the
    // log first.
    logWarnings();
}

void DlgDownProgress::logWarnings()
{
    for (const QString& warning : m_warnings)
        on_serial_log(tr("警告：%1").arg(warning), palette().color(QPalette::Text));
}

void DlgDownProgress::enableDownload()
{
    ui->mBtnDown->setEnabled(true);
    ui->mBtnDown->setFocus();
    // The job has ended: a "close anyway?" question still up has nothing
    // left to break off, and the dialog closes as the user asked.
    if (auto* question = findChild<QMessageBox*>(); question && question->isVisible())
        question->done(QMessageBox::No);
}

void DlgDownProgress::on_mBtnDown_clicked()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->tableWidget->setRowCount(0);
    logWarnings();
    FirmwareForce force;
    // The checkbox or the constructor's flag lets any firmware version be written. Firmware for
    // another model still needs the user's Yes in firmwareNeedsUpdate.
    force.anyVersion = ui->mNoCheckFirm->isChecked() || m_force;
    force.reason = tr("按下CTRL,将强制更新...");
    // The job asks from its own thread; the question is asked here, on the
    // window's, while the job waits. A closed dialog answers No.
    QPointer<DlgDownProgress> self(this);
    // The call targets the worker object, not the dialog, so it still returns after the dialog is
    // destroyed; self then answers No. Capturing yes by reference holds because the blocking call
    // waits until the lambda has run.
    force.confirmOtherModel = [self, worker = m_worker](const FirmwareHead& panel,
                                                        const FirmwareHead& file) {
        bool yes = false;
        QMetaObject::invokeMethod(
            worker, [&] { yes = self && self->confirmOtherModel(panel, file); },
            Qt::BlockingQueuedConnection);
        return yes;
    };
    // The button stays disabled from here until enableDownload.
    m_worker->queueDownload(0, m_image.constData(), m_image.size(), m_text, force);
    ui->mLab1->setText(tr("在下载工程时,请勿断电或拔掉下载线！"));
    // A previous run may have left the job's "更新固件" title up; this puts the project title back.
    setWindowTitle(tr("下载工程"));
    ui->mBtnDown->setEnabled(false);
    ui->mBtnDown->setFocus();
}

QString DlgDownProgress::panelText(const FirmwareHead& head)
{
    const QString numbers = tr("型号 %1，标志 %2")
                                .arg(head.model)
                                .arg(QString::fromLatin1(PanelFrame::hexDigits(head.flag, 4)));
    const CLedManager& models = CLedManager::instance();
    for (int i = 0; i < models.count(); ++i) {
        if (models.model(i)->id == head.model)
            return QStringLiteral("%1 (%2)").arg(models.model(i)->name, numbers);
    }
    return numbers;
}

bool DlgDownProgress::confirmOtherModel(const FirmwareHead& panel, const FirmwareHead& file)
{
    // The wait cursor is lifted while the question is up and put back afterwards, because the job
    // goes on once the question returns.
    QGuiApplication::restoreOverrideCursor();
    // No by default: another panel's firmware can leave this one unusable.
    const bool yes = UserPrompt::question(
                         this, tr("提示"),
                         tr("固件文件是为其他型号的面板制作的。\n\n面板：%1\n固件文件：%2\n\n"
                            "写入其他型号的固件可能使面板无法使用。仍要写入吗？")
                             .arg(panelText(panel), panelText(file)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return yes;
}

void DlgDownProgress::on_serial_progress(uint nTotal)
{
    // setValue in on_serial_down takes the written byte count directly, so the range is the job's
    // total in bytes.
    ui->mProgress->setRange(0, int(nTotal));
    ui->mProgress->setValue(0);
}

void DlgDownProgress::on_serial_down(uint nTotal, uint nWritten, CSerialCommandBase*)
{
    ui->mProgress->setValue(int(nWritten));
    // The cursor set at Download is lifted once written equals total. A report of (0, 0) after a
    // broken-off transfer also matches.
    if (nTotal == nWritten) {
        QGuiApplication::restoreOverrideCursor();
        ui->mBtnDown->setDefault(true);
    }
}

void DlgDownProgress::on_serial_title(const QString& strTitle)
{
    setWindowTitle(strTitle);
}

void DlgDownProgress::on_serial_text1(const QString& strText)
{
    ui->mLab1->setText(strText);
}

void DlgDownProgress::on_serial_log(const QString& strText, const QColor& clr)
{
    QTableWidget* log = ui->tableWidget;
    const int row = log->rowCount();
    log->insertRow(row);
    auto* time = new QTableWidgetItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    time->setTextAlignment(Qt::AlignCenter);
    auto* text = new QTableWidgetItem(strText);
    text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The job's colours (blue done, red failed) as they read on this theme.
    text->setForeground(ReadableColour::on(clr, log->palette().color(QPalette::Base)));
    // Enabled but neither selectable nor editable: the log is read-only.
    for (QTableWidgetItem* item : {time, text})
        item->setFlags(Qt::ItemIsEnabled);
    log->setItem(row, 0, time);
    log->setItem(row, 1, text);
    log->scrollToBottom();
}

void DlgDownProgress::on_mBtnClose_clicked()
{
    saveWindowGeometry(this, kGeometryName);
    close();
}

void DlgDownProgress::reject()
{
    close();
}

void DlgDownProgress::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(this, kGeometryName);
    // The wait cursor goes even if the job keeps running behind the question below.
    QGuiApplication::restoreOverrideCursor();
    if (m_worker->isTransferring()) {
        // No by default: a stray Enter must not break a transfer off. The
        // box goes when the job ends while it is up (see enableDownload).
        const QMessageBox::StandardButton answer =
            UserPrompt::question(this, tr("提示"), tr("中断传输会造成数据错误，是否关闭？"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // After No, the dialog stays open only while work remains. The job may have ended while
        // the question was up (enableDownload answers No then), and the dialog then closes as
        // asked.
        if (answer == QMessageBox::Yes)
            m_worker->cancelTransfer();
        else if (m_worker->isTransferring() || m_worker->isBusy()) {
            event->ignore();
            return;
        }
    } else if (m_worker->isBusy()) {
        // Between blocks, pauses and re-opens: the job ends for good.
        m_worker->cancelTransfer();
    } else {
        // With no job at all, the worker is asked to release the port.
        m_worker->releasePort();
    }
    event->accept();
    // QDialog::reject is called directly because this class's reject calls close, which would come
    // back here.
    QDialog::reject();
}
