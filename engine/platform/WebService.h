#pragma once
// The running game's web client, polled by the loop so that finished requests call back on the main thread. In
// lockstep (headless) runs a frame first waits, up to LOCKSTEP_WAIT_SECONDS of real time, for the transfers under
// way, so an answer that comes at once (an unreachable host, a local file) lands in the same frame every run,
// however fast the frames go. In a browser page, where a frame cannot wait, the frame loop holds the next frame
// instead (HoldsNextFrame), which keeps the same order.
#include "engine/Engine.h"
#include "engine/platform/Threads.h"
#include "engine/platform/WebClient.h"

#include <chrono>

namespace engine {

class WebService : public EngineService {
public:
    WebService() : previous(current) { current = this; }
    ~WebService() override {
        if (current == this) current = previous;
    }
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // The client of the running game; null before the program made one.
    static WebClient* Client() { return current ? &current->client : nullptr; }

    static constexpr double LOCKSTEP_WAIT_SECONDS = 5;

    void OnFrameEnd(double) override {
        if (client.PendingCount() > 0 && Engine::Current() && Engine::Current()->Background().Lockstep()) {
            if constexpr (Threads::MAY_BLOCK) {
                client.WaitForPending(LOCKSTEP_WAIT_SECONDS);
            } else if (!client.WaitForPending(0)) {
                holdingSince = std::chrono::steady_clock::now();
                holding = true;
                return;  // polled once the loop lets the next frame go
            }
        }
        client.Poll();
    }

    // True while a lockstep frame's answers are still under way where the frame could not wait for them: the loop
    // then runs no frame. Once they are in, or LOCKSTEP_WAIT_SECONDS have passed, they are polled and this is false.
    bool HoldsNextFrame() {
        if (!holding) return false;
        const std::chrono::duration<double> held = std::chrono::steady_clock::now() - holdingSince;
        if (!client.WaitForPending(0) && held.count() < LOCKSTEP_WAIT_SECONDS) return true;
        holding = false;
        client.Poll();
        return false;
    }

private:
    WebClient client;
    bool holding = false;
    std::chrono::steady_clock::time_point holdingSince;
    WebService* previous = nullptr;
    static inline WebService* current = nullptr;
};

}  // namespace engine
