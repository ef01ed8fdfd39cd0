#pragma once

#include "online/PlcPoller.h"
#include "project/CLedProject.h"
#include "simulator/PanelSimulation.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// How the user asked for the online simulation.
struct OnlineOptions
{
    QString target;      // --plc
    QString line;        // --plc-link; empty: the project's link settings
    int station = -1;    // --station; -1: the project's (1 for an image)
    int timeoutMs = 500; // for each answer
    bool writes = false; // --plc-write
};

// A panel simulation fed by a live PLC: a poll brings every register's value
// into the simulation's memory; with writes on, what the panel writes (its
// key bits, a set value) goes to the PLC as well. Without writes nothing is
// ever sent but read requests.
class OnlineSimulation
{
public:
    // Sets up the link for `panel`; `source` is the project the image was
    // compiled from (nothing for an image). Null, with the reason, for a
    // PLC the online simulation does not reach, bad options, or registers
    // the PLC cannot hold.
    static std::unique_ptr<OnlineSimulation> make(PanelSimulation& panel,
                                                  const std::optional<CLedProject>& source,
                                                  const OnlineOptions& options, QString* why);

    PanelSimulation& panel() { return m_panel; }
    const PlcTarget& target() const { return m_target; }
    bool writes() const { return m_writes; }
    void setWrites(bool on) { m_writes = on; }
    // What the start should tell the user (how an image's registers are read).
    QString notice() const { return m_notice; }
    const PlcPoller& poller() const { return *m_poller; }

    // Polls once and, when every read succeeded, shows the values.
    PlcPoller::Result poll();
    // The two halves of poll(), for a caller that reads on another thread:
    // fetch() touches only the link, show() only the panel.
    PlcPoller::Result fetch() { return m_poller->poll(); }
    void show(const PlcPoller::Result& result);
    // The F key pressed (held) or released: with writes on, its key bit is
    // set or cleared in the PLC as well.
    bool holdKey(int key, bool held, QString* why);
    // Set value on the shown page, as the panel takes it; with writes on a
    // taken value is written to the PLC.
    PanelSimulation::SetResult setPageValue(qint64 raw, quint32 password, QString* why);
    // Each write as it is sent ("wrote 1 to 0X10 (coil 10)").
    void onWrite(std::function<void(const QString&)> log) { m_log = std::move(log); }
    void cancel() { m_poller->cancel(); }
    void close() { m_poller->close(); }

private:
    OnlineSimulation(PanelSimulation& panel, PlcTarget target, std::unique_ptr<PlcPoller> poller);
    bool writeThrough(const RegisterRef& ref, qint64 value, int words, QString* why);

    PanelSimulation& m_panel;
    PlcTarget m_target;
    std::unique_ptr<PlcPoller> m_poller;
    bool m_writes = false;
    QString m_notice;
    std::function<void(const QString&)> m_log;
};
