// Key rack: Space or the push control moves the current key up its channel, Q or the hold control keeps it in its
// band or drops every key; the physics are the same on every screen.
#include "HouseFixture.h"

#include "engine/core/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/Keys.h"

#include <algorithm>

namespace {

// The shipped rack on a house frame whose camera carries the house frame component.
const char* RACK = R"(objects:
  - name: MainCamera
    tag: MainCamera
    position: [20, 30, -10]
    components:
      - Camera: {orthographicSize: 2.5}
      - GameManager: {canvas: Canvas, firstScene: Lock}
  - name: Canvas
    active: false
  - name: Bedroom
    position: [19.5, 0, 0]
  - include: puzzles/Lock.yaml
)";

class RackTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Keys* rack = nullptr;

    void SetUp() override {
        engine::Screen::Set(1280, 720);
        engine::Prefs::DeleteAll();
        engine::SceneLoader::LoadText(engine.GetWorld(), RACK, "test.yaml", engine::Assets::Root());
        Frames(30);  // the keys settle on the floor
        rack = engine.GetWorld().FindByPath("Lock/Rack")->GetComponent<Keys>();
    }
    ~RackTest() override { engine::Prefs::DeleteAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    void Press(engine::Key key) {
        engine.GetInput().KeyDown(key);
        engine.Frame(1.0 / 60);
        engine.GetInput().KeyUp(key);
    }
    engine::SceneObject* Key(int k) { return engine.GetWorld().FindByPath("Lock/Rack/RackKey#" + std::to_string(k)); }
    float KeyY(int k) { return Key(k)->transform.Position().y; }
    bool Held(int k) { return Key(k)->GetComponent<engine::Rigidbody2D>()->IsKinematic(); }
    // Pushes the current key and waits until its band reports it, then holds it; false if it never got there.
    bool PlaceCurrent() {
        Press(engine::Key::Space);
        for (int f = 0; f < 60; ++f) {
            if (rack->stays[rack->i]) {
                Press(engine::Key::Q);
                return true;
            }
            Frames(1);
        }
        return false;
    }
};

TEST_F(RackTest, KeysRestOnTheFloorUntilPushed) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(KeyY(k), 30 - 0.975f, 0.05f) << k;
    EXPECT_EQ(rack->stays, (std::vector<bool>{false, false, false}));
}

TEST_F(RackTest, SpacePushesOnlyTheCurrentKeyIntoItsBand) {
    Press(engine::Key::Space);
    float top = KeyY(0);
    bool lit = false;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        top = std::max(top, KeyY(0));
        lit = lit || rack->stays[0];
    }
    EXPECT_TRUE(lit);
    EXPECT_GT(top, 30 + 0.15f - 0.425f);  // reached the band
    EXPECT_NEAR(KeyY(1), 30 - 0.975f, 0.05f);
    EXPECT_NEAR(KeyY(0), 30 - 0.975f, 0.05f);  // and fell back
    EXPECT_FALSE(rack->stays[0]);
}

TEST_F(RackTest, KeyInItsBandTurnsGreenAndWhiteWhenItLeaves) {
    auto* sprite = Key(0)->GetComponent<engine::SpriteRenderer>();
    Press(engine::Key::Space);
    bool green = false;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        green = green || sprite->color == engine::Color::Green();
    }
    EXPECT_TRUE(green);
    EXPECT_EQ(sprite->color, engine::Color::White());
}

TEST_F(RackTest, QInTheBandHoldsTheKeyAndMovesToTheNext) {
    ASSERT_TRUE(PlaceCurrent());
    EXPECT_TRUE(Held(0));
    EXPECT_EQ(rack->i, 1);
    const float heldAt = KeyY(0);
    Frames(60);
    EXPECT_FLOAT_EQ(KeyY(0), heldAt);
}

TEST_F(RackTest, MissReleasesEveryKeyAndStartsOver) {
    ASSERT_TRUE(PlaceCurrent());
    ASSERT_TRUE(PlaceCurrent());
    EXPECT_EQ(rack->i, 2);
    Press(engine::Key::Q);  // key 2 still on the floor
    EXPECT_EQ(rack->i, 0);
    EXPECT_FALSE(Held(0));
    EXPECT_FALSE(Held(1));
    Frames(90);
    EXPECT_NEAR(KeyY(0), 30 - 0.975f, 0.05f);
    EXPECT_NEAR(KeyY(1), 30 - 0.975f, 0.05f);
}

TEST_F(RackTest, ThirdKeyHeldOpensTheDoorToTheHall) {
    ASSERT_TRUE(PlaceCurrent());
    ASSERT_TRUE(PlaceCurrent());
    EXPECT_NE(engine::Camera::Main()->GetTransform().Position().x, 0.0f);
    ASSERT_TRUE(PlaceCurrent());
    const engine::Vector3 cam = engine::Camera::Main()->GetTransform().Position();
    EXPECT_FLOAT_EQ(cam.x, 0.0f);
    EXPECT_FLOAT_EQ(cam.y, 0.0f);
    EXPECT_TRUE(engine.GetWorld().Find("Canvas", true)->ActiveSelf());
}

// The rack played by touch on the four phone shapes: the controls are where they are drawn, and one push
// carries a key exactly as high on every screen (the camera fits the view; the world never scales).
class RackOnScreen : public RackTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        RackTest::SetUp();
        engine::Screen::Set(GetParam().first, GetParam().second);
        Frames(1);
    }
    void TapControl(const char* name) {
        const engine::Vector3 at = engine.GetWorld().FindByPath(std::string("Lock/") + name)->transform.Position();
        engine.GetInput().Tap(engine::Camera::Main()->WorldToScreenPoint(at));
        engine.Frame(1.0 / 60);
    }
    // The highest the current key gets after one push of the control.
    float PeakAfterPush() {
        const int k = rack->i;
        TapControl("Push");
        float top = KeyY(k);
        for (int f = 0; f < 150; ++f) {
            Frames(1);
            top = std::max(top, KeyY(k));
        }
        return top;
    }
};

TEST_P(RackOnScreen, TapsAloneOpenTheDoor) {
    for (int k = 0; k < 3; ++k) {
        TapControl("Push");
        Frames(25);
        ASSERT_TRUE(rack->stays[k]) << "key " << k << " is not in its band";
        TapControl("Hold");
        EXPECT_TRUE(Held(k));
    }
    EXPECT_FLOAT_EQ(engine::Camera::Main()->GetTransform().Position().x, 0.0f);
}

TEST_P(RackOnScreen, HoldOutsideTheBandDropsEveryKey) {
    TapControl("Push");
    Frames(25);
    TapControl("Hold");
    ASSERT_EQ(rack->i, 1);
    TapControl("Hold");  // key 1 still on the floor
    EXPECT_EQ(rack->i, 0);
    EXPECT_FALSE(Held(0));
}

// The highest key 0 gets after one tap on the push control, on a fresh rack on a screen of this size.
float PeakOfOnePush(int width, int height) {
    engine::Engine engine;
    engine::Screen::Set(width, height);
    engine::SceneLoader::LoadText(engine.GetWorld(), RACK, "test.yaml", engine::Assets::Root());
    for (int f = 0; f < 30; ++f) engine.Frame(1.0 / 60);
    engine::SceneObject* key = engine.GetWorld().FindByPath("Lock/Rack/RackKey#0");
    const engine::Vector3 push = engine.GetWorld().FindByPath("Lock/Push")->transform.Position();
    engine.GetInput().Tap(engine::Camera::Main()->WorldToScreenPoint(push));
    float top = key->transform.Position().y;
    for (int f = 0; f < 150; ++f) {
        engine.Frame(1.0 / 60);
        top = std::max(top, key->transform.Position().y);
    }
    engine::Screen::Set(1280, 720);
    return top;
}

TEST(RackPhysics, OnePushCarriesAKeyAsHighOnEveryScreen) {
    const float reference = PeakOfOnePush(1280, 720);
    EXPECT_GT(reference, 30 + 0.15f - 0.425f);  // into the first band
    for (const auto& [w, h] : {std::pair{1404, 1080}, std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1000, 1000}})
        EXPECT_FLOAT_EQ(PeakOfOnePush(w, h), reference) << w << "x" << h;
}

INSTANTIATE_TEST_SUITE_P(Phones, RackOnScreen,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1404, 1080}, std::pair{1920, 1080},
                                           std::pair{2340, 1080}));

}  // namespace
