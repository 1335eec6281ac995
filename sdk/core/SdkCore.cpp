/*
 * Gives an SDK its delayed worker and its random draws behind one mutex. Posting and shutting down
 * meet on the worker pointer: once Shutdown has moved it out, later posts are dropped without a
 * sound.
 */
#include "sdk/core/SdkCore.h"

#include "engine/log/Log.h"
#include "engine/platform/TimedWorker.h"

namespace sdk {

// Each byte is xored in and then multiplied, with unsigned arithmetic so overflow wraps as
// defined. The unsigned char keeps bytes above 127 from depending on the platform's char sign.
uint64_t SdkSeed(uint64_t programSeed, const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    uint64_t z = programSeed ^ h;  // splitmix64 finaliser
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

SdkCore::SdkCore(engine::BackgroundWork& work, std::string name_, uint64_t seed, NetworkKnobs knobs_)
    : name(std::move(name_)), knobs(std::move(knobs_)), worker(std::make_unique<engine::TimedWorker>(work, name)),
      random(SdkSeed(seed, name)) {}

SdkCore::~SdkCore() { Shutdown(); }

void SdkCore::Post(double delaySeconds, std::function<void()> job) {
    std::lock_guard lock(mutex);
    if (worker) worker->Post(delaySeconds, std::move(job));
}

void SdkCore::Shutdown() {
    std::unique_ptr<engine::TimedWorker> stopping;
    {
        std::lock_guard lock(mutex);
        stopping = std::move(worker);
    }
    stopping.reset();  // joins outside the lock: a running job may still try to post
}

bool SdkCore::OnWorkerThread() const {
    std::lock_guard lock(mutex);
    return worker && worker->OnWorkerThread();
}

bool SdkCore::Chance(double p) {
    std::lock_guard lock(mutex);
    // The shift leaves 53 bits, which a double holds exactly, and the factor is 2 to the power of
    // -53. So u lies from 0 up to but not including 1: p = 0 is never true and p = 1 always is.
    const double u = static_cast<double>(random() >> 11) * (1.0 / 9007199254740992.0);
    return u < p;
}

double SdkCore::LoadLatency(const FormatKnobs& knobs) {
    // Chance locks the mutex itself, so this method must not hold it here.
    const bool spike = knobs.latencySpikeRate > 0 && Chance(knobs.latencySpikeRate);
    if (spike) engine::Log::Info("sandbox: {} answers a load after a latency spike of {} s", name, knobs.latencySpike);
    return std::max(MIN_ANSWER_SECONDS, spike ? knobs.latencySpike : knobs.loadLatency);
}

}  // namespace sdk
