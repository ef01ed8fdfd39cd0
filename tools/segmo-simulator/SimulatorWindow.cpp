/*
 * Shows a PanelSimulation as a live panel: LED rows, T and F lamps, a buzzer light, key buttons,
 * and a register table that doubles as an editor. A 100 ms timer feeds the real elapsed time into
 * advance(). advance() counts down the boot text, adds up idle time for the screen saver and run
 * time for flickering and sliding, and then redraws through refresh(). Each key action calls
 * userActed() first. Changes to registers refill the table through fillMemoryValues(), whose
 * m_filling flag keeps its own writes from being taken as edits. After goOnline(), OnlinePolling
 * results arrive in polled(), the table becomes read-only, and key holds and set values go through
 * the OnlineSimulation.
 */
#include "tools/segmo-simulator/SimulatorWindow.h"

#include "online/OnlineSimulation.h"
#include "simulator/PanelDisplay.h"
#include "tools/segmo-simulator/LedRowsView.h"
#include "tools/segmo-simulator/OnlineLinkBar.h"
#include "tools/segmo-simulator/OnlinePolling.h"
#include "tools/segmo-simulator/SetValueDialog.h"
#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Interval of the redraw timer; the time that passes is measured, not assumed.
constexpr int kTickMs = 100;
// A flickering lamp is lit for 500 ms and dark for 500 ms.
constexpr int kFlickerMs = 500;

QLabel* lampLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* lamp = new QLabel(text, parent);
    lamp->setObjectName(name);
    lamp->setAlignment(Qt::AlignCenter);
    lamp->setMinimumWidth(36);
    return lamp;
}

} // namespace

SimulatorWindow::SimulatorWindow(PanelSimulation panel, const QString& imageName)
    : m_panel(std::move(panel)), m_uses(m_panel.registers())
{
    setWindowTitle(
        tr("Segmo panel simulator (%n row(s)) - %1", nullptr, m_panel.rows()).arg(imageName));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildPanelFace());
    layout->addWidget(buildKeys());
    buildMemoryTable();
    layout->addWidget(m_memory, 1);
    setCentralWidget(central);
    // A countdown of zero means no boot phase, which is what a panel without boot text gets.
    m_bootLeftMs = m_panel.bootDisplay().isEmpty() ? 0 : m_panel.bootSeconds() * 1000;
    // advance() receives the real time since the previous tick rather than kTickMs, so a late
    // timer does not slow the panel's clock.
    connect(&m_clock, &QTimer::timeout, this, [this] { advance(int(m_sinceTick.restart())); });
    m_sinceTick.start();
    m_clock.start(kTickMs);
    refresh();
    // Its natural size, within the screen.
    resize(sizeHint());
    WindowPlacement::fit(this, true);
}

SimulatorWindow::~SimulatorWindow()
{
    // The polls end before the panel they write to.
    delete m_polling;
}

void SimulatorWindow::goOnline(std::unique_ptr<OnlineSimulation> online, int intervalMs)
{
    // The reference is taken before the pointer moves into OnlinePolling, which owns the
    // simulation from then on.
    OnlineSimulation& link = *online;
    m_polling = new OnlinePolling(std::move(online), intervalMs, this);
    m_linkBar = new OnlineLinkBar(link, centralWidget());
    // The link bar goes above the panel face, at the top of the window.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, m_linkBar);
    // Each write the online simulation reports is logged in the link bar.
    link.onWrite([this](const QString& line) { m_linkBar->log(line); });
    // The PLC's values are shown, not edited, under the PLC's own names.
    for (int row = 0; row < m_memory->rowCount(); ++row) {
        // The value cell drops its editable and checkable flags, so memoryEdited no longer
        // receives user changes.
        m_memory->item(row, 2)->setFlags(Qt::ItemIsEnabled);
        for (const OnlineRegister& reg : link.poller().registers()) {
            if (reg.ref == m_uses.at(row).reg) {
                m_memory->item(row, 0)->setText(reg.name);
                m_memory->item(row, 0)->setToolTip(reg.describe());
            }
        }
    }
    connect(m_polling, &OnlinePolling::polled, this, [this](const PlcPoller::Result& result) {
        m_linkBar->showPoll(result);
        polled(result.ok);
    });
    setWindowTitle(tr("%1 - online with %2").arg(windowTitle(), link.target().text));
    m_polling->start();
}

void SimulatorWindow::polled(bool ok)
{
    // A failed poll leaves the table at the last values read and sets m_linkDown, which refresh()
    // turns into brightness 1.
    m_linkDown = !ok;
    if (ok)
        fillMemoryValues();
    refresh();
}

QWidget* SimulatorWindow::buildPanelFace()
{
    auto* face = new QWidget(this);
    auto* layout = new QVBoxLayout(face);
    m_view = new LedRowsView(m_panel.rows(), face);
    layout->addWidget(m_view);
    auto* lamps = new QHBoxLayout;
    // One T lamp per key, stored in key order so that refresh() can index it as n - 1.
    for (int n = 1; n <= PanelSimulation::kKeys; ++n) {
        m_tLamps << lampLabel(QStringLiteral("tLamp%1").arg(n), QStringLiteral("T%1").arg(n), face);
        lamps->addWidget(m_tLamps.last());
    }
    m_buzzer = lampLabel(QStringLiteral("buzzer"), tr("Buzzer"), face);
    lamps->addWidget(m_buzzer);
    layout->addLayout(lamps);
    return face;
}

QWidget* SimulatorWindow::buildKeys()
{
    auto* keys = new QWidget(this);
    auto* grid = new QGridLayout(keys);
    for (int n = 1; n <= PanelSimulation::kKeys; ++n) {
        m_fLamps << lampLabel(QStringLiteral("fLamp%1").arg(n), QString(), keys);
        grid->addWidget(m_fLamps.last(), 0, n - 1);
        auto* key = new QPushButton(QStringLiteral("F%1").arg(n), keys);
        key->setObjectName(QStringLiteral("key%1").arg(n));
        // Qt emits pressed, released and then clicked, so a mouse click writes the key bit as 1
        // and back as 0 before pressKey runs.
        connect(key, &QPushButton::clicked, this, [this, n] { pressKey(n); });
        connect(key, &QPushButton::pressed, this, [this, n] { holdKey(n, true); });
        connect(key, &QPushButton::released, this, [this, n] { holdKey(n, false); });
        grid->addWidget(key, 1, n - 1);
    }
    // Four buttons on the third grid row, each spanning two columns: 0, 2, 4 and 6.
    const std::pair<const char*, void (SimulatorWindow::*)()> navigation[] = {
        {"up", &SimulatorWindow::pressUp},
        {"down", &SimulatorWindow::pressDown},
        {"home", &SimulatorWindow::pressHome},
        {"setValue", &SimulatorWindow::setPageValue}};
    const QString texts[] = {tr("Up"), tr("Down"), tr("Home"), tr("Set value...")};
    int column = 0;
    for (const auto& [name, slot] : navigation) {
        auto* button = new QPushButton(texts[column], keys);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        grid->addWidget(button, 2, column * 2, 1, 2);
        ++column;
    }
    return keys;
}

void SimulatorWindow::buildMemoryTable()
{
    m_memory = new QTableWidget(m_uses.size(), 3, this);
    m_memory->setObjectName(QStringLiteral("memory"));
    m_memory->setAccessibleName(tr("Registers"));
    m_memory->setHorizontalHeaderLabels({tr("Register"), tr("Used for"), tr("Value")});
    m_memory->verticalHeader()->hide();
    m_memory->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int row = 0; row < m_uses.size(); ++row) {
        auto* name = new QTableWidgetItem(m_uses.at(row).reg.name());
        name->setFlags(Qt::ItemIsEnabled);
        m_memory->setItem(row, 0, name);
        auto* role = new QTableWidgetItem(m_uses.at(row).role);
        role->setFlags(Qt::ItemIsEnabled);
        m_memory->setItem(row, 1, role);
        auto* value = new QTableWidgetItem;
        // Bit registers get a checkbox and word registers editable text, which memoryEdited reads
        // back by the same bit test.
        value->setFlags(m_uses.at(row).reg.bit ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                                               : Qt::ItemIsEnabled | Qt::ItemIsEditable);
        m_memory->setItem(row, 2, value);
    }
    // The values are filled before itemChanged is connected, so the first fill is never taken as
    // an edit.
    fillMemoryValues();
    connect(m_memory, &QTableWidget::itemChanged, this, &SimulatorWindow::memoryEdited);
}

void SimulatorWindow::fillMemoryValues()
{
    // While set, memoryEdited ignores itemChanged, because setText and setCheckState below emit it
    // too.
    m_filling = true;
    for (int row = 0; row < m_uses.size(); ++row) {
        const qint64 value = m_panel.registerValue(m_uses.at(row).reg);
        QTableWidgetItem* item = m_memory->item(row, 2);
        if (m_uses.at(row).reg.bit)
            item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
        else
            item->setText(QString::number(value));
    }
    m_filling = false;
}

void SimulatorWindow::memoryEdited(QTableWidgetItem* item)
{
    // Only the Value column carries user edits; the other columns are never editable.
    if (m_filling || item->column() != 2)
        return;
    const RegisterRef& reg = m_uses.at(item->row()).reg;
    if (reg.bit) {
        // A checked box writes 1 and an unchecked one writes 0.
        m_panel.setRegister(reg, item->checkState() == Qt::Checked);
    } else {
        bool ok = false;
        const qint64 value = item->text().toLongLong(&ok);
        if (ok)
            m_panel.setRegister(reg, value);
    }
    // Shows what was taken: an entry that is no number goes back to the value.
    fillMemoryValues();
    refresh();
}

void SimulatorWindow::userActed()
{
    // Resetting the idle time ends or postpones the screen saver, and a zero boot countdown ends
    // the boot text at once.
    m_idleMs = 0;
    m_bootLeftMs = 0;
}

void SimulatorWindow::pressKey(int key)
{
    userActed();
    m_panel.pressKey(key);
    refresh();
}

void SimulatorWindow::holdKey(int key, bool held)
{
    QString why;
    // Offline, the panel holds the bit itself. Online, the write goes through the simulation, and
    // a refusal is only logged. Either way the table is refilled to show the key bit.
    if (!m_polling)
        m_panel.holdKey(key, held);
    else if (!m_polling->online().holdKey(key, held, &why))
        m_linkBar->log(tr("F%1 not written: %2").arg(key).arg(why));
    fillMemoryValues();
}

void SimulatorWindow::pressUp()
{
    userActed();
    m_panel.previousPage();
    refresh();
}

void SimulatorWindow::pressDown()
{
    userActed();
    m_panel.nextPage();
    refresh();
}

void SimulatorWindow::pressHome()
{
    userActed();
    m_panel.showHome();
    refresh();
}

void SimulatorWindow::setPageValue()
{
    userActed();
    const CLedProject& project = m_panel.project();
    const int page = m_panel.currentPage();
    // Invalid or unsettable pages are refused here, before the dialog opens; the NotSettable case
    // below adds nothing.
    if (!project.isValidPage(page) || !project.page(page)->settable) {
        UserPrompt::information(this, tr("Set value"), tr("The page shown cannot be set."));
        return;
    }
    // The dialog expects as many fraction digits as the page shows, and it asks for a password
    // only when the panel needs one.
    SetValueDialog dialog(this, int(project.page(page)->decimals), m_panel.needsPassword());
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    qint64 raw = 0;
    if (!dialog.rawValue(raw)) {
        UserPrompt::warning(this, tr("Set value"), tr("That is not a value this page shows."));
        return;
    }
    QString why;
    const PanelSimulation::SetResult result =
        m_polling ? m_polling->online().setPageValue(raw, dialog.password(), &why)
                  : m_panel.setPageValue(raw, dialog.password());
    switch (result) {
    case PanelSimulation::SetResult::Done:
        // Online, a Done result may still carry a write problem in why, which is shown as a
        // warning.
        if (!why.isEmpty())
            UserPrompt::warning(this, tr("Set value"), why);
        break;
    case PanelSimulation::SetResult::NotSettable:
        break;
    case PanelSimulation::SetResult::WrongPassword:
        UserPrompt::warning(this, tr("Set value"), tr("Wrong password."));
        break;
    case PanelSimulation::SetResult::BelowMinimum:
        UserPrompt::warning(this, tr("Set value"),
                            tr("Below the page's minimum %1.").arg(project.page(page)->minValue));
        break;
    case PanelSimulation::SetResult::AboveMaximum:
        UserPrompt::warning(this, tr("Set value"),
                            tr("Above the page's maximum %1.").arg(project.page(page)->maxValue));
        break;
    }
    fillMemoryValues();
    refresh();
}

bool SimulatorWindow::inScreenSaver() const
{
    // With saverMinutes 5, the saver starts after 300000 idle ms. The qint64 cast keeps that
    // product from overflowing int, and a value of 0 turns the saver off.
    return !inBoot() && m_panel.saverMinutes() > 0 &&
           m_idleMs >= qint64(m_panel.saverMinutes()) * 60 * 1000;
}

void SimulatorWindow::advance(int ms)
{
    // A negative step counts as none, so the clocks never run backwards.
    ms = qMax(0, ms);
    m_runMs += ms;
    m_idleMs += ms;
    m_bootLeftMs = qMax(0, m_bootLeftMs - ms);
    refresh();
}

void SimulatorWindow::showLamp(QLabel* lamp, PanelSimulation::Lamp state)
{
    // Half-second phases: at m_runMs 700, 700 / 500 = 1 is odd and a flickering lamp is dark; at
    // 1200, the quotient 2 is even and it is lit.
    const bool flickerOff = (m_runMs / kFlickerMs) % 2 == 1;
    const bool lit = state == PanelSimulation::Lamp::On ||
                     (state == PanelSimulation::Lamp::Flickering && !flickerOff);
    lamp->setProperty("lit", lit);
    lamp->setStyleSheet(
        lit ? QStringLiteral("background: #ff3020; color: white; border-radius: 4px")
            : QStringLiteral("background: #402020; color: #b0a0a0; border-radius: 4px"));
}

QStringList SimulatorWindow::slid(QStringList rows, PanelSimulation::Sliding sliding) const
{
    if (sliding.on && !rows.isEmpty())
        rows[0] =
            PanelDisplay::slide(rows.at(0), PanelSimulation::kRowWidth, m_runMs / sliding.stepMs());
    return rows;
}

void SimulatorWindow::refresh()
{
    // Dark and brightness are set again on every redraw, and only the screen-saver branch changes
    // them afterwards.
    m_view->setDark(false);
    // Without a PLC link the rows keep the last values read, dimmed.
    m_view->setBrightness(m_linkDown ? 1 : m_panel.brightness());
    if (inBoot()) {
        m_view->setRows(slid(m_panel.bootDisplay(), m_panel.bootSliding()));
    } else if (inScreenSaver()) {
        // Mode 0 turns the backlight off, mode 1 dims the display, mode 2 shows its text.
        m_view->setDark(m_panel.saverMode() == 0);
        if (m_panel.saverMode() == 1)
            m_view->setBrightness(1);
        // Only mode 2 lets the saver text slide; modes 0 and 1 show it still.
        m_view->setRows(m_panel.saverMode() == 2
                            ? slid(m_panel.saverDisplay(), m_panel.saverSliding())
                            : m_panel.saverDisplay());
    } else if (m_panel.showsDynamicText()) {
        m_view->setRows(slid(m_panel.display(), m_panel.dynamicSliding()));
    } else {
        m_view->setRows(m_panel.display());
    }
    // Lamps are redrawn on each tick, so flickering follows m_runMs even when nothing else
    // changes.
    for (int n = 1; n <= PanelSimulation::kKeys; ++n) {
        showLamp(m_tLamps.at(n - 1), m_panel.tLamp(n));
        showLamp(m_fLamps.at(n - 1), m_panel.fLamp(n));
    }
    showLamp(m_buzzer, m_panel.buzzerOn() ? PanelSimulation::Lamp::On : PanelSimulation::Lamp::Off);
}
