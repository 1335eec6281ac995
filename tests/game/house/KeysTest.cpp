// Key rack: Space pushes the current key up its channel, Q holds it in its band or drops every key.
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

}  // namespace
