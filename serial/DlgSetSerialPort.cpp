/*
 * Dialog that chooses the serial port and tests it. The list comes from the system's ports, each
 * with an icon for whether it is free and its problem as tooltip. Connect puts the choice on the
 * worker and queues a type query; the reply returns through sendCmdReply to serial_recv, which
 * shows the result box and deletes the command. OK saves and applies the port; Close only saves
 * it.
 */
#include "serial/DlgSetSerialPort.h"

#include "serial/CommandReplyBox.h"
#include "serial/QSerialThread.h"
#include "serial/SystemPorts.h"
#include "settings/SettingsFiles.h"
#include "settings/WindowGeometry.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgSetSerialPort.h"

#include <QGuiApplication>

namespace {
const QString kGeometryName = QStringLiteral("DlgSetSerialPort");
}

DlgSetSerialPort::DlgSetSerialPort(QWidget* parent, QSerialThread* worker)
    : QDialog(parent), ui(new Ui::DlgSetSerialPort), m_worker(worker)
{
    ui->setupUi(this);
    fillPorts();
    WindowPlacement::restoreDialog(this, kGeometryName);
    connect(m_worker, &QSerialThread::sendCmdReply, this, &DlgSetSerialPort::serial_recv);
}

DlgSetSerialPort::~DlgSetSerialPort()
{
    disconnect(m_worker, nullptr, this, nullptr);
}

void DlgSetSerialPort::fillPorts()
{
    ui->mPort->clear();
    const QList<SystemPort> ports = systemPorts();
    for (const SystemPort& port : ports) {
        const QString icon = port.isFree() ? QStringLiteral(":/bitmap/png_port_success")
                                           : QStringLiteral(":/bitmap/png_port_failed");
        ui->mPort->addItem(QIcon(QPixmap(icon)), port.name);
        ui->mPort->setItemData(ui->mPort->count() - 1, port.problem, Qt::ToolTipRole);
    }
    // With no ports the combo stays empty, and OK then refuses to close the dialog.
    if (ports.isEmpty())
        return;
    // A plugged-in cable wins: its COM number becomes the worker's port before selection, so the
    // list opens on it. Otherwise the worker's current port is selected, or the first entry when
    // that port is not listed.
    const int cable = m_worker->getUsbPort();
    if (cable != -1)
        m_worker->setPortName(QStringLiteral("COM%1").arg(cable));
    const int index = ui->mPort->findText(m_worker->portName(), Qt::MatchExactly);
    ui->mPort->setCurrentIndex(index >= 0 ? index : 0);
}

void DlgSetSerialPort::applySelection()
{
    const QString name = ui->mPort->currentText();
    if (name.isEmpty())
        return;
    savePortSetting(name);
    m_worker->setPortName(name);
}

void DlgSetSerialPort::on_mBtnRefresh_clicked()
{
    ui->mBtnRefresh->setEnabled(false);
    fillPorts();
    ui->mBtnRefresh->setEnabled(true);
}

void DlgSetSerialPort::on_mBtnConnect_clicked()
{
    applySelection();
    // Both buttons stay disabled until serial_recv, so only one query is outstanding at a time.
    m_worker->queueReadType();
    ui->mBtnConnect->setEnabled(false);
    ui->mBtnRefresh->setEnabled(false);
}

void DlgSetSerialPort::serial_recv(uint nRet, CSerialCommandBase* pCmd)
{
    QGuiApplication::restoreOverrideCursor();
    showCommandReply(this, nRet, *pCmd, *m_worker);
    // The command belongs to the receiver of its final reply, so it is deleted here once shown.
    delete pCmd;
    ui->mBtnConnect->setEnabled(true);
    ui->mBtnRefresh->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void DlgSetSerialPort::on_mBtnOk_clicked()
{
    if (ui->mPort->currentText().isEmpty()) {
        UserPrompt::information(this, tr("提示"), tr("请选择正确的串口号！"));
        return;
    }
    applySelection();
    saveWindowGeometry(this, kGeometryName);
    accept();
}

void DlgSetSerialPort::on_mBtnClose_clicked()
{
    // The choice is kept for the next project; the link goes on as it is.
    savePortSetting(ui->mPort->currentText());
    saveWindowGeometry(this, kGeometryName);
    reject();
}
