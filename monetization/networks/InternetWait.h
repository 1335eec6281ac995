#pragma once
// Waits, on a sequence runner, until the device reports the internet as reachable, looking every half second of
// real time, and then acts once. A second start while one waits is dropped with its action.
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

#include <functional>
#include <optional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

class InternetWait {
public:
    static constexpr float POLL_SECONDS = 0.5f;  // real seconds between two looks at the network

    InternetWait() = default;
    ~InternetWait() { Stop(); }
    InternetWait(const InternetWait&) = delete;
    InternetWait& operator=(const InternetWait&) = delete;

    void Start(engine::Component* runner, std::function<void()> onFinish);
    void Stop();
    bool IsRunning() const { return running.has_value(); }

private:
    engine::Sequence Poll(std::function<void()> onFinish);

    std::optional<engine::SequenceHandle> running;  // the running wait, or none
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
