/*
 * Drives the game: Frame advances the clock, then runs starts, fixed steps with physics, the tap,
 * updates, sequences, late updates and destruction, and only then a scene change asked for by
 * LoadScene. An Engine makes itself, its clock and its input current and puts the previous ones
 * back when destroyed, so nested engines must end in reverse order. Registered services are told
 * of focus changes, scene loads, frame ends and shutdown.
 */
#include "engine/Engine.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine() : previous(current) {
    current = this;
    previousClock = Clock::Current();
    Clock::Current() = &clock;
    previousInput = Input::Current();
    Input::Current() = &input;
}

Engine::~Engine() {
    // Services shut down while the world still exists, and the world is cleared while this
    // engine's clock and input are still current, as components may use them while being
    // destroyed.
    Shutdown();
    world.ClearAll();
    Clock::Current() = previousClock;
    Input::Current() = previousInput;
    if (current == this) current = previous;
}

Engine* Engine::Current() { return current; }

void Engine::RemoveService(EngineService* service) {
    services.erase(std::remove(services.begin(), services.end(), service), services.end());
}

void Engine::NotifyFocusLost() {
    for (auto* s : services) s->OnFocusLost();
}

void Engine::NotifyFocusGained() {
    for (auto* s : services) s->OnFocusGained();
}

void Engine::Shutdown() {
    if (shutDown) return;
    shutDown = true;
    for (auto* s : services) s->OnShutdown();
}

// Only notes the name, because loading at once would clear objects whose code is still running.
// The last request in a frame wins.
void Engine::LoadScene(const std::string& name) { pendingScene = name; }

bool Engine::IsSceneName(const std::string& name) {
    // The name becomes part of a file path, so "level_2" passes while "../x" and an empty name do
    // not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    // Drops an earlier LoadScene request, which would otherwise replace this scene at the end of
    // the frame.
    pendingScene.clear();
    PerformSceneLoad(name);
    if (error) *error = loadError;
    return loadError.empty();
}

void Engine::PerformSceneLoad(const std::string& name) {
    for (auto* s : services) s->OnSceneLoading();
    world.Clear();
    loadError.clear();
    try {
        if (!IsSceneName(name)) throw std::runtime_error("not a scene name (letters, digits, '_' and '-')");
        loadingScene = true;
        SceneLoader::LoadFile(world, Assets::Root(), "scenes/" + name + ".yaml");
        loadingScene = false;
        sceneName = name;
        sceneLoadedAtFrame = clock.frameCount;
        Log::Info("scene loaded: {}", name);
        // Iterates over a copy, so a service may register or remove services from within the
        // callback.
        for (auto* s : std::vector<EngineService*>(services)) s->OnSceneLoaded();
        SceneLoader::DropUnusedTrees(world);
#if defined(__GLIBC__)
        // Reading a scene file leaves the heap full of holes where its parse tree was; the whole pages among them
        // go back to the system now, before the new scene's pictures are made.
        malloc_trim(0);
#endif
    } catch (const std::exception& e) {
        loadingScene = false;
        loadError = e.what();
        Log::Error("cannot load scene \"{}\": {}", name, loadError);
    }
}

void Engine::Frame(double realSeconds) {
    clock.unscaledDeltaTime = realSeconds;
    clock.realtime += realSeconds;
    // A long stall is cut to MAX_FRAME_TIME, which bounds the fixed steps run below; realtime
    // still takes the full length.
    clock.deltaTime = std::min(realSeconds, Clock::MAX_FRAME_TIME) * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
    sequences.SetClock(clock.frameCount, clock.time, clock.realtime);
    background.AdvanceTo(clock.realtime);

    world.RunPendingStarts();
    fixedAccumulator += clock.deltaTime;
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01. The small tolerance keeps rounding error from delaying a step that is due.
    while (fixedAccumulator >= Clock::FIXED_STEP - 1e-9) {
        fixedAccumulator -= Clock::FIXED_STEP;
        clock.inFixedStep = true;
        world.RunFixedUpdates();
        physics.Step(static_cast<float>(Clock::FIXED_STEP));
        clock.inFixedStep = false;
    }
    DispatchTap();
    // Objects made by the fixed steps or the tap get their Start before their first Update.
    world.RunPendingStarts();
    world.RunUpdates();
    sequences.ResumeDue();
    world.RunLateUpdates();
    world.FlushDestroyed();
    if (!pendingScene.empty()) {
        // Emptied before loading, so a scene requested during the load stays pending for the next
        // frame.
        const std::string next = std::exchange(pendingScene, {});
        PerformSceneLoad(next);
    }
    for (auto* s : services) s->OnFrameEnd(clock.realtime);
    input.ClearFrameEdges();
}

Collider2D* Engine::PickCollider(Vector2 screen) const {
    const Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    const Vector3 p = cam->ScreenToWorldPoint(screen);
    Collider2D* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    for (Collider2D* c : physics.Colliders()) {
        if (!c->IsActiveAndEnabled() || !c->OverlapPoint({p.x, p.y})) continue;
        const auto* sr = c->GetComponent<SpriteRenderer>();
        // The higher sorting order wins whatever the z, and a collider without a sprite counts as
        // order 0; z decides only between equal orders, the smaller one winning.
        const int order = sr ? sr->sortingOrder : 0;
        const float z = c->GetTransform().Position().z;
        // Later colliders win ties, as later objects draw on top.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = c;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

bool Engine::DeliverTap(SceneObject& object) {
    // The pointers are collected first because OnTap may add components and so change the list
    // being walked.
    std::vector<Component*> targets;
    for (const auto& c : object.Components()) targets.push_back(c.get());
    bool heard = false;
    for (Component* c : targets) {
        if (!c->IsActiveAndEnabled()) continue;
        c->OnTap();
        heard = heard || !c->noTap;
    }
    return heard;
}

void Engine::DispatchTap() {
    const auto tap = input.TakeTap();
    if (!tap) return;
    // The interface comes first and a hit there ends the tap. A collider whose active components
    // all have noTap set lets it go on to the missed-tap listener.
    if (uiHitTest) {
        if (SceneObject* ui = uiHitTest(*tap)) {
            if (uiActivate) uiActivate(*ui);
            return;
        }
    }
    if (Collider2D* c = PickCollider(*tap))
        if (DeliverTap(c->Object())) return;
    if (missedTap) missedTap(*tap);
}

void Engine::SetMissedTapListener(const void* owner, std::function<void(Vector2)> listener) {
    missedTapOwner = owner;
    missedTap = std::move(listener);
}

void Engine::ClearMissedTapListener(const void* owner) {
    // A former owner that clears late must not remove the listener of its successor.
    if (owner != missedTapOwner) return;
    missedTapOwner = nullptr;
    missedTap = nullptr;
}

}  // namespace engine
