/*
 * Checks how UI objects are placed, scaled, hit by taps, faded and ordered. A table-driven test
 * computes canvas scale factors for several screen shapes, while the fixture tests build a small
 * scene, from YAML text or directly in code, and question UiLayout about it. The screen size is
 * global state that canvas sizes and screen rectangles depend on, so a test that changes it must
 * put 1280x720 back for those that follow. Expected numbers are worked out for that size unless a
 * test sets another.
 */
#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    // 0 follows the width and 1 the height. The Expand and Shrink rows leave it at 0 because their
    // mode decides instead: Expand_Wide expects 1, where matching the width would give 2.
    float match;
    float screenW, screenH;
    float factor;  // screen pixels per canvas unit, reference 1280x720
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const ScalerCase& row, std::ostream* os) { *os << row.name; }

class CanvasScalerUnits : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerUnits, FollowTheMatchRule) {
    const auto& c = GetParam();
    Engine engine;
    SceneObject* o = engine.GetWorld().CreateObject("Canvas");
    o->AddComponent<Canvas>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // ScaleFactor gets the screen size as arguments, so this check does not depend on the global
    // size, which is set only afterwards for Canvas::Size().
    EXPECT_NEAR(scaler->ScaleFactor(c.screenW, c.screenH), c.factor, 1e-4);
    Screen::Set(static_cast<int>(c.screenW), static_cast<int>(c.screenH));
    const Vector2 size = o->GetComponent<Canvas>()->Size();
    // Canvas units times the factor must give back the screen's pixels. The tolerance is wider
    // than above because the table's factors are rounded: for Half_Wide the width is about 1810.19
    // units, and times 1.41421 that falls some 0.006 short of 2560.
    EXPECT_NEAR(size.x * c.factor, c.screenW, 1e-2);
    EXPECT_NEAR(size.y * c.factor, c.screenH, 1e-2);
    Screen::Set(1280, 720);
}

using Mode = CanvasScaler::ScreenMatchMode;
// With a 1280x720 reference, 2560x720 has a width ratio of 2 and a height ratio of 1. A match of
// 0.5 gives their geometric mean, sqrt(2 * 1) = 1.41421, not the average 1.5. Expand takes the
// smaller ratio and Shrink the larger. At 1920x1080 both ratios are 1.5, so the match makes no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScalerUnits,
    ::testing::Values(ScalerCase{"Width_Wide", Mode::MatchWidthOrHeight, 0, 2560, 720, 2},
                      ScalerCase{"Height_Wide", Mode::MatchWidthOrHeight, 1, 2560, 720, 1},
                      ScalerCase{"Half_Wide", Mode::MatchWidthOrHeight, 0.5f, 2560, 720, 1.41421f},
                      ScalerCase{"Width_Tall", Mode::MatchWidthOrHeight, 0, 640, 720, 0.5f},
                      ScalerCase{"Height_Tall", Mode::MatchWidthOrHeight, 1, 640, 720, 1},
                      ScalerCase{"Width_Same", Mode::MatchWidthOrHeight, 0, 1920, 1080, 1.5f},
                      ScalerCase{"Height_Same", Mode::MatchWidthOrHeight, 1, 1920, 1080, 1.5f},
                      ScalerCase{"Expand_Wide", Mode::Expand, 0, 2560, 720, 1},
                      ScalerCase{"Expand_Tall", Mode::Expand, 0, 640, 720, 0.5f},
                      ScalerCase{"Shrink_Wide", Mode::Shrink, 0, 2560, 720, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class UiLayoutTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a size set in the middle of a test does not
    // leak into the next one.
    void TearDown() override { Screen::Set(1280, 720); }
    void Load(const std::string& text) { SceneLoader::LoadText(engine.GetWorld(), text, "ui.yaml"); }
    SceneObject* Get(const char* path) { return engine.GetWorld().FindByPath(path); }
    // An object without a layout entry is reported with its path and yields an empty Rect, so the
    // test goes on without reading an empty optional.
    Rect ScreenRect(const char* path) {
        const auto e = UiLayout::Find(*Get(path));
        EXPECT_TRUE(e.has_value()) << path;
        return e ? e->screen : Rect{};
    }
    Engine engine;
};

TEST_F(UiLayoutTest, RectsFollowAnchorsPivotOffsetsAndTheScaler) {
    Load(R"(
objects:
  - name: Canvas
    components:
      - Canvas: {}
      - CanvasScaler: {referenceResolution: [1280, 720], matchWidthOrHeight: 1}
    children:
      - name: Stretch            # whole canvas less 10/20 units on each side
        components: [RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-20, -40]}]
        children:
          - name: Corner         # top right of its parent, 16 units in
            components: [RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], anchoredPosition: [-16, -16], sizeDelta: [112, 112]}]
      - name: Bottom             # bottom strip 100 units high
        components: [RectTransform: {anchorMin: [0, 0], anchorMax: [1, 0], pivot: [0.5, 0], sizeDelta: [0, 100]}]
      - name: Pulsing            # 100 units, scaled 2x about its centre
        scale: [2, 2, 1]
        components: [RectTransform: {sizeDelta: [100, 100]}]
        children:
          - name: Inner
            components: [RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [10, 10]}]
)");
    // Screen rectangles are x, y, width, height with y growing downwards from the top, while
    // anchors and offsets have y growing upwards. Stretch is 1280 - 20 = 1260 wide and 720 - 40 =
    // 680 high, centred.
    EXPECT_EQ(ScreenRect("Canvas/Stretch"), (Rect{10, 20, 1260, 680}));
    // The parent's right edge is at 10 + 1260 = 1270 and its top at 20. An anchored y of -16 moves
    // the corner down, which adds 16 on screen.
    EXPECT_EQ(ScreenRect("Canvas/Stretch/Corner"), (Rect{1270 - 16 - 112, 20 + 16, 112, 112}));
    EXPECT_EQ(ScreenRect("Canvas/Bottom"), (Rect{0, 620, 1280, 100}));
    EXPECT_EQ(ScreenRect("Canvas/Pulsing"), (Rect{540, 260, 200, 200}));
    // The parent's scale carries over to size and place: 10 units become 20 pixels, and the
    // parent's bottom edge is at 260 + 200 = 460, so the top of Inner is at 440.
    EXPECT_EQ(ScreenRect("Canvas/Pulsing/Inner"), (Rect{540, 440, 20, 20}));

    // Twice the reference height: every unit is two pixels.
    Screen::Set(2560, 1440);
    EXPECT_EQ(ScreenRect("Canvas/Stretch/Corner"), (Rect{2 * (1270 - 16 - 112), 2 * 36, 224, 224}));
    // A wider screen matched by height keeps units and widens the canvas: the stretch follows the width.
    Screen::Set(1920, 720);
    // The factor stays 720 / 720 = 1, so the canvas is 1920 units wide and the stretch 1920 - 20 =
    // 1900.
    EXPECT_EQ(ScreenRect("Canvas/Stretch"), (Rect{10, 20, 1900, 680}));

    // Offsets as editors show them, and back.
    auto* rt = Get("Canvas/Stretch/Corner")->GetComponent<RectTransform>();
    // With the pivot at the top right, the upper corner is the anchored position itself and the
    // lower one lies a full size away: -16 - 112 = -128.
    EXPECT_EQ(rt->OffsetMin(), (Vector2{-128, -128}));
    EXPECT_EQ(rt->OffsetMax(), (Vector2{-16, -16}));
    rt->SetOffsetMin({-200, -150});
    // Moving the lower corner keeps the upper one in place, so the size takes up the change: -16 +
    // 200 = 184 and -16 + 150 = 134.
    EXPECT_EQ(rt->sizeDelta, (Vector2{184, 134}));
    EXPECT_EQ(rt->OffsetMax(), (Vector2{-16, -16}));
}

// Back covers x 340 to 940 and y 60 to 660 on a 1280x720 screen, so the other objects under Under,
// and Ok as well, all lie over it. Whatever does not take a tap there leaves it to Back.
const char* LAYERS = R"(
objects:
  - name: Top                  # declared first, drawn last: higher sorting order
    components: [Canvas: {sortingOrder: 5}]
    children:
      - name: Dialog
        components:
          - RectTransform: {sizeDelta: [200, 200]}
          - CanvasGroup: {}
        children:
          - name: Ok
            components:
              - RectTransform: {sizeDelta: [100, 50]}
              - Image: {}
              - Button: {}
            children:
              - name: Label
                components:
                  - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
                  - Text: {text: OK}
  - name: Under
    components: [Canvas: {sortingOrder: 0}]
    children:
      - name: Back
        components:
          - RectTransform: {sizeDelta: [600, 600]}
          - Image: {}
          - Button: {}
      - name: Front            # later sibling: above Back
        components:
          - RectTransform: {anchoredPosition: [250, 0], sizeDelta: [100, 100]}
          - Image: {}
      - name: Caption          # texts take no taps unless asked
        components:
          - RectTransform: {anchoredPosition: [-250, 0], sizeDelta: [100, 100]}
          - Text: {text: caption}
      - name: Clickable
        components:
          - RectTransform: {anchoredPosition: [0, 250], sizeDelta: [100, 100]}
          - Text: {text: link, raycastTarget: true}
)";

TEST_F(UiLayoutTest, TheTopmostRaycastTargetTakesTheTap) {
    Load(LAYERS);
    struct Case {
        Vector2 at;
        const char* hit;  // nullptr: nothing
    };
    // Points are screen pixels with y downwards, so Clickable, 250 units above the centre, is
    // tapped at 360 - 250 = 110.
    const Case cases[] = {
        {{640, 360}, "Top/Dialog/Ok"},  // over Under/Back, but Top's canvas sorts higher; Label takes no taps
        {{640 + 250, 360}, "Under/Front"},
        {{640 - 250, 360}, "Under/Back"},  // the caption text lets the tap through
        {{640, 360 - 250}, "Under/Clickable"},
        {{20, 20}, nullptr},
    };
    for (const auto& c : cases) {
        SceneObject* hit = UiLayout::HitTest(engine.GetWorld(), c.at);
        EXPECT_EQ(hit ? hit->Path() : "nothing", c.hit ? c.hit : "nothing") << c.at.x << "," << c.at.y;
    }
}

TEST_F(UiLayoutTest, CanvasGroupsBlockTapsAndButtons) {
    Load(LAYERS);
    int ok = 0, back = 0;
    Get("Top/Dialog/Ok")->GetComponent<Button>()->listeners.push_back([&] { ++ok; });
    Get("Under/Back")->GetComponent<Button>()->listeners.push_back([&] { ++back; });
    auto* group = Get("Top/Dialog")->GetComponent<CanvasGroup>();

    // A tap on the label goes to the button above it.
    EXPECT_TRUE(UiLayout::Activate(*Get("Top/Dialog/Ok/Label")));
    EXPECT_EQ(ok, 1);

    // Not interactable: still hit (the tap stops there), but the button does not react.
    group->interactable = false;
    // The hit test and the activation are checked apart: a group that is not interactable still
    // shields Back from the tap.
    EXPECT_EQ(UiLayout::HitTest(engine.GetWorld(), {640, 360}), Get("Top/Dialog/Ok"));
    EXPECT_FALSE(UiLayout::Activate(*Get("Top/Dialog/Ok")));
    EXPECT_EQ(ok, 1);

    // Not blocking: taps fall through to what lies below.
    group->interactable = true;
    group->blocksRaycasts = false;
    SceneObject* hit = UiLayout::HitTest(engine.GetWorld(), {640, 360});
    // An ASSERT, because the next line dereferences the hit.
    ASSERT_EQ(hit, Get("Under/Back"));
    EXPECT_TRUE(UiLayout::Activate(*hit));
    EXPECT_EQ(back, 1);

    // Hidden dialog, disabled canvas, own button off.
    group->blocksRaycasts = true;
    Get("Top/Dialog")->SetActive(false);
    EXPECT_EQ(UiLayout::HitTest(engine.GetWorld(), {640, 360}), Get("Under/Back"));
    // Dialog is shown again before the canvas is disabled, so the next hit test depends on the
    // canvas alone.
    Get("Top/Dialog")->SetActive(true);
    Get("Top")->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UiLayout::HitTest(engine.GetWorld(), {640, 360}), Get("Under/Back"));
    Get("Under/Back")->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(UiLayout::Activate(*Get("Under/Back")));
    // Still 1 from the earlier tap: the refused activation called no listener.
    EXPECT_EQ(back, 1);
}

TEST_F(UiLayoutTest, GroupAlphaMultipliesDownTheHierarchy) {
    Load(R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Outer
        components: [RectTransform: {}, CanvasGroup: {alpha: 0.5}]
        children:
          - name: Middle
            components: [RectTransform: {}]
            children:
              - name: Inner
                components: [RectTransform: {}, CanvasGroup: {alpha: 0.4}, Image: {}]
)");
    // Middle has no group of its own and takes over Outer's 0.5. Inner multiplies its own 0.4 into
    // that, giving 0.2.
    EXPECT_NEAR(UiLayout::Find(*Get("Canvas/Outer/Middle"))->alpha, 0.5f, 1e-6);
    EXPECT_NEAR(UiLayout::Find(*Get("Canvas/Outer/Middle/Inner"))->alpha, 0.2f, 1e-6);
    Get("Canvas/Outer")->GetComponent<CanvasGroup>()->SetEnabled(false);
    // A disabled group drops out of the product, leaving Inner's own 0.4.
    EXPECT_NEAR(UiLayout::Find(*Get("Canvas/Outer/Middle/Inner"))->alpha, 0.4f, 1e-6);
    Get("Canvas/Outer")->SetActive(false);
    // Under an inactive ancestor there is no layout entry at all, rather than one with alpha 0.
    EXPECT_FALSE(UiLayout::Find(*Get("Canvas/Outer/Middle/Inner")).has_value());
}

}  // namespace

namespace {

// Turns the canvases into paths, so that one vector comparison checks both which are listed and in
// what order.
std::vector<std::string> CanvasPaths(const World& world) {
    std::vector<std::string> out;
    for (const Canvas* c : UiLayout::Canvases(world)) out.push_back(c->Object().Path());
    return out;
}

}  // namespace

TEST_F(UiLayoutTest, CanvasesComeInSortingThenSceneOrderAndOnlyTopLevelActiveOnes) {
    World& world = engine.GetWorld();
    auto canvasOn = [&](const char* name, SceneObject* parent, int order) {
        SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    };
    SceneObject* holder = world.CreateObject("Holder");
    canvasOn("Late", holder, 0);         // below a root, yet the first of the scene
    SceneObject* high = canvasOn("High", nullptr, 5);
    canvasOn("Nested", high, 9);         // inside another canvas: part of it, not a canvas of its own
    canvasOn("Plain", nullptr, 0);
    SceneObject* hidden = canvasOn("Hidden", nullptr, 1);
    hidden->SetActive(false);
    SceneObject* off = canvasOn("Off", nullptr, 1);
    off->GetComponent<Canvas>()->SetEnabled(false);
    SceneObject* gone = canvasOn("Gone", nullptr, 2);
    // Late and Plain share order 0 and follow the scene, then come 2 and 5. Nested's 9 counts for
    // nothing, and Hidden and Off are left out as inactive and disabled.
    EXPECT_EQ(CanvasPaths(world), (std::vector<std::string>{"Holder/Late", "Plain", "Gone", "High"}));

    gone->Destroy();
    // A frame runs between Destroy and the next listing, which expects Gone to have left.
    engine.Frame(0.01);
    hidden->SetActive(true);
    // Made last but moved under the first root: where a canvas stands in the scene orders it, not when it was made.
    canvasOn("Front", nullptr, 0)->SetParent(holder);
    // Front ties with Late and Plain at 0 and stands between them as Holder's second child.
    // Hidden, active again, sorts at 1, while Off is still disabled.
    EXPECT_EQ(CanvasPaths(world), (std::vector<std::string>{"Holder/Late", "Holder/Front", "Plain", "Hidden", "High"}));
}
