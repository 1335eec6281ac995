#pragma once
// A headless loop in lockstep for the stand-in SDKs' tests: frames of 1/60 s, so worker jobs fall due at exact
// frames, and a record of what the SDKs reported and whether it came from the SDK's worker.
#include "engine/Engine.h"
#include "engine/platform/TimedWorker.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SdkTestRig {
public:
    SdkTestRig() { engine.Background().SetLockstep(true); }

    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    }
    // Clicks a button of the stand-ins' screens, as a tap would; false when it is not on screen.
    bool Click(const std::string& name) {
        engine::SceneObject* o = engine.GetWorld().Find(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b) return false;
        b->Click();
        return true;
    }
    bool Shown(const std::string& name) { return engine.GetWorld().Find(name) != nullptr; }

    // Records an event; called from the SDK's thread (without threads: from a job of its worker, which the loop
    // runs on the main thread between frames, never inside the call that asked for it).
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
        if (std::this_thread::get_id() == mainThread && !engine::TimedWorker::InJob()) onMainThread = true;
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    bool AnyOnMainThread() const { return onMainThread; }

    engine::Engine engine;

private:
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> events;
    std::atomic<bool> onMainThread{false};
};
