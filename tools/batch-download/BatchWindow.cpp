/*
 * Builds a window that downloads one image file to several serial ports at once through a
 * BatchDownload object, with one table row per port showing progress, result, exit code, time and
 * a per-port success count. Construction creates one row for each port from systemPorts and ticks
 * those that CableStatus reports as plugged in. start checks the image and the ticked ports,
 * creates a fresh BatchDownload, connects its progress, finished and allFinished signals to the
 * slots below, and starts each ticked port. The slots find their row by port name through rowOf.
 * With repeat ticked, each finished port is started again after m_repeatPauseMs unless cancel has
 * set m_cancelled.
 */
#include "tools/batch-download/BatchWindow.h"

#include "serial/CableStatus.h"
#include "serial/SystemPorts.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

BatchWindow::BatchWindow(const QString& image, const QString& cliPath) : m_cliPath(cliPath)
{
    setWindowTitle(tr("Segmo batch download"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildImageRow());
    m_ports = new QTableWidget(0, kColumns, central);
    m_ports->setObjectName(QStringLiteral("ports"));
    m_ports->setAccessibleName(tr("Ports"));
    m_ports->setHorizontalHeaderLabels(
        {tr("Port"), tr("Progress"), tr("Result"), tr("Code"), tr("Time"), tr("Done")});
    m_ports->verticalHeader()->hide();
    m_ports->horizontalHeader()->setSectionResizeMode(Result, QHeaderView::Stretch);
    layout->addWidget(m_ports, 1);
    layout->addWidget(buildButtons());
    m_summary = new QLabel(central);
    m_summary->setObjectName(QStringLiteral("summary"));
    layout->addWidget(m_summary);
    setCentralWidget(central);
    // m_image exists only after buildImageRow has run, and updateButtons reads the buttons and
    // checkbox that buildButtons created, so these calls must stay after the layout is built.
    m_image->setText(image);
    fillPorts();
    updateButtons();
    resize(720, 420);
    WindowPlacement::fit(this, true);
}

QWidget* BatchWindow::buildImageRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Image:"), row);
    layout->addWidget(label);
    m_image = new QLineEdit(row);
    m_image->setObjectName(QStringLiteral("image"));
    label->setBuddy(m_image);
    layout->addWidget(m_image, 1);
    auto* choose = new QPushButton(tr("Choose..."), row);
    connect(choose, &QPushButton::clicked, this, &BatchWindow::chooseImage);
    layout->addWidget(choose);
    return row;
}

QWidget* BatchWindow::buildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_repeat = new QCheckBox(tr("Repeat on the next panel"), row);
    m_repeat->setObjectName(QStringLiteral("repeat"));
    layout->addWidget(m_repeat);
    layout->addStretch(1);
    m_start = new QPushButton(tr("Start"), row);
    m_start->setObjectName(QStringLiteral("start"));
    connect(m_start, &QPushButton::clicked, this, &BatchWindow::start);
    layout->addWidget(m_start);
    m_cancel = new QPushButton(tr("Cancel"), row);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &BatchWindow::cancel);
    layout->addWidget(m_cancel);
    return row;
}

// Every port with a COM number; the download cables' ports are ticked.
void BatchWindow::fillPorts()
{
    const QStringList cables = CableStatus::pluggedInPorts();
    const QList<SystemPort> ports = systemPorts();
    // Rows follow the order systemPorts returns. rowOf returns the first row whose Port text
    // matches, so a repeated port name would send all updates to the first such row.
    m_ports->setRowCount(ports.size());
    for (int row = 0; row < ports.size(); ++row) {
        auto* port = new QTableWidgetItem(ports.at(row).name);
        // The port cell is checkable but neither editable nor selectable, so the user cannot
        // change the name that rowOf matches against.
        port->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        port->setCheckState(cables.contains(ports.at(row).name) ? Qt::Checked : Qt::Unchecked);
        // A free port shows its device as the tooltip; a port that is not free shows its problem
        // text instead.
        port->setToolTip(ports.at(row).isFree() ? ports.at(row).device : ports.at(row).problem);
        m_ports->setItem(row, Port, port);
        auto* bar = new QProgressBar(m_ports);
        bar->setValue(0);
        m_ports->setCellWidget(row, Progress, bar);
        // Every remaining column gets a read-only item up front, so later code can call item(row,
        // column)->setText without checking for null.
        for (int column : {int(Result), int(Code), int(Time), int(Done)}) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            m_ports->setItem(row, column, item);
        }
        // Done counts successful downloads on this port. showResult increments it and start never
        // resets it, so it keeps growing across runs and repeats.
        m_ports->item(row, Done)->setText(QStringLiteral("0"));
    }
}

void BatchWindow::selectPorts(const QStringList& ports)
{
    for (int row = 0; row < m_ports->rowCount(); ++row) {
        QTableWidgetItem* port = m_ports->item(row, Port);
        // Ports missing from the list are unticked. Names in the list that have no row are
        // ignored.
        port->setCheckState(ports.contains(port->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

int BatchWindow::rowOf(const QString& port) const
{
    for (int row = 0; row < m_ports->rowCount(); ++row) {
        if (m_ports->item(row, Port)->text() == port)
            return row;
    }
    // -1 means no row has this name, and the slots return early on it.
    return -1;
}

void BatchWindow::chooseImage()
{
    // The file dialog opens in the folder of the path currently typed in the image field.
    const QString path =
        UserPrompt::openFileName(this, tr("Image"), QFileInfo(m_image->text()).absolutePath(),
                                 tr("Panel image or project (*.hex *.kavio);;All files (*)"));
    if (!path.isEmpty())
        m_image->setText(path);
}

void BatchWindow::start()
{
    if (isRunning())
        return;
    const QString image = m_image->text();
    // isFile is false for an empty path, a missing file or a directory, so all three give this
    // warning.
    if (!QFileInfo(image).isFile()) {
        UserPrompt::warning(this, tr("Batch download"), tr("No image %1.").arg(image));
        return;
    }
    QStringList ports;
    for (int row = 0; row < m_ports->rowCount(); ++row) {
        if (m_ports->item(row, Port)->checkState() == Qt::Checked)
            ports << m_ports->item(row, Port)->text();
    }
    if (ports.isEmpty()) {
        UserPrompt::warning(this, tr("Batch download"), tr("Tick the ports of the panels."));
        return;
    }
    // Assigning to the unique_ptr deletes the previous batch, so its signals can no longer reach
    // this window once the new one is connected.
    m_batch = std::make_unique<BatchDownload>(BatchDownload::Options{m_cliPath, image, {}, false});
    connect(m_batch.get(), &BatchDownload::progress, this, &BatchWindow::showProgress);
    connect(m_batch.get(), &BatchDownload::finished, this, &BatchWindow::showResult);
    connect(m_batch.get(), &BatchDownload::allFinished, this, &BatchWindow::allEnded);
    // The counters and summary restart with each Start, while the Done column keeps its totals.
    m_cancelled = false;
    m_succeeded = 0;
    m_failed = 0;
    m_summary->clear();
    for (const QString& port : ports) {
        const int row = rowOf(port);
        // The cast holds because fillPorts put a QProgressBar into every Progress cell. The row
        // cannot be -1 here because every name in ports was read from a table row.
        static_cast<QProgressBar*>(m_ports->cellWidget(row, Progress))->setValue(0);
        m_ports->item(row, Result)->setText(tr("Downloading..."));
        m_ports->item(row, Code)->setText(QString());
        m_ports->item(row, Time)->setText(QString());
        m_batch->start(port);
    }
    updateButtons();
}

void BatchWindow::cancel()
{
    // The flag also stops pending repeat timers, which read it again when they fire.
    m_cancelled = true;
    if (m_batch)
        m_batch->cancel();
    updateButtons();
}

bool BatchWindow::isRunning() const
{
    // False before the first Start, since m_batch is still null then.
    return m_batch && m_batch->isRunning();
}

void BatchWindow::showProgress(const QString& port, int written, int total)
{
    const int row = rowOf(port);
    // A total of zero or less is skipped so the bar never gets an empty range. For example, 512
    // written of 2048 shows 25%.
    if (row < 0 || total <= 0)
        return;
    auto* bar = static_cast<QProgressBar*>(m_ports->cellWidget(row, Progress));
    bar->setRange(0, total);
    bar->setValue(written);
}

void BatchWindow::showResult(const QString& port, int code, const QString& message, qint64 ms)
{
    const int row = rowOf(port);
    if (row < 0)
        return;
    // Code 0 is taken as success: Result shows Done and the port's Done count rises. Any other
    // code shows the message. The time of 1234 ms is shown as "1.2 s".
    m_ports->item(row, Result)->setText(code == 0 ? tr("Done") : message);
    m_ports->item(row, Code)->setText(QString::number(code));
    m_ports->item(row, Time)->setText(QStringLiteral("%1 s").arg(double(ms) / 1000, 0, 'f', 1));
    if (code == 0) {
        ++m_succeeded;
        QTableWidgetItem* done = m_ports->item(row, Done);
        done->setText(QString::number(done->text().toInt() + 1));
    } else {
        ++m_failed;
    }
    if (m_repeat->isChecked() && !m_cancelled) {
        // The batch object may be replaced meanwhile by a new Start: it is asked then.
        QTimer::singleShot(m_repeatPauseMs, this, [this, port] {
            // The pause lets the user cancel or untick repeat in the meantime, so both are checked
            // again here. m_batch may by now be a newer batch from another Start.
            if (m_batch && !m_cancelled && m_repeat->isChecked())
                m_batch->start(port);
            // Called after the restart so that Start is disabled again while the port runs.
            updateButtons();
        });
    }
}

void BatchWindow::allEnded()
{
    // The counts include every finish since the last Start, repeats included. For example, 3
    // successes and 1 failure read "4 panel(s): 3 done, 1 failed".
    m_summary->setText(tr("%1 panel(s): %2 done, %3 failed")
                           .arg(m_succeeded + m_failed)
                           .arg(m_succeeded)
                           .arg(m_failed));
    updateButtons();
}

QString BatchWindow::summary() const
{
    return m_summary->text();
}

void BatchWindow::updateButtons()
{
    m_start->setEnabled(!isRunning());
    // Between runs, Cancel stays enabled while repeat is ticked and not cancelled, so pending
    // repeat restarts can still be stopped.
    m_cancel->setEnabled(isRunning() || (m_repeat->isChecked() && !m_cancelled));
}
