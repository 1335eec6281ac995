#pragma once
// The running game's web client, polled by the loop so that finished requests call back on the main thread.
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

    void OnFrameEnd(double) override { client.Poll(); }

private:
    WebClient client;
    WebService* previous = nullptr;
    static inline WebService* current = nullptr;
};

}  // namespace engine
