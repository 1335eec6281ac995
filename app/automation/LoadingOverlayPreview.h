#pragma once
// Puts the loading overlays (LoadingUi, InterstitialLoadingUi) over the running scene for testers: the
// automation's `loading-overlay` command. The overlays belong to the scene they were put in, as a scene's own
// would, so the interstitial one is found the way the game finds it. The end of each bar and the close are logged.
#include "engine/Engine.h"

#include <optional>
#include <string>

class LoadingOverlayPreview {
public:
    static constexpr const char* TEMPLATE = "scenes/ads/LoadingOverlay.yaml";
    static constexpr const char* ROOT = "LoadingOverlays";

    // "plain" or "interstitial" with the bar's seconds (default: the overlay's own, 3), or "hide"; false with a
    // reason otherwise. A wait that is not positive is the overlay's to refuse (its error line).
    bool Run(engine::Engine& engine, const std::string& what, std::optional<float> seconds, std::string& error);

private:
    engine::SceneObject* Load(engine::Engine& engine, std::string& error);
};
