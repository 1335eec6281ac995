#pragma once
// Ties the preferences store to the loop: a commit at most once a second, and on every scene load, focus loss and exit.
#include "engine/Engine.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

class PreferencesService : public EngineService {
public:
    explicit PreferencesService(PreferencesStore& store) : store(store) {}
    void OnFrameEnd(double realNow) override {
        store.Tick(realNow - last);
        last = realNow;
    }
    void OnSceneLoading() override { store.Flush(); }
    void OnFocusLost() override { store.Flush(); }
    void OnShutdown() override { store.Flush(); }

private:
    PreferencesStore& store;
    double last = 0;
};

}  // namespace engine
