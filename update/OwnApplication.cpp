#include "update/OwnApplication.h"

#include "update/LibraryLifetime.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace OwnApplication {

namespace {

constexpr auto kParkWait = std::chrono::seconds(2);

std::atomic<QCoreApplication*> g_application{nullptr};
// The host's own application object, once seen; and whether it has quit.
std::atomic<bool> g_hostHadApplication{false};
std::atomic<bool> g_hostQuit{false};

void noteHostQuit()
{
    g_hostQuit.store(true);
}

// The thread parks here once its event loop has ended at the host's exit:
// nothing of Qt runs on it any more while the exit destroys Qt's statics,
// and the application object is never destroyed (the process is ending).
struct Park
{
    std::mutex lock;
    std::condition_variable changed;
    bool parked = false;
};

Park& park()
{
    static Park* instance = new Park;
    return *instance;
}

void chooseDisplay()
{
    const bool display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void run(std::promise<QCoreApplication*>& ready)
{
    static int argc = 1;
    static char name[] = "ZtVersion";
    static char* argv[] = {name, nullptr};
    chooseDisplay();
    auto* application = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    g_application.store(application);
    ready.set_value(application);
    application->exec();
    Park& p = park();
    std::unique_lock<std::mutex> guard(p.lock);
    p.parked = true;
    p.changed.notify_all();
    p.changed.wait(guard, [] { return false; });
}

// At the host's exit: ends the event loop and waits until the thread parks.
void stop()
{
    QCoreApplication* application = g_application.load();
    if (!application)
        return;
    QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
    Park& p = park();
    std::unique_lock<std::mutex> guard(p.lock);
    p.changed.wait_for(guard, kParkWait, [&p] { return p.parked; });
}

} // namespace

void watchHost()
{
    QCoreApplication* host = QCoreApplication::instance();
    if (!host || host == g_application.load())
        return;
    // Once per host application: its destruction runs the post routines.
    static std::atomic<QCoreApplication*> watched{nullptr};
    if (watched.exchange(host) == host)
        return;
    g_hostHadApplication.store(true);
    qAddPostRoutine(noteHostQuit);
    QObject::connect(host, &QCoreApplication::aboutToQuit, host, noteHostQuit,
                     Qt::DirectConnection);
}

bool hostEnded()
{
    return g_hostQuit.load() || LibraryLifetime::stopping();
}

QCoreApplication* instance()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance() || g_hostHadApplication.load() || hostEnded())
            return; // the host has or had one, or it is ending
        auto ready = std::make_shared<std::promise<QCoreApplication*>>();
        std::future<QCoreApplication*> started = ready->get_future();
        LibraryLifetime::onStop(stop);
        // Not a counted worker: the exit does not join it, it parks.
        std::thread([ready] { run(*ready); }).detach();
        started.wait();
    });
    return g_application.load();
}

bool isOwn()
{
    QCoreApplication* own = g_application.load();
    return own && own == QCoreApplication::instance();
}

} // namespace OwnApplication
