#include "update/LibraryLifetime.h"

#include "update/CryptoLibrary.h"
#include "update/HostEnvironment.h"

#include <QTextCodec>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <vector>

namespace LibraryLifetime {

namespace {

constexpr int kExitWaitSeconds = 2;

// A check thread, joined when it has ended (its thread-local Qt data is
// cleaned up only then).
struct Thread
{
    pthread_t handle;
    std::shared_ptr<std::atomic<bool>> done;
    bool joined = false;
};

// Never destroyed: a worker may still hold it while the process ends.
struct Workers
{
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::condition_variable ended;
    int counted = 0;             // download threads (WorkerScope)
    std::vector<Thread> threads; // check threads (startWorker)
    std::vector<int> sockets;
    std::vector<std::function<void()>> onStop;
};

Workers& workers()
{
    static Workers* instance = new Workers;
    return *instance;
}

struct Start
{
    std::function<void()> fn;
    std::shared_ptr<std::atomic<bool>> done;
};

void* runThread(void* argument)
{
    std::unique_ptr<Start> start(static_cast<Start*>(argument));
    // An exception would end the host: the check gives up instead.
    try {
        if (!stopping())
            start->fn();
    } catch (...) {
    }
    start->done->store(true);
    return nullptr;
}

// Joins the check threads that have ended; the caller holds the lock.
void reapEnded(Workers& w)
{
    for (Thread& thread : w.threads) {
        if (!thread.joined && thread.done->load()) {
            pthread_join(thread.handle, nullptr);
            thread.joined = true;
        }
    }
    w.threads.erase(std::remove_if(w.threads.begin(), w.threads.end(),
                                   [](const Thread& t) { return t.joined; }),
                    w.threads.end());
}

void onExit()
{
    stopWorkers();
}

// What a check uses of Qt and OpenSSL (under libcurl), set up on the host's
// thread before the exit handler is registered: their own exit handlers and
// statics then outlive ours, which waits for the check.
void prepareLibraries()
{
    QTextCodec::codecForName("UTF-8");
    HostEnvironment::hostFolder();
    if (const CryptoLibrary* ssl = CryptoLibrary::instance()) {
        ssl->initCrypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS |
                            OPENSSL_INIT_ADD_ALL_DIGESTS | OPENSSL_INIT_LOAD_CONFIG,
                        nullptr);
        ssl->initSsl(0, nullptr);
    }
}

} // namespace

bool stopping()
{
    return workers().stopping.load();
}

WorkerScope::WorkerScope()
{
    pthread_setname_np(pthread_self(), kDownloadThreadName);
    std::lock_guard<std::mutex> guard(workers().lock);
    ++workers().counted;
}

WorkerScope::~WorkerScope()
{
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    --w.counted;
    w.ended.notify_all();
}

void registerExitHandler()
{
    std::atexit(onExit);
}

void startWorker(std::function<void()> fn)
{
    prepareLibraries();
    registerExitHandler();
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    reapEnded(w);
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto* start = new Start{std::move(fn), done};
    pthread_t handle;
    if (pthread_create(&handle, nullptr, runThread, start) != 0) {
        delete start;
        return;
    }
    pthread_setname_np(handle, kWorkerThreadName);
    w.threads.push_back({handle, done});
}

void onStop(std::function<void()> fn)
{
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    w.onStop.push_back(std::move(fn));
}

void addSocket(int fd)
{
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    w.sockets.push_back(fd);
    if (w.stopping.load())
        shutdown(fd, SHUT_RDWR);
}

void removeSocket(int fd)
{
    Workers& w = workers();
    std::lock_guard<std::mutex> guard(w.lock);
    w.sockets.erase(std::remove(w.sockets.begin(), w.sockets.end(), fd), w.sockets.end());
}

void stopWorkers()
{
    Workers& w = workers();
    w.stopping.store(true);
    std::vector<pthread_t> running;
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> guard(w.lock);
        hooks.swap(w.onStop);
        for (int fd : w.sockets)
            shutdown(fd, SHUT_RDWR);
        for (Thread& thread : w.threads) {
            if (!thread.joined) {
                running.push_back(thread.handle);
                thread.joined = true; // by this call, or never: nobody joins it again
            }
        }
    }
    // Without the lock: an ending worker may still need it.
    for (const std::function<void()>& hook : hooks)
        hook();
    timespec deadline = {};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kExitWaitSeconds;
    for (pthread_t handle : running)
        pthread_timedjoin_np(handle, nullptr, &deadline);
    std::unique_lock<std::mutex> guard(w.lock);
    w.ended.wait_until(guard, std::chrono::system_clock::now() + std::chrono::seconds(1),
                       [&w] { return w.counted == 0; });
}

} // namespace LibraryLifetime

// dlclose without the "nodelete" flag, or the end of the process.
__attribute__((destructor)) static void onUnload()
{
    LibraryLifetime::stopWorkers();
}
