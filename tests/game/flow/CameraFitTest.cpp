// The end scene's dawn on every phone shape: the camera shows the picture's whole 16:9 window and never looks past
// the picture's edges, and a window that changes shape is fitted again on the next frame.
#include "engine/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/CameraFit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Shape {
    int width, height;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.width << "x" << s.height; }

class EndSceneFit : public ::testing::TestWithParam<Shape> {
protected:
    EndSceneFit() { engine::Prefs::Use(&store); }
    ~EndSceneFit() override {
        engine::Prefs::Use(nullptr);
        engine::Screen::Set(1280, 720);
    }

    void Load() {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("lastscene", &error)) << error;
    }
    // What the camera sees, in world units: left, bottom, right, top.
    struct Seen {
        float left, bottom, right, top;
    };
    Seen Sight() const {
        const engine::Camera* cam = engine::Camera::Main();
        const engine::Vector3 a = cam->ViewportToWorldPoint({0, 0, 0}), b = cam->ViewportToWorldPoint({1, 1, 0});
        return {a.x, a.y, b.x, b.y};
    }

    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Engine engine;
};

constexpr float EPS = 1e-3f;

TEST_P(EndSceneFit, TheWholeWindowShowsAndNothingPastThePicture) {
    engine::Screen::Set(GetParam().width, GetParam().height);
    Load();
    engine.Frame(1.0 / 60);
    const engine::SceneObject* dawn = engine.GetWorld().Find("Dawn");
    ASSERT_NE(dawn, nullptr);
    const engine::Vector2 size = dawn->GetComponent<engine::SpriteRenderer>()->Size();
    const engine::Vector3 at = dawn->transform.Position();
    const Seen seen = Sight();
    // The 16:9 window: 8.89 x 5 world units around the picture's middle.
    EXPECT_LE(seen.left, at.x - 8.0f / 1.8f + EPS);
    EXPECT_GE(seen.right, at.x + 8.0f / 1.8f - EPS);
    EXPECT_LE(seen.bottom, at.y - 2.5f + EPS);
    EXPECT_GE(seen.top, at.y + 2.5f - EPS);
    // The picture's edges.
    EXPECT_GE(seen.left, at.x - size.x / 2 - EPS);
    EXPECT_LE(seen.right, at.x + size.x / 2 + EPS);
    EXPECT_GE(seen.bottom, at.y - size.y / 2 - EPS);
    EXPECT_LE(seen.top, at.y + size.y / 2 + EPS);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, EndSceneFit,
                         ::testing::Values(Shape{1404, 1080}, Shape{1440, 1080}, Shape{1600, 1200}, Shape{1920, 1080},
                                           Shape{2340, 1080}, Shape{2560, 1080}));

TEST_F(EndSceneFit, AWindowThatChangesShapeIsFittedAgain) {
    engine::Screen::Set(1404, 1080);
    Load();
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(Sight().right - Sight().left, 80.0f / 9.0f, EPS);
    engine::Screen::Set(2340, 1080);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(Sight().top - Sight().bottom, 5.0f, EPS);
    EXPECT_NEAR(Sight().right - Sight().left, 5.0f * 2340 / 1080, EPS);
}

}  // namespace
