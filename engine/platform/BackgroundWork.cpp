#include "engine/platform/BackgroundWork.h"

#include "engine/log/Log.h"
#include "engine/platform/Threads.h"
#include "engine/platform/TimedWorker.h"

#include <algorithm>

namespace engine {

BackgroundWork::~BackgroundWork() {
    std::lock_guard lock(workersMutex);
    if (!workers.empty()) Log::Error("background work ended before " + workers.front()->Name());
}

void BackgroundWork::AdvanceTo(double realNow) {
    now.store(realNow);
    std::vector<TimedWorker*> snapshot;
    {
        std::lock_guard lock(workersMutex);
        snapshot = workers;
    }
    if (!lockstep && Threads::ON) {
        for (auto* w : snapshot) w->Wake();
        return;
    }
    // Without threads every frame runs the due jobs here, as lockstep does. One worker at a time, so jobs that hand work to each other or to the main thread do so in one order; again
    // until a whole pass ran nothing, since a job may post work due now on a worker released before it.
    for (bool ranAny = true; ranAny;) {
        ranAny = false;
        for (auto* w : snapshot) ranAny |= w->RunDue(realNow);
    }
}

void BackgroundWork::Add(TimedWorker* worker) {
    std::lock_guard lock(workersMutex);
    workers.push_back(worker);
}

void BackgroundWork::Remove(TimedWorker* worker) {
    std::lock_guard lock(workersMutex);
    workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
}

}  // namespace engine
