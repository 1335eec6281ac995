/*
 * Shows or hides the two loading overlays in the current scene. Run checks the word, gets the
 * overlay root from Load, finds both overlays, then hides them or resets and starts the chosen one
 * with logging callbacks.
 */
#include "app/automation/LoadingOverlayPreview.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "monetization/ads/InterstitialLoadingUi.h"
#include "monetization/ads/LoadingUi.h"

// The overlays of the current scene, loaded into it the first time it is asked for them.
engine::SceneObject* LoadingOverlayPreview::Load(engine::Engine& engine, std::string& error) {
    engine::World& world = engine.GetWorld();
    // The root is looked up by name on each call instead of being cached, so after a scene change
    // that removed it the template is loaded again.
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (world.Root(i)->name == ROOT && !world.Root(i)->IsDestroyed()) return world.Root(i);
    try {
        const size_t before = world.RootCount();
        engine::SceneLoader::LoadFile(world, engine::Assets::Root(), TEMPLATE);
        if (world.RootCount() > before && world.Root(before)->name == ROOT) return world.Root(before);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    error = std::string(TEMPLATE) + " holds no " + ROOT;
    return nullptr;
}

bool LoadingOverlayPreview::Run(engine::Engine& engine, const std::string& what, std::optional<float> seconds,
                                std::string& error) {
    // Checked before Load, so an unknown word puts nothing into the scene.
    if (what != "plain" && what != "interstitial" && what != "hide")
        return error = "unknown overlay \"" + what + "\" (plain, interstitial, hide)", false;
    engine::SceneObject* root = Load(engine, error);
    if (!root) return false;
    engine::SceneObject* plainObject = root->FindChild("LoadingOverlayCanvas/Loading");
    LoadingUi* plain = plainObject ? plainObject->GetComponent<LoadingUi>() : nullptr;
    // The plain overlay is found by its path under the root, the interstitial one through its
    // static Instance. Both must exist, whichever was asked for, because "hide" switches off both.
    InterstitialLoadingUi* interstitial = InterstitialLoadingUi::Instance();
    if (!plain || !interstitial) return error = std::string(TEMPLATE) + " lacks an overlay", false;
    if (what == "hide") {
        plain->Object().SetActive(false);
        interstitial->Object().SetActive(false);
        return true;
    }
    if (what == "plain") {
        // The reset comes first, so that settings from an earlier run do not carry over into this
        // one.
        plain->ResetToDefaults();
        plain->StartLoadingAnim([] { engine::Log::Info("loading overlay: plain done"); }, seconds.value_or(3));
        return true;
    }
    interstitial->ResetToDefaults();
    interstitial->OnClosed = [] { engine::Log::Info("loading overlay: interstitial closed"); };
    const auto done = [] { engine::Log::Info("loading overlay: interstitial done"); };
    // Without a given time the argument is left out, so the overlay's own default applies; the
    // plain branch passes 3 itself.
    if (seconds) interstitial->StartLoadingAnim(done, *seconds);
    else interstitial->StartLoadingAnim(done);
    return true;
}
