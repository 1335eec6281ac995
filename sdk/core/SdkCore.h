#pragma once
// What every stand-in SDK is built on: its own worker thread (every callback of the SDK runs there, as with the real
// SDKs), its sandbox knobs and its own seeded random source. Random draws are made on the calling thread, inside
// the SDK call that needs them, so their order follows the game's calls and never the threads' timing.
#include "sdk/sandbox/SandboxConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace engine {
class BackgroundWork;
class TimedWorker;
}  // namespace engine

namespace sdk {

class SdkCore {
public:
    // The shortest time an SDK takes to answer (real seconds): never within the call, so handlers attached right
    // after a request still hear its answer.
    static constexpr double MIN_ANSWER_SECONDS = 1.0 / 60;

    SdkCore(engine::BackgroundWork& work, std::string name, uint64_t seed, NetworkKnobs knobs);
    ~SdkCore();
    SdkCore(const SdkCore&) = delete;
    SdkCore& operator=(const SdkCore&) = delete;

    const std::string& Name() const { return name; }
    const NetworkKnobs& Knobs() const { return knobs; }

    // Runs `job` on the worker `delaySeconds` of real time from now (any thread); dropped once shut down.
    void Post(double delaySeconds, std::function<void()> job);
    // Stops the worker and drops its pending jobs; afterwards nothing of this SDK runs. Not from a job of its own.
    void Shutdown();
    bool OnWorkerThread() const;

    // One draw: true with probability p (any thread; the draws are serialised).
    bool Chance(double p);
    // Real seconds until a load of this format is answered: its latency, or a spike's (a draw only while spikes
    // are asked for, so files without them draw as before); never less than MIN_ANSWER_SECONDS.
    double LoadLatency(const FormatKnobs& knobs);

private:
    const std::string name;
    const NetworkKnobs knobs;
    mutable std::mutex mutex;                      // guards the worker's presence and the generator
    std::unique_ptr<engine::TimedWorker> worker;
    std::mt19937_64 random;
};

// The seed of one SDK's generator: the program's seed mixed with the SDK's name, so the SDKs draw independently.
uint64_t SdkSeed(uint64_t programSeed, const std::string& name);

}  // namespace sdk
