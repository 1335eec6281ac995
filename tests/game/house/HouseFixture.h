#pragma once
// A small house for component tests: camera, fade, a five-slot bar and whatever views a test adds, on a real loop.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace housetest {

// Camera on the view "Hall" at (-0.5, 0); the fade follows it; the bar has five slots.
inline const char* HOUSE_FRAME = R"(objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5}
      - AudioSource: {}
  - name: Effector
    tag: Effector
    components:
      - SpriteRenderer: {sortingOrder: 100}
      - DarkEffect: {canvas: Canvas}
  - name: Canvas
    children:
      - name: Bar
        tag: Inventory
        components:
          - Inventory: {slots: [Canvas/Bar/S0, Canvas/Bar/S1, Canvas/Bar/S2, Canvas/Bar/S3, Canvas/Bar/S4],
                        clear: art/ui/clear.svg, go: Canvas/Bar/Panel}
          - AudioSource: {}
        children:
          - {name: S0, components: [{RectTransform: {}}, {Image: {}}]}
          - {name: S1, components: [{RectTransform: {}}, {Image: {}}]}
          - {name: S2, components: [{RectTransform: {}}, {Image: {}}]}
          - {name: S3, components: [{RectTransform: {}}, {Image: {}}]}
          - {name: S4, components: [{RectTransform: {}}, {Image: {}}]}
          - {name: Panel}
)";

class HouseTest : public ::testing::Test {
protected:
    engine::Engine engine;

    HouseTest() {
        engine::Screen::Set(1280, 720);
        engine::Prefs::DeleteAll();
    }
    ~HouseTest() override { engine::Prefs::DeleteAll(); }

    // Loads the frame plus the given objects (YAML list items, indented as under "objects:").
    void Load(const std::string& objects, bool withFrame = true) {
        const std::string text = withFrame ? std::string(HOUSE_FRAME) + objects : "objects:\n" + objects;
        engine::SceneLoader::LoadText(engine.GetWorld(), text, "test.yaml");
    }
    engine::SceneObject* Find(const std::string& path) { return engine.GetWorld().FindByPath(path); }
    template <typename T>
    T* Get(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, 0.02); }
    void Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Engine::DeliverTap(*o);
    }
    // A tap on the screen where a world point is drawn.
    void TapAt(engine::Vector3 world) {
        const engine::Vector2 s = engine::Camera::Main()->WorldToScreenPoint(world);
        engine.GetInput().Tap(s);
        engine.Frame(1.0 / 60);
    }
    engine::Vector3 CameraAt() { return engine::Camera::Main()->GetTransform().Position(); }
};

}  // namespace housetest
