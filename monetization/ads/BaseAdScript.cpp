/*
 * Gives ad scripts their shared start-up, main-thread hand-over and timed waits. BeginInit stores
 * the sequence host and the queue that the other methods rely on; until then, work given to them
 * is logged as an error and dropped.
 */
#include "monetization/ads/BaseAdScript.h"

#include "engine/log/Log.h"

namespace {

// Both parameters are taken by value, so the coroutine owns them while it is suspended and the
// caller's copies may go.
engine::Sequence WaitThen(float seconds, std::function<void()> action) {
    co_await engine::WaitSecondsRealtime(seconds);
    if (action) action();
}

}  // namespace

void BaseAdScript::BeginInit(const std::string& name, engine::Component* runner, IMainThreadExecutor* executor,
                             const AppConfig& appConfig, KestoSubmodules::KestoCommon::App::MobileStoreConfig& storeConfig) {
    if (const auto* config = appConfig.TargetStoreConfig()) storeConfig = *config;
    // Set before the first log line, which is prefixed with this name.
    ScriptName(name);
    ScriptLog("Init");
    SetSequenceRunner(runner);
    SetMaintThreadExecutor(executor);
}

void BaseAdScript::CallInMainThread(std::function<void()> action) {
    if (!mainThreadExecutor) {
        engine::Log::Error("{} - no main thread queue: the work is dropped", ScriptName());
        return;
    }
    mainThreadExecutor->ExecuteInMainThread(std::move(action));
}

engine::SequenceHandle BaseAdScript::StartSequence(engine::Sequence sequence) {
    if (!sequenceRunner) {
        engine::Log::Error("{} - no sequence host: the timed work is dropped", ScriptName());
        // An empty handle, which callers may still pass to StopSequence.
        return {};
    }
    return sequenceRunner->StartSequence(std::move(sequence));
}

void BaseAdScript::StopSequence(engine::SequenceHandle sequence) { sequence.Stop(); }

engine::SequenceHandle BaseAdScript::Wait(float seconds, std::function<void()> action) {
    return StartSequence(WaitThen(seconds, std::move(action)));
}
