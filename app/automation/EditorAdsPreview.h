#pragma once
// Puts up the developer builds' stand-in ad windows (EditorAdsWindow) over the running scene: the automation's
// `editor-ad` command in any build, and in a developer build the keys F6 (interstitial), F7 (rewarded) and F8
// (banner on and off). Each close is logged, so testers and scripts see whether the "ad" was watched.
#include "engine/Engine.h"
#include "monetization/ads/editor/EditorAdsWindow.h"

#include <string>

class EditorAdsPreview {
public:
    static constexpr const char* TEMPLATE = "scenes/ads/EditorAdsWindow.yaml";

    // "interstitial", "reward", "banner", "hide-banner"; false with a reason otherwise.
    bool Run(engine::Engine& engine, const std::string& what, std::string& error);
    // Developer builds: the keys fed for the coming frame.
    void PollKeys(engine::Engine& engine);

private:
    bool Load(engine::Engine& engine, std::string& error);
    Kesto_common::AdsService::EditorAdsWindow* Window(const char* name) const;

    engine::World* world = nullptr;
    engine::SceneObject* root = nullptr;
};
