#include "serial/InterruptWatcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The one pipe of the process; only the signal handler and handle() touch it.
int g_pipe[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    if (::write(g_pipe[1], &byte, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

} // namespace

InterruptWatcher::InterruptWatcher(std::function<void()> onInterrupt)
    : m_onInterrupt(std::move(onInterrupt))
{
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { handle(); });
    setHandler(onSignal);
}

InterruptWatcher::~InterruptWatcher()
{
    setHandler(SIG_DFL);
    delete m_notifier;
    for (int& end : g_pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void InterruptWatcher::handle()
{
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    setHandler(SIG_DFL); // a second Ctrl+C is not ignored
    if (m_interrupted)
        return;
    m_interrupted = true;
    m_onInterrupt();
}
