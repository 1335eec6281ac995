#include "app/automation/EditorAdsPreview.h"

#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/scene/SceneLoader.h"

using Kesto_common::AdsService::EditorAdsWindow;

bool EditorAdsPreview::Load(engine::Engine& engine, std::string& error) {
    // The cached root counts only for the same world and while not destroyed; otherwise the
    // template is loaded again.
    if (root && !root->IsDestroyed() && world == &engine.GetWorld()) return true;
    world = &engine.GetWorld();
    try {
        const size_t before = world->RootCount();
        engine::SceneLoader::LoadFile(*world, engine::Assets::Root(), TEMPLATE);
        // The first root added by the load becomes the one Window searches. If nothing was added,
        // root is null and the load is reported as failed below.
        root = world->RootCount() > before ? world->Root(before) : nullptr;
        for (size_t i = before; i < world->RootCount(); ++i) world->KeepAlive(*world->Root(i));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!root) return error = std::string(TEMPLATE) + " holds no window", false;
    return true;
}

EditorAdsWindow* EditorAdsPreview::Window(const char* name) const {
    engine::SceneObject* o = root ? root->FindChild(std::string("EditorAdsCanvas/") + name) : nullptr;
    return o ? o->GetComponent<EditorAdsWindow>() : nullptr;
}

bool EditorAdsPreview::Run(engine::Engine& engine, const std::string& what, std::string& error) {
    const char* name = what == "interstitial" ? "EditorInterstitial"
                       : what == "reward"     ? "EditorReward"
                       : what == "banner" || what == "hide-banner" ? "EditorBanner"
                                                                   : nullptr;
    // The word is checked before Load, so a mistyped format loads nothing.
    if (!name) return error = "unknown format \"" + what + "\" (interstitial, reward, banner, hide-banner)", false;
    if (!Load(engine, error)) return false;
    EditorAdsWindow* window = Window(name);
    if (!window) return error = std::string(TEMPLATE) + " has no " + name, false;
    if (what == "hide-banner") {
        window->Object().SetActive(false);
        return true;
    }
    // The lambdas copy what, because the windows call them after Run has returned and its
    // reference parameter may be gone.
    window->Init([what] { engine::Log::Info("editor ad: {} link opened", what); },
                 [what](bool watched) { engine::Log::Info("editor ad: {} closed ({})", what, watched); });
    window->Show();
    return true;
}

// One key is handled per frame: F6 wins over F7, and F7 over F8.
void EditorAdsPreview::PollKeys(engine::Engine& engine) {
    if (!engine::BuildFlavour::IsDebug()) return;
    const engine::Input& keys = engine.GetInput();
    std::string error;
    const char* what = nullptr;
    if (keys.keyDownThisFrame(engine::Key::F6)) what = "interstitial";
    else if (keys.keyDownThisFrame(engine::Key::F7)) what = "reward";
    else if (keys.keyDownThisFrame(engine::Key::F8)) {
        // The toggle reads the window's own active flag instead of keeping one, so it stays right
        // when a script hid the banner. If Load fails here, what becomes "banner" and Run fails in
        // turn, which logs the reason.
        const EditorAdsWindow* banner = Load(engine, error) ? Window("EditorBanner") : nullptr;
        what = banner && banner->Object().ActiveSelf() ? "hide-banner" : "banner";
    }
    if (what && !Run(engine, what, error)) engine::Log::Error("editor ad: {}", error);
}
