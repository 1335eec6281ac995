/*
 * Checks how a CanvasInfo finds the canvas scaler above a component and converts between screen
 * pixels and canvas units. Init walks up from the component and must come before the conversions,
 * which depend on the scaler's match mode and weight, its reference resolution and the current
 * screen size. A small canvas with a child panel stands in for a real scene, and the tests vary
 * the scaler's settings.
 */
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "monetization/ads/CanvasInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Mode = engine::CanvasScaler::ScreenMatchMode;

// The members build the scene in their initialisers, so their order matters: the engine first,
// then the canvas, then the panel under it. The screen size is global, so the destructor sets it
// again for the tests that follow.
class CanvasInfoTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject* canvas = engine.GetWorld().CreateObject("Canvas");
    engine::CanvasScaler* scaler = canvas->AddComponent<engine::CanvasScaler>();
    engine::SceneObject* panel = engine.GetWorld().CreateObject("Panel", canvas);
    // An empty component, there just to give Init a place in the hierarchy to start from.
    struct Probe : engine::Component {};
    Probe* probe = panel->AddComponent<Probe>();

    CanvasInfoTest() {
        canvas->AddComponent<engine::Canvas>();
        scaler->referenceResolution = {1280, 720};
        engine::Screen::Set(2560, 1080);
    }
    ~CanvasInfoTest() override { engine::Screen::Set(1280, 720); }
};

TEST_F(CanvasInfoTest, FindsTheScalerAboveEvenWhenItsObjectIsInactive) {
    canvas->SetActive(false);
    CanvasInfo info;
    EXPECT_FALSE(info.IsInited());
    info.Init(*probe);
    EXPECT_EQ(info.canScl, scaler);
}

TEST_F(CanvasInfoTest, NoScalerAboveIsABrokenScene) {
    // This object is created without a parent, so the fixture's canvas is not above it and its
    // scaler can't be found.
    auto* lone = engine.GetWorld().CreateObject("Lone")->AddComponent<Probe>();
    CanvasInfo info;
    try {
        info.Init(*lone);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You must have CanvasScaler in up of hierarchy!");
    }
    EXPECT_FALSE(info.IsInited());
}

TEST_F(CanvasInfoTest, ConversionsByModeAndWeight) {
    struct Row {
        Mode mode;
        float weight;
        float pixels2canvas;
        float canvas2pixels;  // < 0: the fractional-weight error
    };
    // 2560x1080 against 1280x720: by width 0.5 canvas units a pixel, by height 2/3; expand fits the height here.
    const Row rows[] = {
        {Mode::MatchWidthOrHeight, 0, 0.5f, 2.0f},
        {Mode::MatchWidthOrHeight, 1, 720.0f / 1080, 1.5f},
        {Mode::MatchWidthOrHeight, 0.5f, 720.0f / 1080, -1},
        {Mode::MatchWidthOrHeight, 0.3f, 0.5f, -1},
        {Mode::Expand, 0.5f, 720.0f / 1080, 1.5f},
        {Mode::Shrink, 0.5f, 0.5f, 2.0f},
    };
    // With fractional weights pixels2canvas takes the nearer side: 0.3 gives the width's 0.5,
    // while 0.5 already counts as height and gives 2/3. The way back has no such rounding and
    // throws. Expand takes the larger factor and Shrink the smaller, and both ignore the weight,
    // so their 0.5 raises no error.
    for (const Row& r : rows) {
        scaler->screenMatchMode = r.mode;
        scaler->matchWidthOrHeight = r.weight;
        CanvasInfo info;
        info.Init(*probe);
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(r.mode) << " weight " << r.weight);
        EXPECT_NEAR(info.pixels2canvas(), r.pixels2canvas, 1e-5);
        if (r.canvas2pixels < 0) {
            try {
                (void)info.canvas2pixels();
                ADD_FAILURE() << "no error";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Code an improved formule for CanvasInfo.canvas2pixels.");
            }
        } else {
            EXPECT_NEAR(info.canvas2pixels(), r.canvas2pixels, 1e-5);
        }
    }
}

}  // namespace
