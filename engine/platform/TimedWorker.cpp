#include "engine/platform/TimedWorker.h"

#include "engine/platform/BackgroundWork.h"
#include "engine/platform/Threads.h"

namespace engine {

namespace {
// The moment the job running on this thread fell due; negative outside jobs.
thread_local double currentDue = -1;
// Without threads: the worker whose job runs now on the main thread.
const TimedWorker* runningHere = nullptr;
}  // namespace

TimedWorker::TimedWorker(BackgroundWork& work_, std::string name_) : work(work_), name(std::move(name_)) {
    if constexpr (Threads::ON) thread = std::thread([this] { Run(); });
    work.Add(this);
}

bool TimedWorker::InJob() { return currentDue >= 0; }

bool TimedWorker::OnWorkerThread() const {
    if constexpr (Threads::ON) return std::this_thread::get_id() == thread.get_id();
    return runningHere == this;
}

TimedWorker::~TimedWorker() {
    work.Remove(this);
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void TimedWorker::Post(double delaySeconds, std::function<void()> job) {
    const double base = currentDue >= 0 ? currentDue : work.Now();
    {
        std::lock_guard lock(mutex);
        jobs.emplace(Key{base + (delaySeconds > 0 ? delaySeconds : 0), posted++}, std::move(job));
    }
    wake.notify_all();
}

size_t TimedWorker::Pending() {
    std::lock_guard lock(mutex);
    return jobs.size();
}

void TimedWorker::Wake() { wake.notify_all(); }

bool TimedWorker::FirstIsDue() const {
    if (jobs.empty()) return false;
    const double due = jobs.begin()->first.first;
    return due <= (work.Lockstep() ? released : work.Now());
}

void TimedWorker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || FirstIsDue(); });
        if (stopping) return;
        auto node = jobs.extract(jobs.begin());
        busy = true;
        lock.unlock();
        currentDue = node.key().first;
        node.mapped()();
        currentDue = -1;
        node.mapped() = nullptr;  // the job's captures die on this thread, outside the lock
        lock.lock();
        busy = false;
        ++ran;
        idle.notify_all();
    }
}

bool TimedWorker::RunDueHere() {
    bool any = false;
    std::unique_lock lock(mutex);
    while (!stopping && FirstIsDue()) {
        auto node = jobs.extract(jobs.begin());
        lock.unlock();
        const double outerDue = currentDue;
        const TimedWorker* outer = runningHere;
        currentDue = node.key().first;
        runningHere = this;
        node.mapped()();
        node.mapped() = nullptr;  // the job's captures die now, as they would on the worker
        currentDue = outerDue;
        runningHere = outer;
        any = true;
        lock.lock();
        ++ran;
    }
    return any;
}

bool TimedWorker::RunDue(double until) {
    if constexpr (!Threads::ON) {
        {
            std::lock_guard lock(mutex);
            released = until;
        }
        const bool any = RunDueHere();
        std::lock_guard lock(mutex);
        released = -1;  // what is posted from now on waits for the next frame's release
        return any;
    }
    std::unique_lock lock(mutex);
    const uint64_t before = ran;
    released = until;
    if (!busy && !FirstIsDue()) {
        // Nothing due: the thread is left asleep rather than woken to find so (most frames).
        released = -1;
        return false;
    }
    wake.notify_all();
    idle.wait(lock, [&] { return stopping || (!busy && !FirstIsDue()); });
    released = -1;  // what is posted from now on waits for the next frame's release
    return ran != before;
}

}  // namespace engine
