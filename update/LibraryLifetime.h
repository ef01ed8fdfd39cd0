#pragma once

#include <functional>

// The library's threads against the host's exit. A host may return from main
// (or unload the library) while a check or a download runs; the threads must
// not touch state that the exit is destroying. So the process-wide state is
// never destroyed, every worker is counted, and at exit a stop is requested
// that libcurl's callbacks and the parsing loops honour, and the workers are
// waited for (at most two seconds).
namespace LibraryLifetime {

// True once the host is exiting: every transfer and loop ends at once.
bool stopping();

// The names of the library's threads, so that a thread list (top -H, a
// test) tells its work apart: a check's worker (startWorker) and a download
// (WorkerScope).
inline constexpr const char* kWorkerThreadName = "ztversion-work";
inline constexpr const char* kDownloadThreadName = "ztversion-down";

// Runs fn on a new detached thread that the exit waits for. Registers the
// exit handler first, after touching what the thread will use, so that the
// handler runs before the statics it needs are destroyed.
void startWorker(std::function<void()> fn);

// Runs fn first when the stop is requested (quits the library's own
// application, whose thread is then waited for like a check).
void onStop(std::function<void()> fn);

// Counts a thread that the library starts and joins itself (the download
// workers), from its start to its end, and names it.
class WorkerScope
{
public:
    WorkerScope();
    ~WorkerScope();
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;
};

// Registers the exit handler (again): the handlers that run first at exit are
// the ones registered last, so this is called after loading libraries that
// register their own (libcurl's TLS library).
void registerExitHandler();

// The sockets of running transfers: the stop shuts them down, so that a
// transfer waiting for the server ends at once instead of at libcurl's next
// progress call.
void addSocket(int fd);
void removeSocket(int fd);

// Requests the stop and waits for the workers; what the exit handler and the
// library's destructor run.
void stopWorkers();

} // namespace LibraryLifetime
