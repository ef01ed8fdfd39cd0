#pragma once

#include "online/OnlineSimulation.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <memory>

// The window's polls of a live PLC, one after another at an interval: the
// requests of each run on a worker thread so that the window never waits for
// a slow or silent PLC; the values reach the panel on the window's thread.
class OnlinePolling : public QObject
{
    Q_OBJECT

public:
    OnlinePolling(std::unique_ptr<OnlineSimulation> online, int intervalMs, QObject* parent);
    // Waits for a poll on its way, so that the link outlives it.
    ~OnlinePolling() override;

    OnlineSimulation& online() { return *m_online; }
    void start();

signals:
    // A poll ended; on success its values are in the panel already.
    void polled(const PlcPoller::Result& result);

private:
    void pollNow();
    void finished(const PlcPoller::Result& result);

    std::unique_ptr<OnlineSimulation> m_online;
    int m_intervalMs;
    QThreadPool m_worker;
    QTimer m_next;
};
