/*
 * Polls for a reachable network and then runs one action, with `running` serving both as the
 * handle to stop the wait and as the flag that blocks a second one.
 */
#include "monetization/networks/InternetWait.h"

#include "engine/platform/Platform.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

namespace {
bool Offline() {
    return engine::Platform::GetDevice().Network().Current() == engine::NetworkReachability::NotReachable;
}
}  // namespace

void InternetWait::Start(engine::Component* runner, std::function<void()> onFinish) {
    if (running || !runner) return;
    running = engine::SequenceHandle{};  // running from here: the first look is taken inside StartSequence
    const engine::SequenceHandle handle = runner->StartSequence(Poll(std::move(onFinish)));
    // If the network was reachable at once, Poll has already finished and cleared `running`, so
    // the finished sequence's handle is not stored.
    if (running) running = handle;
}

void InternetWait::Stop() {
    if (running) running->Stop();
    running.reset();
}

engine::Sequence InternetWait::Poll(std::function<void()> onFinish) {
    while (Offline()) co_await engine::WaitSecondsRealtime(POLL_SECONDS);
    // The wait still counts as running during the action, so a Start made from inside it is
    // dropped.
    if (onFinish) onFinish();
    running.reset();
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
