/*
 * Runs small scenes through the engine and checks what reaches the screen and what input reaches
 * the scene. Most tests load YAML text, advance one frame, take a PNG screenshot and compare
 * single pixels or amounts of ink with positions worked out by hand. Others read the drawing
 * statistics to see when pictures and texts are made again. The last group pushes SDL events at a
 * real window and follows them through PumpEvents and Frame. Screen size and asset root are shared
 * by the whole process, so tests that change them put them back.
 */
#include "Pixels.h"
#include "engine/platform/TempDir.h"

#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/backend/TextTextures.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

using namespace engine;
using engine::testing::Near;
using engine::testing::Pixels;
using engine::testing::Rgb;

namespace {

// Palette colours of the flat test squares and the camera background.
const Rgb BACKGROUND{20, 22, 26}, BLOOD{138, 28, 28}, LIGHT{216, 178, 90}, GREEN{95, 143, 90}, PALE{201, 195, 179};

// Camera at the origin, size 2.5 on 1280x720: 144 px per world unit, world (x, y) -> (640 + 144x, 360 - 144y).
const char* CAMERA = R"(
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5, backgroundColor: "#14161a"}
)";

// A headless presentation over an engine of its own. Load and then Shot is the usual path through
// a test; tests about caching call Render directly and read Stats.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1280, 720); }
    // The screen is global state, so a test that resizes it or sets a safe area must not pass that
    // on to the next.
    void TearDown() override {
        Screen::Set(1280, 720);
        Screen::SetSafeArea({});
    }

    // Puts the shared camera in front of the given objects, so the snippets must be indented as
    // items of the same YAML list. The one frame lets the scene start before anything is drawn.
    void Load(const std::string& objects) {
        SceneLoader::LoadText(engine.GetWorld(), std::string("objects:\n") + CAMERA + objects, "test.yaml");
        engine.Frame(1.0 / 60);
    }
    // A failed screenshot is reported but does not stop the test. Tests that take several shots
    // pass different names to keep the files apart.
    std::string Shot(const std::string& name = "shot.png") {
        const std::string file = (dir / name).string();
        EXPECT_TRUE(present.Screenshot(file));
        return file;
    }

    engine::testing::TempDir dir;
    // Declared before `present`, which refers to it, so that the engine is built first and
    // destroyed last.
    Engine engine;
    Presentation present{engine, {.headless = true}};
};

TEST_F(PresentationTest, HeadlessOpensAndSizesTheScreen) {
    ASSERT_TRUE(present.Ok()) << present.Error();
    EXPECT_TRUE(present.Headless());
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
}

TEST_F(PresentationTest, SpritesSortByOrderThenZThenSceneOrder) {
    Load(R"(
  - name: LightOnTop          # declared first, but its higher order draws it over Blood
    position: [-2.5, 1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_light, sortingOrder: 2}]
  - name: Blood
    position: [-3, 1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_blood, sortingOrder: 1}]
  - name: GreenNear           # declared first, same order, lower z: in front
    position: [0, 1, -1]
    components: [SpriteRenderer: {sprite: art/test/square_green, sortingOrder: 3}]
  - name: PaleFar
    position: [0.5, 1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_pale, sortingOrder: 3}]
  - name: LightFirst          # same order and z: the later object draws on top
    position: [3, 1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_light, sortingOrder: 5}]
  - name: BloodLater
    position: [2.5, 1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_blood, sortingOrder: 5}]
)");
    // A square covers 144 px, so Blood at (-3, 1) has its centre at (640 - 432, 360 - 144) = (208,
    // 216) and spans x 136 to 280. Light spans 208 to 352, Green 568 to 712 and Pale 640 to 784.
    // The tied pair spans 1000 to 1144 for LightFirst and 928 to 1072 for BloodLater.
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    EXPECT_EQ(px.Width(), 1280);
    EXPECT_EQ(px.Height(), 720);
    // Far from the sprites, in the bottom left corner: just the camera's background colour.
    EXPECT_TRUE(Near(px.At(20, 700), BACKGROUND));
    EXPECT_TRUE(Near(px.At(170, 216), BLOOD));
    EXPECT_TRUE(Near(px.At(240, 216), LIGHT));   // overlap of Blood and Light
    EXPECT_TRUE(Near(px.At(676, 216), GREEN));   // overlap of Green and Pale
    EXPECT_TRUE(Near(px.At(760, 216), PALE));
    EXPECT_TRUE(Near(px.At(1036, 216), BLOOD));  // overlap of the tie
    EXPECT_TRUE(Near(px.At(1100, 216), LIGHT));
}

TEST_F(PresentationTest, TintAlphaFlipAndRotationShowOnScreen) {
    Load(R"(
  - name: Tinted              # pale picture times pure red at half alpha over the background
    position: [-3, -1, 0]
    components: [SpriteRenderer: {sprite: art/test/square_pale, color: [1, 0, 0, 0.5]}]
  - name: Flipped             # the arrow's red dot sits 48 px from its left end; flipped, from its right end
    position: [2, -1, 0]
    components: [SpriteRenderer: {sprite: art/test/arrow, flipX: true}]
  - name: Turned              # a quarter turn counter-clockwise brings the dot below the centre
    position: [-1, -1, 0]
    rotation: 90
    components: [SpriteRenderer: {sprite: art/test/arrow}]
  - name: Scaled              # half size: one unit square covers 72 px
    position: [0, 1.5, 0]
    scale: [0.5, 0.5, 1]
    components: [SpriteRenderer: {sprite: art/test/square_green}]
)");
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    // Pale times red is (201, 0, 0), and half of it over the background gives (110.5, 11, 13).
    EXPECT_TRUE(Near(px.At(208, 504), {110, 11, 13}));
    // The flipped arrow has its centre at x 928. Its dot normally lies 96 px to the left, at 832,
    // so after the flip it must be at 1024 and gone from 832. The wider tolerance allows for the
    // smaller shape.
    EXPECT_TRUE(Near(px.At(1024, 504), BLOOD, 12));
    EXPECT_FALSE(Near(px.At(832, 504), BLOOD, 40));
    // The turned arrow has its centre at (496, 504). The quarter turn takes the dot from 96 px
    // left of it, x 400, to 96 px below it, y 600.
    EXPECT_TRUE(Near(px.At(496, 600), BLOOD, 12));
    EXPECT_FALSE(Near(px.At(400, 504), BLOOD, 40));
    // At half size the square reaches 36 px from its centre at (640, 144): 30 px out is still
    // green and 42 px out is background.
    EXPECT_TRUE(Near(px.At(640 + 30, 144 + 30), GREEN));
    EXPECT_TRUE(Near(px.At(640 + 42, 144), BACKGROUND));
}

TEST_F(PresentationTest, CanvasImagesFillAndGroupAlphaMultiply) {
    Load(R"(
  - name: Canvas
    components:
      - Canvas: {}
      - CanvasScaler: {referenceResolution: [1280, 720]}
    children:
      - name: Blue
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [10, -10], sizeDelta: [100, 100]}
          - Image: {color: [0, 0, 1]}
      - name: Quarter
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [200, -10], sizeDelta: [200, 40]}
          - Image: {color: [0, 1, 0], fillAmount: 0.25}
      - name: Half
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [450, -10], sizeDelta: [200, 100]}
          - CanvasGroup: {alpha: 0.5}
        children:
          - name: White
            components:
              - RectTransform: {anchorMin: [0, 0], anchorMax: [0.5, 1], pivot: [0, 0.5], sizeDelta: [0, 0]}
              - Image: {color: [1, 1, 1]}
          - name: Inner
            components:
              - RectTransform: {anchorMin: [0.5, 0], anchorMax: [1, 1], pivot: [0, 0.5], sizeDelta: [0, 0]}
              - CanvasGroup: {alpha: 0.5}
            children:
              - name: WhiteToo
                components:
                  - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
                  - Image: {color: [1, 1, 1]}
      - name: Hidden
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [700, -10], sizeDelta: [100, 100]}
          - CanvasGroup: {alpha: 0}
          - Image: {color: [1, 1, 1]}
)");
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    // The canvas matches its reference resolution, so units are pixels. Blue covers 10 to 110 both
    // ways, and x 5 lies just outside it.
    EXPECT_TRUE(Near(px.At(60, 60), {0, 0, 255}));
    EXPECT_TRUE(Near(px.At(5, 60), BACKGROUND));
    EXPECT_TRUE(Near(px.At(220, 30), {0, 255, 0}));
    // A quarter of the 200 px width fills x 200 to 250, so 245 is the last sample inside and 255
    // the first one outside.
    EXPECT_TRUE(Near(px.At(245, 30), {0, 255, 0}));
    EXPECT_TRUE(Near(px.At(255, 30), BACKGROUND));
    EXPECT_TRUE(Near(px.At(300, 30), BACKGROUND));
    // For red: 0.5 x 255 + 0.5 x 20 = 137.5.
    EXPECT_TRUE(Near(px.At(500, 60), {138, 139, 141}));  // white at 0.5 over the background
    // The nested groups multiply to a quarter, so for red: 0.25 x 255 + 0.75 x 20 = 78.75.
    EXPECT_TRUE(Near(px.At(600, 60), {79, 80, 83}));     // 0.5 x 0.5
    // A group with alpha 0 hides the image on its own object as well, not just those of its
    // children.
    EXPECT_TRUE(Near(px.At(750, 60), BACKGROUND));
}

TEST_F(PresentationTest, CyrillicAndLatinTextRenderGlyphsWhereAligned) {
    Load(R"(
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: One
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [0, 0], sizeDelta: [400, 80]}
          - Text: {text: "Ж", fontSize: 40, alignment: UpperLeft}
      - name: Four
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [0, -100], sizeDelta: [400, 80]}
          - Text: {text: "ЖЖЖЖ", fontSize: 40, alignment: UpperLeft}
      - name: Corner
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [500, 0], sizeDelta: [400, 200]}
          - Text: {text: "Ёж", fontSize: 40, alignment: LowerRight}
      - name: Wrapped
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [0, -300], sizeDelta: [300, 400]}
          - Text: {text: "Дом на холме стоит пустой и тёмный", fontSize: 30, alignment: UpperLeft, wrap: true}
      - name: Unwrapped
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [600, -300], sizeDelta: [300, 400]}
          - Text: {text: "Hollow house on the hill", fontSize: 30, alignment: UpperLeft, wrap: false}
)");
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    // The same letter once and four times, so the ink should grow fourfold. Counting ink avoids
    // depending on the exact shape of the glyphs.
    const int one = px.CountBright(0, 0, 400, 80), four = px.CountBright(0, 100, 400, 180);
    EXPECT_GT(one, 80);
    // The expectation above does not stop the test, so a blank first text would otherwise divide
    // by zero here.
    EXPECT_NEAR(static_cast<double>(four) / std::max(1, one), 4.0, 0.5);
    // Lower right: ink only in the right half and the bottom half of the rect.
    EXPECT_GT(px.CountBright(700, 100, 900, 200), 80);
    // Corner's rect spans x 500 to 900 and y 0 to 200. The left half must be empty, and the next
    // line asks the same of the top half.
    EXPECT_EQ(px.CountBright(500, 0, 700, 200), 0);
    EXPECT_EQ(px.CountBright(500, 0, 900, 100), 0);
    // Wrapped inside 300 px: several lines; unwrapped: one line that runs past the rect.
    const auto [wTop, wBottom] = px.BrightRows(0, 300, 300, 700);
    // More than 90 px from the first to the last inked row cannot be a single line of size 30.
    EXPECT_GT(wBottom - wTop, 3 * 30);
    const auto [uTop, uBottom] = px.BrightRows(600, 300, 1280, 700);
    EXPECT_LT(uBottom - uTop, 45);
    // The rect ends at x 900, so ink beyond it shows that the line was neither wrapped nor cut off
    // there.
    EXPECT_GT(px.CountBright(900, 300, 1280, 345), 0);
}

// Titles and captions use the display face: it is installed, carries Latin and Cyrillic, and is not the body face.
TEST_F(PresentationTest, TheDisplayFaceDrawsLatinAndCyrillicUnlikeTheBodyFace) {
    // The two faces must come from different files, otherwise the comparison of ink below would
    // have nothing to tell apart.
    ASSERT_NE(TextTextures::FontFile(FontFace::Display, true), TextTextures::FontFile(FontFace::Body, true));
    ASSERT_FALSE(TextTextures::FontFile(FontFace::Display, true).empty()) << "the display font is not installed";
    Load(R"(
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: BodyLatin
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [0, 0], sizeDelta: [600, 100]}
          - Text: {text: "HOLLOW HOUSE", fontSize: 48, bold: true, alignment: UpperLeft, wrap: false}
      - name: DisplayLatin
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [0, -120], sizeDelta: [600, 100]}
          - Text: {text: "HOLLOW HOUSE", fontSize: 48, bold: true, font: Display, alignment: UpperLeft, wrap: false}
      - name: BodyCyrillic
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [640, 0], sizeDelta: [600, 100]}
          - Text: {text: "ПОЛЫЙ ДОМ", fontSize: 48, bold: true, alignment: UpperLeft, wrap: false}
      - name: DisplayCyrillic
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [640, -120], sizeDelta: [600, 100]}
          - Text: {text: "ПОЛЫЙ ДОМ", fontSize: 48, bold: true, font: Display, alignment: UpperLeft, wrap: false}
)");
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    // The Latin pair starts at x 0 and the Cyrillic pair at 640. In both, the body face lies in
    // rows 0 to 100 and the display face in rows 120 to 220.
    for (int x : {0, 640}) {
        const int body = px.CountBright(x, 0, x + 600, 100), display = px.CountBright(x, 120, x + 600, 220);
        EXPECT_GT(body, 500) << "x " << x;
        EXPECT_GT(display, 500) << "x " << x;  // glyphs, not empty boxes or nothing
        // Another face: the thin hairlines of the display face give clearly less ink than the body's bold.
        EXPECT_LT(display, body * 9 / 10) << "x " << x;
    }
}

TEST_F(PresentationTest, AnSvgIsRasterisedOncePerSizeStep) {
    Load(R"(
  - name: Moon
    components: [SpriteRenderer: {sprite: art/test/moon}]
  - name: Label
    components: [WorldText: {text: "42"}]
)");
    present.Render();
    // Taken after the first drawing as a base, so that the later expectations read as differences
    // from it.
    const int first = present.Stats().rasterisations, texts = present.Stats().textRenders;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(texts, 1);
    // A second frame of the unchanged scene must neither rasterise the picture nor render the text
    // again.
    engine.Frame(1.0 / 60);
    present.Render();
    EXPECT_EQ(present.Stats().rasterisations, first);
    EXPECT_EQ(present.Stats().textRenders, texts);

    SceneObject* moon = engine.GetWorld().Find("Moon");
    for (float s : {1.01f, 1.04f, 0.97f}) {  // a small pulse keeps the texture of its size step
        // Changed directly and drawn without a frame in between, so the new scale alone decides
        // which texture is wanted.
        moon->transform.localScale = {s, s, 1};
        present.Render();
    }
    EXPECT_EQ(present.Stats().rasterisations, first + 1);  // 1.0 -> 1.04 crosses one step up; 0.97 reuses 1.0
    moon->transform.localScale = {2, 2, 1};
    present.Render();
    EXPECT_EQ(present.Stats().rasterisations, first + 2);
    // Going back to the first size finds its texture still cached, so the count stays where scale
    // 2 left it.
    moon->transform.localScale = {1, 1, 1};
    present.Render();
    EXPECT_EQ(present.Stats().rasterisations, first + 2);

    // New text does need a new texture, unlike a new frame of the same text.
    engine.GetWorld().Find("Label")->GetComponent<WorldText>()->text = "43";
    present.Render();
    EXPECT_EQ(present.Stats().textRenders, texts + 1);
}

TEST_F(PresentationTest, SlicedImagesKeepTheirBordersAtPictureSize) {
    Load(R"(
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Sliced              # 400 x 96 at x 100..500, y 100..196 from the top left
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [100, -100], sizeDelta: [400, 96]}
          - Image: {sprite: art/test/frame, sliceBorder: 8}
      - name: Stretched           # the same picture stretched: its frame grows to 33 px at the sides
        components:
          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [100, -300], sizeDelta: [400, 96]}
          - Image: {sprite: art/test/frame}
)");
    const Pixels px(Shot());
    // The samples lie 4 px and 14 px in from an edge: the first inside the 8 px border, the second
    // past it. The sliced image must show this at the left, the right and the top alike.
    EXPECT_TRUE(Near(px.At(104, 148), PALE));
    EXPECT_TRUE(Near(px.At(114, 148), BLOOD));
    EXPECT_TRUE(Near(px.At(496, 148), PALE));
    EXPECT_TRUE(Near(px.At(486, 148), BLOOD));
    EXPECT_TRUE(Near(px.At(300, 104), PALE));
    EXPECT_TRUE(Near(px.At(300, 114), BLOOD));
    // The same 14 px that were past the border of the sliced image are still inside the stretched
    // one, whose frame is 33 px wide here; 40 px in is past that too.
    EXPECT_TRUE(Near(px.At(114, 348), PALE));
    EXPECT_TRUE(Near(px.At(140, 348), BLOOD));
}

TEST_F(PresentationTest, APulsingLabelKeepsItsTextTexture) {
    Load(R"(
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Play
        components: [RectTransform: {sizeDelta: [300, 80]}, Image: {color: [0, 0, 0]}]
        children:
          - name: Label
            components:
              - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
              - Text: {text: "Играть", fontSize: 40}
)");
    present.Render();
    const int renders = present.Stats().textRenders;
    // The label fills its button, 300 x 80 around (640, 360), which is x 490 to 790 and y 320 to
    // 400. At scale 1.5 it becomes 450 x 120, hence the larger area counted below.
    const int inkAtOne = Pixels(Shot("one.png")).CountBright(490, 320, 790, 400);
    engine.GetWorld().Find("Play")->transform.localScale = {1.5f, 1.5f, 1};
    const int inkAtOneAndHalf = Pixels(Shot("bigger.png")).CountBright(415, 300, 865, 420);
    EXPECT_EQ(present.Stats().textRenders, renders);
    // Ink grows with the area: 1.5 x 1.5 = 2.25. The tolerance leaves room for the soft edges of
    // the enlarged texture.
    EXPECT_NEAR(static_cast<double>(inkAtOneAndHalf) / inkAtOne, 2.25, 0.4);  // the glyphs grew with the button
}

TEST_F(PresentationTest, PngPicturesDrawAtTheirPixelSize) {
    const std::string oldRoot = Assets::Root();
    // Pictures are named relative to the asset root, so the folder stands in for it from here
    // until the screenshot is taken.
    Assets::SetRoot(dir.Path().string());
    std::filesystem::create_directories(dir / "art");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 72, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    // The same colour as GREEN, so the file can be checked with the shared palette.
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 95, 143, 90, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir / "art/flat_green.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    Load(R"(
  - name: Plate
    components: [SpriteRenderer: {sprite: art/flat_green}]
)");
    const Pixels px(Shot());
    Assets::SetRoot(oldRoot);
    // A 72 x 36 picture around (640, 360) covers x 604 to 676 and y 342 to 378. The first two
    // samples lie just inside opposite corners, the other two just past the right and the bottom
    // edge.
    EXPECT_TRUE(Near(px.At(640 - 34, 360 - 16), GREEN));
    EXPECT_TRUE(Near(px.At(640 + 34, 360 + 16), GREEN));
    EXPECT_TRUE(Near(px.At(640 + 40, 360), BACKGROUND));
    EXPECT_TRUE(Near(px.At(640, 360 + 22), BACKGROUND));
}

// Two scenes of one picture each, under a root of their own.
class PresentationScenesTest : public PresentationTest {
protected:
    // The order matters: PathOf must still find the real art while the two files are copied, so
    // the root is switched last.
    void SetUp() override {
        PresentationTest::SetUp();
        oldRoot = Assets::Root();
        std::filesystem::create_directories(dir / "art");
        std::filesystem::create_directories(dir / "scenes");
        for (const char* art : {"moon.svg", "square_blood.svg"})
            std::filesystem::copy_file(Assets::PathOf(std::string("art/test/") + art), dir / "art" / art);
        // Both scenes have the same camera and one sprite each, so a change in the texture
        // statistics can come from that sprite alone.
        for (const auto& [scene, sprite] : {std::pair{"A", "art/moon"}, std::pair{"B", "art/square_blood"}})
            std::ofstream(dir / "scenes" / (std::string(scene) + ".yaml"))
                << "objects:\n" << CAMERA << "  - name: Thing\n    components: [SpriteRenderer: {sprite: " << sprite << "}]\n";
        Assets::SetRoot(dir.Path().string());
    }
    // Undoes SetUp in reverse, the root first and then the screen.
    void TearDown() override {
        Assets::SetRoot(oldRoot);
        PresentationTest::TearDown();
    }
    std::string oldRoot;
};

TEST_F(PresentationScenesTest, ASceneLoadReleasesThePicturesOfTheSceneBefore) {
    ASSERT_TRUE(engine.LoadSceneNow("A"));
    engine.Frame(1.0 / 60);
    Shot();
    EXPECT_EQ(present.Stats().cachedTextures, 1);
    ASSERT_TRUE(engine.LoadSceneNow("B"));
    engine.Frame(1.0 / 60);
    Shot();
    EXPECT_EQ(present.Stats().cachedTextures, 1);  // the square alone: the moon went with its scene
    // One rasterisation for each scene's picture, which also shows that the second scene really
    // was drawn.
    EXPECT_EQ(present.Stats().rasterisations, 2);
}

// A scene loaded at the end of a frame has not started: that frame leaves the screen as it was, the next draws it.
TEST_F(PresentationScenesTest, TheFrameThatLoadsASceneIsNotDrawn) {
    // Unlike LoadScene further down, this loads at once, so the frame that follows already belongs
    // to scene A.
    ASSERT_TRUE(engine.LoadSceneNow("A"));
    engine.Frame(1.0 / 60);
    present.Render();
    EXPECT_EQ(present.Stats().rasterisations, 1);
    // Just a request: the scene changes during the next Frame, as the check of SceneName confirms.
    engine.LoadScene("B");
    engine.Frame(1.0 / 60);
    ASSERT_EQ(engine.SceneName(), "B");
    present.Render();
    // Drawing scene B would have rasterised its square, so an unchanged count shows that this
    // Render skipped it.
    EXPECT_EQ(present.Stats().rasterisations, 1);
    engine.Frame(1.0 / 60);
    present.Render();
    EXPECT_EQ(present.Stats().rasterisations, 2);
}

TEST_F(PresentationTest, TapsGoToTheTopmostUiElementBeforeColliders) {
    Load(R"(
  - name: Door
    components:
      - SpriteRenderer: {sprite: art/test/square_blood}
      - BoxCollider2D: {}
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Play
        components:
          - RectTransform: {sizeDelta: [100, 100]}
          - Image: {}
          - Button: {}
      - name: Glass                       # passes taps through
        components:
          - RectTransform: {anchoredPosition: [200, 0], sizeDelta: [100, 100]}
          - CanvasGroup: {blocksRaycasts: false}
          - Image: {}
)");
    // Counts the taps that reach the object it is added to, so the test can tell a tap on the
    // collider from a click on the button.
    struct TapCounter : Component {
        int taps = 0;
        void OnTap() override { ++taps; }
    };
    auto* door = engine.GetWorld().Find("Door")->AddComponent<TapCounter>();
    // Four times as wide, so that the door also lies behind Glass: the tap at x 840 is 200 px,
    // about 1.4 units, from its centre. It still lies behind Play as well.
    engine.GetWorld().Find("Door")->transform.localScale = {4, 1, 1};
    int clicks = 0;
    engine.GetWorld().Find("Play")->GetComponent<Button>()->listeners.push_back([&] { ++clicks; });

    // Button and door share this point, and the button alone must get the tap.
    engine.GetInput().Tap({640, 360});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(door->taps, 0);

    // The middle of Glass. Its group does not block raycasts, so the tap falls through to the door
    // behind it.
    engine.GetInput().Tap({840, 360});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(door->taps, 1);

    const auto rect = Presentation::UiScreenRect(*engine.GetWorld().Find("Glass"));
    ASSERT_TRUE(rect.has_value());
    // Centred 200 px to the right of the middle, (840, 360), so a 100 px square starts at (790,
    // 310). The rect is reported even though the object lets taps through.
    EXPECT_EQ(*rect, (Rect{790, 310, 100, 100}));
    const auto door_at = Presentation::WorldScreenPoint(*engine.GetWorld().Find("Door"));
    ASSERT_TRUE(door_at.has_value());
    EXPECT_EQ(*door_at, (Vector2{640, 360}));
}

TEST_F(PresentationTest, ThePressedButtonIsTintedWhileHeld) {
    Load(R"(
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Play
        components:
          - RectTransform: {sizeDelta: [100, 100]}
          - Image: {color: [1, 1, 1]}
          - Button: {pressedColor: [0.5, 0.5, 0.5, 1]}
)");
    EXPECT_TRUE(Near(Pixels(Shot("up.png")).At(640, 360), {255, 255, 255}));
    // The pointer goes down and is not released in this test. No frame runs before the next
    // screenshot, so drawing itself must take the pressed state into account.
    engine.GetInput().PointerPress({640, 360});
    EXPECT_TRUE(Near(Pixels(Shot("down.png")).At(640, 360), {128, 128, 128}));
    // The pointer is still down, so this also checks that the disabled look wins over the pressed
    // one.
    engine.GetWorld().Find("Play")->GetComponent<Button>()->interactable = false;
    // For red: 0.78 x 255 is about 199, and half of that plus half of 20 gives about 109.5.
    EXPECT_TRUE(Near(Pixels(Shot("off.png")).At(640, 360), {109, 110, 112}));  // disabled: 0.78 at half alpha
}

TEST_F(PresentationTest, ScriptedRunsMayDrawOnlyForScreenshots) {
    Engine other;
    // The fixture's presentation always draws, so this test needs an engine and a presentation of
    // its own with the option set.
    Presentation lazy(other, {.headless = true, .drawOnlyScreenshots = true});
    SceneLoader::LoadText(other.GetWorld(), std::string("objects:\n") + CAMERA + R"(
  - name: Moon
    components: [SpriteRenderer: {sprite: art/test/moon}]
)", "lazy.yaml");
    other.Frame(1.0 / 60);
    lazy.Render();
    // Render was called but did no drawing, so the moon has not been rasterised yet.
    EXPECT_EQ(lazy.Stats().rasterisations, 0);
    const std::string file = (dir / "lazy.png").string();
    // Asking for a screenshot draws the frame after all, and the picture is made now.
    ASSERT_TRUE(lazy.Screenshot(file));
    EXPECT_EQ(lazy.Stats().rasterisations, 1);
    EXPECT_TRUE(Near(Pixels(file).At(602, 382), {201, 195, 179}, 12));  // the pale part of the moon
}

TEST_F(PresentationTest, TheHeadlessSurfaceFollowsTheScreenSize) {
    Load("");
    // Changed after the presentation was set up, so the next screenshot must adopt the new size
    // instead of keeping the old surface.
    Screen::Set(640, 360);
    const Pixels px(Shot());
    EXPECT_EQ(px.Width(), 640);
    EXPECT_EQ(px.Height(), 360);
    EXPECT_TRUE(Near(px.At(320, 180), BACKGROUND));
}

TEST_F(PresentationTest, TheRenderTestSceneLoadsAndDraws) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("RenderTest", &error)) << error;
    engine.Frame(1.0 / 60);
    const Pixels px(Shot());
    ASSERT_TRUE(px.Ok());
    // Blood at (-3.2, 1.1), partly under Light; Pale in front of Green.
    EXPECT_TRUE(Near(px.At(640 - 461 + 10, 360 - 158 + 50), BLOOD));
    // Here x is 525 and y 144, a point that both squares of the pair are meant to cover.
    EXPECT_TRUE(Near(px.At(640 - 115, 360 - 216), PALE));
    EXPECT_GT(px.CountBright(140, 10, 1140, 80), 500);  // the title in both alphabets
}

TEST(PresentationWindow, NoDisplayIsReportedInOneLine) {
    const char* oldDriver = SDL_getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from SDL_getenv may not survive the change to the
    // variable below.
    const std::string saved = oldDriver ? oldDriver : "";
    SDL_setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    Engine engine;
    {
        // Scoped so that the presentation is gone before the driver setting is put back.
        Presentation p(engine, {});
        EXPECT_FALSE(p.Ok());
        EXPECT_FALSE(p.Error().empty());
        EXPECT_EQ(p.Error().find('\n'), std::string::npos);
        EXPECT_NE(p.Error().find("window"), std::string::npos) << p.Error();
        // A presentation that failed to open must not leave its hit test hooked into the engine.
        EXPECT_FALSE(static_cast<bool>(engine.uiHitTest));
    }
    SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

// The dummy video driver, asked for by name, gives a real window path without a display.
class WindowEvents : public ::testing::Test {
protected:
    // Counts focus losses, to show that a window event travels through the engine to its services.
    struct FocusWatch : EngineService {
        int lost = 0;
        void OnFocusLost() override { ++lost; }
    };
    // SDL copies the event into its queue, so passing a local one is fine; 1 means that it was
    // queued. PumpEvents has to run before the engine sees it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Positions are in window pixels, and the event names the window it belongs to.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(Window());
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, so (0.5, 0.5) is the middle at
    // whatever size it has. The id tells fingers apart.
    void Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        Push(e);
    }
    void Window(Uint8 what, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = w;
        e.window.data2 = h;
        e.window.windowID = SDL_GetWindowID(Window());
        Push(e);
    }
    // Shares its name with the engine's key type. `Key::Space` still works inside the tests,
    // because a name before `::` is not looked up among functions.
    void Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        Push(e);
    }
    // An overload of the event helper above, told apart by having no arguments. When no window has
    // keyboard focus, it falls back to the one with id 1.
    static SDL_Window* Window() { return SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetWindowFromID(1); }

    void SetUp() override { Screen::Set(1280, 720); }
    void TearDown() override { Screen::Set(1280, 720); }
};

TEST_F(WindowEvents, PointerKeysFocusAndCloseReachTheLoop) {
    Engine engine;
    FocusWatch focus;
    engine.AddService(&focus);
    // Not headless: this opens a window of its own size, and the screen must change from 1280 x
    // 720 to match it.
    Presentation window(engine, {.width = 800, .height = 600});
    ASSERT_TRUE(window.Ok()) << window.Error();
    EXPECT_FALSE(window.Headless());
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    // There is no camera here. The button is centred by its canvas, so it sits at (400, 300) in
    // this window.
    SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Play
        components: [RectTransform: {sizeDelta: [100, 100]}, Image: {}, Button: {}]
)", "window.yaml");
    int clicks = 0;
    engine.GetWorld().Find("Play")->GetComponent<Button>()->listeners.push_back([&] { ++clicks; });

    // A mouse click in the middle of the window.
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    // Released a little away from where it was pressed, but still on the button, which must count
    // as a click.
    Mouse(SDL_MOUSEBUTTONUP, 402, 301);
    EXPECT_TRUE(window.PumpEvents());
    // PumpEvents just turns SDL events into engine input; the click is delivered during the frame.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);

    // A finger: normalised coordinates, the first finger is the pointer, a second one is ignored.
    Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7);
    Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);
    Finger(SDL_FINGERUP, 0.1f, 0.1f, 8);
    EXPECT_TRUE(window.PumpEvents());
    engine.Frame(1.0 / 60);
    // The second finger has come and gone while the first still holds the button, so there is no
    // new click yet.
    EXPECT_EQ(clicks, 1);
    Finger(SDL_FINGERUP, 0.5f, 0.5f, 7);
    EXPECT_TRUE(window.PumpEvents());
    engine.Frame(1.0 / 60);
    // Lifting the first finger completes the second click.
    EXPECT_EQ(clicks, 2);

    Key(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_TRUE(window.PumpEvents());
    // Checked before the frame runs, because this state belongs to the coming frame only.
    EXPECT_TRUE(engine.GetInput().keyDownThisFrame(Key::Space));
    engine.Frame(1.0 / 60);
    Key(SDL_KEYUP, SDLK_SPACE);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_FALSE(engine.GetInput().keyHeld(Key::Space));

    // The screen (and with it cameras and canvases) follows the window's size.
    SDL_SetWindowSize(Window(), 640, 480);
    // Resizing the window queues an event, and the screen follows once that has been pumped.
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(focus.lost, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // False tells the caller's loop to end; each earlier call returned true.
    EXPECT_FALSE(window.PumpEvents());
    // `focus` is declared after the engine and so destroyed before it, and the engine must not be
    // left holding a pointer to it.
    engine.RemoveService(&focus);
}

}  // namespace
