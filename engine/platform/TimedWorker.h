#pragma once
// A background thread that runs jobs at moments of the program's real time, in the order they fall due (jobs due at
// the same moment in the order they were posted). Outside SDKs' stand-ins report on threads of this kind. In a
// build without threads (engine/platform/Threads.h) there is no thread: the frame loop runs the jobs due, on the
// main thread, at the very point where it would have waited for the thread in lockstep, so the order is the same.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class BackgroundWork;

class TimedWorker {
public:
    TimedWorker(BackgroundWork& work, std::string name);
    // Stops the thread; jobs that have not run are dropped. Must not be called from a job of this worker.
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // Runs `job` on this worker `delaySeconds` of real time from now (any thread). Inside a job of any worker, "now"
    // is the moment that job fell due, so chains of jobs keep exact times.
    void Post(double delaySeconds, std::function<void()> job);
    // Whether the calling thread is this worker's (without threads: whether a job of this worker is running).
    bool OnWorkerThread() const;
    // Whether the calling code runs inside a job of any worker (on its thread, or on the main thread without threads).
    static bool InJob();
    const std::string& Name() const { return name; }
    // Jobs waiting to run.
    size_t Pending();

private:
    friend class BackgroundWork;
    using Key = std::pair<double, uint64_t>;  // due time, then posting order

    void Run();
    void Wake();
    // Whether the first job may run now.
    bool FirstIsDue() const;
    // Lets the worker run every job due by `until` and waits until it has (lockstep, or always without threads);
    // true if any ran.
    bool RunDue(double until);
    // Without threads: runs the jobs due by `released` here, one by one.
    bool RunDueHere();

    BackgroundWork& work;
    const std::string name;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::map<Key, std::function<void()>> jobs;
    uint64_t posted = 0;
    uint64_t ran = 0;
    double released = -1;  // lockstep: jobs due by this moment may run (only while the frame loop waits for them)
    bool busy = false;
    bool stopping = false;
    std::thread thread;  // none in a build without threads
};

}  // namespace engine
