// The end scene's words over the dawn, read on every screen shape: the sky behind the title and the text, drawn
// without them, stays dark enough that each keeps a readable contrast (4.5:1 for the running text, 3:1 for the
// large title) over all but the brightest 2% of it (a star is no threat to reading).
#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Pixels.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Relative luminance of an sRGB colour, channels 0..1.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

struct Size {
    int w, h;
};
void PrintTo(const Size& row, std::ostream* os) { *os << row.w << "x" << row.h; }

class EndSceneReadability : public ::testing::TestWithParam<Size> {};

TEST_P(EndSceneReadability, TheWordsStandOutFromTheSkyBehindThem) {
    const Size size = GetParam();
    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Prefs::Use(&store);
    engine::Screen::Set(size.w, size.h);
    engine::Engine engine;
    engine::Presentation present{engine, {.headless = true, .width = size.w, .height = size.h}};
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("lastscene", &error)) << error;
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // the words have faded in
    struct Line {
        const char* path;
        double minimum;
    };
    const Line lines[] = {{"Canvas/Words/Title", 3.0}, {"Canvas/Words/Text", 4.5}};
    engine::SceneObject* words = engine.GetWorld().FindByPath("Canvas/Words");
    ASSERT_NE(words, nullptr);
    std::vector<std::pair<engine::Rect, engine::Color>> boxes;
    for (const Line& line : lines) {
        engine::SceneObject* o = engine.GetWorld().FindByPath(line.path);
        ASSERT_NE(o, nullptr) << line.path;
        const auto rect = engine::Presentation::UiScreenRect(*o);
        ASSERT_TRUE(rect) << line.path;
        boxes.emplace_back(*rect, o->GetComponent<engine::Text>()->color);
    }
    // The sky alone where the words stand.
    words->SetActive(false);
    engine.Frame(1.0 / 60);
    engine::testing::TempDir dir;
    const std::string shot = (dir / "sky.png").string();
    ASSERT_TRUE(present.Screenshot(shot));
    const engine::testing::Pixels sky(shot);
    ASSERT_TRUE(sky.Ok());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(lines[i].path);
        const auto& [rect, color] = boxes[i];
        std::vector<double> seen;
        for (int y = std::max(0, static_cast<int>(rect.y)); y < std::min(sky.Height(), static_cast<int>(rect.y + rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x)); x < std::min(sky.Width(), static_cast<int>(rect.x + rect.width)); ++x) {
                const auto p = sky.At(x, y);
                seen.push_back(Luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0));
            }
        ASSERT_FALSE(seen.empty());
        std::sort(seen.begin(), seen.end());
        const double brightest = seen[static_cast<size_t>(0.98 * static_cast<double>(seen.size() - 1))];
        const double ink = Luminance(color.r, color.g, color.b);
        const double contrast = (ink + 0.05) / (brightest + 0.05);
        EXPECT_GE(contrast, lines[i].minimum) << size.w << "x" << size.h << ": the sky behind reaches luminance " << brightest;
    }
    engine::Prefs::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, EndSceneReadability,
                         ::testing::Values(Size{1280, 720}, Size{1404, 1080}, Size{1920, 1080}, Size{2340, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
