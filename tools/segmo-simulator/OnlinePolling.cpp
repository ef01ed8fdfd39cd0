#include "tools/segmo-simulator/OnlinePolling.h"

OnlinePolling::OnlinePolling(std::unique_ptr<OnlineSimulation> online, int intervalMs,
                             QObject* parent)
    : QObject(parent), m_online(std::move(online)), m_intervalMs(intervalMs)
{
    // A single thread, so that polls never overlap.
    m_worker.setMaxThreadCount(1);
    // Single-shot, and restarted only in finished(), so the interval runs from the end of one poll
    // to the start of the next.
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &OnlinePolling::pollNow);
}

OnlinePolling::~OnlinePolling()
{
    // The timer is stopped, the poll in flight is cancelled and waited for, and only then is the
    // link closed.
    m_next.stop();
    m_online->cancel();
    m_worker.waitForDone();
    m_online->close();
}

void OnlinePolling::start()
{
    // A zero timeout makes the first poll start on the next pass of the event loop.
    m_next.start(0);
}

void OnlinePolling::pollNow()
{
    m_worker.start([this] {
        const PlcPoller::Result result = m_online->fetch();
        // Queued to this object: dropped if the window closed meanwhile.
        QMetaObject::invokeMethod(
            this, [this, result] { finished(result); }, Qt::QueuedConnection);
    });
}

void OnlinePolling::finished(const PlcPoller::Result& result)
{
    m_online->show(result);
    emit polled(result);
    m_next.start(m_intervalMs);
}
