#include "update/LibraryLifetime.h"

#include "update/HostEnvironment.h"

#include <QTextCodec>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace LibraryLifetime {

namespace {

constexpr std::chrono::seconds kExitWait(2);

// Never destroyed: a worker may still hold it while the process ends.
struct Workers
{
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
};

Workers& workers()
{
    static Workers* instance = new Workers;
    return *instance;
}

void onExit()
{
    stopWorkers();
}

// What a check uses of Qt, set up on the host's thread before the exit
// handler is registered, so that its statics outlive the handler.
void prepareQt()
{
    QTextCodec::codecForName("UTF-8");
    HostEnvironment::hostFolder();
}

} // namespace

bool stopping()
{
    return workers().stopping.load();
}

WorkerScope::WorkerScope()
{
    std::lock_guard<std::mutex> guard(workers().lock);
    ++workers().running;
}

WorkerScope::~WorkerScope()
{
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    --w.running;
    w.ended.notify_all();
}

void registerExitHandler()
{
    std::atexit(onExit);
}

void startWorker(std::function<void()> fn)
{
    prepareQt();
    registerExitHandler();
    auto scope = std::make_shared<WorkerScope>();
    std::thread([scope, fn = std::move(fn)]() mutable {
        if (!stopping())
            fn();
        scope.reset();
    }).detach();
}

void stopWorkers()
{
    Workers& w = workers();
    w.stopping.store(true);
    std::unique_lock<std::mutex> guard(w.lock);
    w.ended.wait_for(guard, kExitWait, [&w] { return w.running == 0; });
}

} // namespace LibraryLifetime

// dlclose without the "nodelete" flag, or the end of the process.
__attribute__((destructor)) static void onUnload()
{
    LibraryLifetime::stopWorkers();
}
