// The stand-in ad windows of developer builds, as shipped: the close button's lock in real time (a paused game
// does not hold it), close versus skip, a banner without progress, and the link's colour and address.
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/ui/UiLayout.h"
#include "monetization/ads/editor/EditorAdsWindow.h"
#include "../../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using Kesto_common::AdsService::AdsType;
using Kesto_common::AdsService::EditorAdsWindow;

namespace {

class EditorAdsWindowTest : public ::testing::Test {
protected:
    EditorAdsWindowTest() {
        engine::Platform::Use(&device);
        // The comma operator records the address and then returns true, so the launcher reports
        // success and no browser opens.
        device.Urls().SetLauncher([this](const std::string& a) { return opened.push_back(a), true; });
        engine::Screen::Set(1920, 1080);
        engine::SceneLoader::LoadFile(engine.GetWorld(), engine::Assets::Root(), "scenes/ads/EditorAdsWindow.yaml");
        // Windows are filed under their names, so the names the tests pass to Show must match
        // those in the scene file; at() throws for an unknown one.
        for (auto* w : engine.GetWorld().Root(0)->GetComponentsInChildren<EditorAdsWindow>(true)) windows[w->Name()] = w;
        engine.Frame(1.0 / 60);
    }
    // The time scale is shared by the whole process and the lock test sets it to 0, so it goes
    // back to 1 here. The engine shuts down while the device is still installed, and only then is
    // the device taken out.
    ~EditorAdsWindowTest() override {
        engine::Time::SetTimeScale(1);
        engine.Shutdown();
        engine::Platform::Use(nullptr);
    }

    // Sets both callbacks before showing. Showing a window again returns the same component, and
    // closes and linkClicks go on adding up across shows.
    EditorAdsWindow& Show(const std::string& name) {
        EditorAdsWindow& w = *windows.at(name);
        w.Init([this] { ++linkClicks; }, [this](bool watched) { closes.push_back(watched); });
        w.Show();
        return w;
    }
    // Rounds to the nearest whole frame: 0.15 s gives 9 frames. The added half keeps a product
    // slightly below a whole number from losing a frame in the cast.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Frame(1.0 / 60);
    }
    // A tap on the window's close button, as the player makes it.
    bool TapClose(EditorAdsWindow& w) { return engine::UiLayout::Activate(w._closeButton->Object()); }

    // Declared before the device, which is built from this folder's path.
    engine::testing::TempDir data;
    engine::Device device{engine::DataFolder(data.Path())};
    std::vector<std::string> opened;
    engine::Engine engine;
    std::map<std::string, EditorAdsWindow*> windows;
    std::vector<bool> closes;
    int linkClicks = 0;
};

struct LockCase {
    const char* window;
    // Taken from the window class's own constants, so the test follows a change of the lock time.
    double lockedSeconds;
};
// GoogleTest finds this by argument type and prints the window's name for a failing row instead of
// raw bytes.
void PrintTo(const LockCase& row, std::ostream* os) { *os << row.window; }

class EditorAdsLockTest : public EditorAdsWindowTest, public ::testing::WithParamInterface<LockCase> {};

// Checks both sides of the unlock moment: 0.1 s before it the button refuses the tap, and 0.15 s
// later, about 0.05 s past it, the button accepts. Time scale 0 shows that the lock does not
// follow game time.
TEST_P(EditorAdsLockTest, TheCloseButtonStaysLockedForItsRealTimeEvenWithTheGamePaused) {
    const LockCase& c = GetParam();
    engine::Time::SetTimeScale(0);
    EditorAdsWindow& w = Show(c.window);
    Seconds(c.lockedSeconds - 0.1);
    EXPECT_FALSE(w._closeButton->interactable);
    EXPECT_FALSE(TapClose(w));
    EXPECT_TRUE(closes.empty());
    // The bar's horizontal scale is its filled share: nearly full here, exactly 1 once the button
    // unlocks.
    EXPECT_GT(w._progressBar->GetTransform().localScale.x, 0.8f);
    EXPECT_LT(w._progressBar->GetTransform().localScale.x, 1.0f);
    Seconds(0.15);
    EXPECT_TRUE(w._closeButton->interactable);
    EXPECT_FLOAT_EQ(w._progressBar->GetTransform().localScale.x, 1.0f);
    EXPECT_TRUE(TapClose(w));
    // A single entry also shows that the refused tap reported nothing; true means the ad was
    // watched to the end.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(w.Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Formats, EditorAdsLockTest,
                         ::testing::Values(LockCase{"EditorReward", EditorAdsWindow::REWARD_TIME},
                                           LockCase{"EditorInterstitial", EditorAdsWindow::INTERSTITIAL_TIME}),
                         [](const auto& info) { return std::string(info.param.window); });

TEST_F(EditorAdsWindowTest, SkipBeforeTheBarFilledReportsNotWatchedAndShowingAgainRestartsTheLock) {
    EditorAdsWindow& w = Show("EditorReward");
    Seconds(1);
    // Skip works while the close button is still locked, and it reports false where the button
    // reports true.
    w.Skip();
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(w.Object().ActiveSelf());

    // A window hidden half-way and shown again starts from an empty bar; the old progress does not unlock it.
    Show("EditorReward");
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(w._closeButton->interactable);
    EXPECT_LT(w._progressBar->GetTransform().localScale.x, 0.1f);
    // One frame plus 1.5 s is about 1.52 s in this showing. Had the second from the first showing
    // been kept, the total would be over 2.5 s and the button would be open; it opens only within
    // the next 0.6 s.
    Seconds(1.5);
    EXPECT_FALSE(w._closeButton->interactable);
    Seconds(0.6);
    EXPECT_TRUE(w._closeButton->interactable);
}

TEST_F(EditorAdsWindowTest, ABannerShowsWithoutProgressAndItsButtonAsTheSceneSetIt) {
    EditorAdsWindow& banner = Show("EditorBanner");
    EXPECT_EQ(banner.AdsType(), AdsType::Banner);
    // With no progress time there is nothing to wait for: the button works after one frame, and
    // closing reports true.
    EXPECT_EQ(banner.ProgressTime(), 0);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(banner._closeButton->interactable);
    EXPECT_TRUE(TapClose(banner));
    EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(EditorAdsWindowTest, TwoQuickLinkTapsOpenTheSiteTwiceAndTheLabelEndsBlack) {
    EditorAdsWindow& w = Show("EditorInterstitial");
    w.OnLinkClick();
    EXPECT_EQ(w._linkText->color, (engine::Color{0, 0, 1, 1}));
    // The second tap comes while the label is still blue from the first, so the two colour changes
    // overlap. The check 0.7 s after it makes sure that the label ends black and does not stay
    // blue.
    Seconds(0.1);
    w.OnLinkClick();
    EXPECT_EQ(w._linkText->color, (engine::Color{0, 0, 1, 1}));
    Seconds(0.7);
    EXPECT_EQ(w._linkText->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://hollowhouse.itch.io", "https://hollowhouse.itch.io"}));
    EXPECT_EQ(linkClicks, 2);
    EXPECT_TRUE(w.Object().ActiveSelf());  // the link does not close the window
}

}  // namespace
