#pragma once
// The frame loop: owns the world, clock, input, physics and sequences, loads scenes by name and runs frames:
// background work due -> input -> fixed steps (hooks, physics, triggers) -> tap -> first-frame hooks -> frame hooks -> sequences
// -> after-frame hooks -> destroys -> scene change.
#include "engine/input/Input.h"
#include "engine/platform/BackgroundWork.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider2D;

// Platform services that follow the loop (the preferences store, web requests, audio...).
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnFrameEnd(double /*realNow*/) {}
    virtual void OnSceneLoading() {}
    virtual void OnSceneLoaded() {}  // a scene's objects exist and are awake; none has had its first frame
    virtual void OnFocusLost() {}
    virtual void OnFocusGained() {}
    virtual void OnShutdown() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running loop.
    static Engine* Current();

    World& GetWorld() { return world; }
    SequenceScheduler& Sequences() { return sequences; }
    Input& GetInput() { return input; }
    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    Physics2D& Physics() { return physics; }
    // Background workers (outside SDKs' threads); they release their due jobs at the start of every frame.
    BackgroundWork& Background() { return background; }

    // Requests a scene by name (assets/scenes/NAME.yaml); it replaces the current one at the end of the frame.
    void LoadScene(const std::string& name);
    // Scenes are named, never given as paths: letters, digits, '_' and '-'.
    static bool IsSceneName(const std::string& name);
    // Loads at once (start-up and tests); false with a message naming file, line and object on a broken file.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    const std::string& SceneName() const { return sceneName; }
    // A scene file is being loaded now (its objects are waking up).
    bool LoadingScene() const { return loadingScene; }
    const std::string& PendingScene() const { return pendingScene; }
    // The frame count when the current scene was loaded: its first frame has run once the count is past it.
    uint64_t SceneLoadedAtFrame() const { return sceneLoadedAtFrame; }
    // The last scene load that failed, with its message (empty when none).
    const std::string& LoadError() const { return loadError; }

    // Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);

    // The topmost enabled collider under a screen point (pixels, origin top left), or nullptr.
    Collider2D* PickCollider(Vector2 screen) const;
    // Delivers a tap to the object: every enabled component in component order. False when none of them has a tap
    // hook (a bare collider, a switched-off puzzle piece): nobody heard it.
    static bool DeliverTap(SceneObject& object);

    // The UI layer answers whether a UI element takes a tap at a screen point, and acts on it.
    std::function<SceneObject*(Vector2)> uiHitTest;
    std::function<void(SceneObject&)> uiActivate;

    // Told of a tap that reached neither a UI element nor a collider that hears it (screen pixels, origin top left). One
    // listener at a time; clearing takes it away only when `owner` is the one that set it.
    void SetMissedTapListener(const void* owner, std::function<void(Vector2)> listener);
    void ClearMissedTapListener(const void* owner);

    void AddService(EngineService* service) { services.push_back(service); }
    void RemoveService(EngineService* service);
    void NotifyFocusLost();
    void NotifyFocusGained();
    void Shutdown();

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    void DispatchTap();
    void PerformSceneLoad(const std::string& name);

    BackgroundWork background;  // first, so that it outlives everything the loop owns
    Clock clock;
    Clock* previousClock = nullptr;
    Input input;
    Input* previousInput = nullptr;
    SequenceScheduler sequences;
    Physics2D physics;
    World world{sequences};
    std::vector<EngineService*> services;
    const void* missedTapOwner = nullptr;
    std::function<void(Vector2)> missedTap;
    double fixedAccumulator = 0;
    std::string sceneName, pendingScene, loadError;
    uint64_t sceneLoadedAtFrame = 0;  // frame count of the last successful scene load
    bool loadingScene = false;
    bool quitRequested = false;
    bool shutDown = false;
    Engine* previous = nullptr;
};

}  // namespace engine
