#pragma once
// The running game's web client, polled by the loop so that finished requests call back on the main thread. In
// lockstep (headless) runs a frame first waits, up to LOCKSTEP_WAIT_SECONDS of real time, for the transfers under
// way, so an answer that comes at once (an unreachable host, a local file) lands in the same frame every run,
// however fast the frames go.
#include "engine/Engine.h"
#include "engine/platform/WebClient.h"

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
        if (client.PendingCount() > 0 && Engine::Current() && Engine::Current()->Background().Lockstep())
            client.WaitForPending(LOCKSTEP_WAIT_SECONDS);
        client.Poll();
    }

private:
    WebClient client;
    WebService* previous = nullptr;
    static inline WebService* current = nullptr;
};

}  // namespace engine
