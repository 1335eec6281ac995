/*
 * Checks two components that fit world objects to the screen: one pins an object to an edge or
 * corner of a camera's view, the other scales a sprite to the view's width. Both do their work
 * during a frame, so a test changes the screen or a setting, plays a frame and then reads the
 * transform. The anchor remembers the ratio and anchor it last used and leaves the object alone
 * while they stay the same.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "monetization/ads/WorldCameraAnchor.h"
#include "monetization/ads/WorldSpriteFullScreen.h"

#include <gtest/gtest.h>

namespace {

using Kesto_common::General::Scripts::AnchorId;
using Kesto_common::General::Scripts::WorldCameraAnchor;

class WorldFitting : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject* cam = engine.GetWorld().CreateObject("MainCamera");
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    WorldFitting() {
        // The size is half the height of the view. At 2000 by 1000 the half width is 5 * 2 = 10.
        camera->orthographicSize = 5;
        engine::Screen::Set(2000, 1000);
    }
    // The screen size is shared by the process, so it is put back for the tests that follow.
    ~WorldFitting() override { engine::Screen::Set(1280, 720); }
};

TEST_F(WorldFitting, AnchorPinsToEveryEdgeAndCornerKeepingItsDepth) {
    // The marker is a child of the camera, so its local position is measured from the centre of
    // the view.
    auto* o = engine.GetWorld().CreateObject("Marker", cam);
    o->transform.localPosition = {0, 0, 3};
    auto* anchor = o->AddComponent<WorldCameraAnchor>();
    anchor->_camera = camera;
    // ratio 2, size 5: the view spans x -10..10, y -5..5
    const struct {
        AnchorId id;
        float x, y;
    } rows[] = {{AnchorId::TopLeft, -10, 5},    {AnchorId::TopCenter, 0, 5},     {AnchorId::TopRight, 10, 5},
                {AnchorId::MiddleLeft, -10, 0}, {AnchorId::MiddleCenter, 0, 0},  {AnchorId::MiddleRight, 10, 0},
                {AnchorId::BottomLeft, -10, -5}, {AnchorId::BottomCenter, 0, -5}, {AnchorId::BottomRight, 10, -5}};
    for (const auto& r : rows) {
        // A new id takes effect in the next frame, not on assignment.
        anchor->_anchorId = r.id;
        engine.Frame(1.0 / 60);
        SCOPED_TRACE(static_cast<int>(r.id));
        EXPECT_FLOAT_EQ(o->transform.localPosition.x, r.x);
        EXPECT_FLOAT_EQ(o->transform.localPosition.y, r.y);
        EXPECT_FLOAT_EQ(o->transform.localPosition.z, 3);
    }
}

TEST_F(WorldFitting, AnchorRebuildsOnlyOnARatioOrAnchorChange) {
    auto* o = engine.GetWorld().CreateObject("Marker", cam);
    auto* anchor = o->AddComponent<WorldCameraAnchor>();
    anchor->_camera = camera;
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, -10);
    o->transform.localPosition = {1, 1, 0};  // moved by something else: no change of ratio or anchor, so it stays
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 1);
    anchor->_anchorId = AnchorId::BottomRight;  // the next frame moves it, the screen being the same
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(o->transform.localPosition.y, -5);
    // The ratio drops from 2 to 1, which alone triggers a rebuild: the right edge moves to 5 * 1 =
    // 5.
    engine::Screen::Set(1000, 1000);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 5);
}

TEST_F(WorldFitting, SpriteSpansTheViewWidthOnAPortraitPhone) {
    engine::Screen::Set(900, 1600);
    auto* o = engine.GetWorld().CreateObject("Backdrop");
    o->transform.localScale = {1, 1, 0.25f};
    auto* fit = o->AddComponent<WebGL::WorldSpriteFullScreen>();
    fit->_spriteSize = {1024, 2048};
    engine.Frame(1.0 / 60);
    // This is 0.5625 * 2 * 6.5 * 100 / 1024 = 731.25 / 1024. The fixture's camera size of 5 plays
    // no part; it would give about 0.549. The sprite's height does not enter either, because y
    // takes the same scale as x to keep the proportions, and z stays as it was.
    const float expected = (9.0f / 16) * 2 * 6.5f * 100 / 1024;  // about 0.714
    EXPECT_NEAR(o->transform.localScale.x, expected, 1e-5);
    EXPECT_NEAR(o->transform.localScale.y, expected, 1e-5);
    EXPECT_FLOAT_EQ(o->transform.localScale.z, 0.25f);
    EXPECT_NEAR(expected, 0.714f, 1e-3);
}

}  // namespace
