#pragma once
// The program's background workers and the real time they run their jobs by. Windowed, a worker runs each job once
// the frame loop's real time has reached it; in lockstep (headless) the frame loop also waits, worker by worker,
// until every job due by the frame's real time has run, so whatever workers hand to the main thread arrives at the
// same frame in every run, however the threads are scheduled. Without threads every frame runs the due jobs on the
// main thread in that same order, windowed or not.
#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

class TimedWorker;

class BackgroundWork {
public:
    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Headless runs switch lockstep on before the first frame.
    void SetLockstep(bool on) { lockstep = on; }
    bool Lockstep() const { return lockstep; }

    // Publishes the frame's real time (seconds since start) to the workers; in lockstep, returns only once every
    // job due by then has run, including jobs those jobs posted for the same moment on any worker.
    void AdvanceTo(double realNow);
    // The real time published last (any thread).
    double Now() const { return now.load(); }

private:
    friend class TimedWorker;
    void Add(TimedWorker* worker);
    void Remove(TimedWorker* worker);

    std::atomic<double> now{0};
    bool lockstep = false;
    std::mutex workersMutex;              // guards `workers` against workers made or ended on other threads
    std::vector<TimedWorker*> workers;    // in order of creation: lockstep releases them in this order
};

}  // namespace engine
