// The main menu's rating prompt over app runs (a run = a fresh per-run flag and a menu load on one store): never on
// the very first launch, once a run after the house was entered, put off for a run by "Later", and stopped by
// "Rate" or "Don't ask again" until the end-of-game wipe; the store pages come from the settings.
#include "engine/platform/TempDir.h"

#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/core/Assets.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "game/flow/Progress.h"
#include "game/threats/MenuNotificationController.h"
#include "game/threats/RateUsController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Prefs;

namespace {

class RatePrompt : public ::testing::Test {
protected:
    RatePrompt() {
        engine::Screen::Set(1280, 720);
        engine::Prefs::Use(&store);
        engine::Platform::Use(&device);
        device.SetLanguageOverride("en");
        device.Urls().SetLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        engine::L10n::SetLanguage("en");
        MenuNotificationController::rateShowed = false;
    }
    ~RatePrompt() override {
        MenuNotificationController::rateShowed = false;
        engine::Platform::Use(nullptr);
        engine::Prefs::Use(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // The menu again within the same run of the app.
    void VisitMenu() {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
        Frames(2);
    }
    // The app quits and starts again on the same store: the per-run flag is gone.
    void NewRun() {
        MenuNotificationController::rateShowed = false;
        VisitMenu();
    }
    bool PromptShown() {
        engine::SceneObject* w = engine.GetWorld().FindByPath("Canvas/RateWindow");
        return w && w->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        engine::SceneObject* o = engine.GetWorld().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        const auto rect = engine::Presentation::UiScreenRect(*o);
        ASSERT_TRUE(rect) << path << " is not on screen";
        engine.GetInput().Tap({rect->x + rect->width / 2, rect->y + rect->height / 2});
        Frames(1);
    }
    // What the house frame writes once the player is in the house.
    void EnterTheHouse() { Prefs::SetInt(Progress::ALLOW_RATE_NEXT_LAUNCH, 1); }

    engine::testing::TempDir data;
    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Device device{engine::DataFolder(data.Path())};
    std::vector<std::string> opened;
    engine::Engine engine;
    engine::Presentation present{engine, {.headless = true}};
};

// The first-frame decision, one row per case: only a run not yet handled, after the house, without a "never" opens.
TEST_F(RatePrompt, TheMenuOpensThePromptOnlyWhenItIsDue) {
    struct Row {
        int dontRemain, allow;
        bool handledThisRun, opens;
    };
    const Row rows[] = {
        {0, 1, false, true},  {0, 0, false, false},  // the very first launch: the house was never entered
        {1, 1, false, false}, {0, 1, true, false},   // rated or declined for good; already handled in this run
        {7, 1, false, false}, {0, 2, false, false},  // "not 0" and "not 1" are meant literally
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "RateDontRemain " << r.dontRemain << ", AllowRateNextLaunch " << r.allow
                                        << (r.handledThisRun ? ", handled" : ""));
        Prefs::DeleteAll();
        Prefs::SetInt(Progress::RATE_DONT_REMAIN, r.dontRemain);
        Prefs::SetInt(Progress::ALLOW_RATE_NEXT_LAUNCH, r.allow);
        MenuNotificationController::rateShowed = r.handledThisRun;
        VisitMenu();
        EXPECT_EQ(PromptShown(), r.opens);
        EXPECT_TRUE(MenuNotificationController::rateShowed);
    }
}

TEST_F(RatePrompt, NeverOnTheFirstLaunchThenOnceARunAndLaterOnlyPutsItOff) {
    NewRun();
    EXPECT_FALSE(PromptShown());
    EnterTheHouse();
    VisitMenu();  // back from the house in the same run
    EXPECT_FALSE(PromptShown());

    NewRun();
    ASSERT_TRUE(PromptShown());
    Tap("Canvas/RateWindow/Panel/RateLater");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Prefs::GetInt(Progress::RATE_DONT_REMAIN), 0);
    EXPECT_TRUE(opened.empty());
    VisitMenu();
    EXPECT_FALSE(PromptShown());

    // The next run asks again; a tap on the dim around the window closes it as "Later" does.
    NewRun();
    ASSERT_TRUE(PromptShown());
    engine.GetInput().Tap({20, 20});  // the dim's corner, clear of the panel
    Frames(1);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Prefs::GetInt(Progress::RATE_DONT_REMAIN), 0);
    NewRun();
    EXPECT_TRUE(PromptShown());
}

TEST_F(RatePrompt, RateAndNeverStopItUntilTheEndOfGameWipe) {
    struct Row {
        const char* button;
        bool opensTheStore;
    };
    for (const Row& r : {Row{"RateNow", true}, Row{"RateNever", false}}) {
        SCOPED_TRACE(r.button);
        Prefs::DeleteAll();
        opened.clear();
        EnterTheHouse();
        NewRun();
        ASSERT_TRUE(PromptShown());
        Tap(std::string("Canvas/RateWindow/Panel/") + r.button);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(Prefs::GetInt(Progress::RATE_DONT_REMAIN), 1);
        if (r.opensTheStore) {
            // Not an Android build: the other platforms' page.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], RateUsController::StorePageAddress(false));
        } else {
            EXPECT_TRUE(opened.empty());
        }

        NewRun();
        EXPECT_FALSE(PromptShown());
        Progress::WipeForNewGame();  // a new game keeps the answer
        EnterTheHouse();
        NewRun();
        EXPECT_FALSE(PromptShown());
        Progress::WipeForEndOfGame();  // the end of the game forgets it
        EnterTheHouse();
        NewRun();
        EXPECT_TRUE(PromptShown());
    }
}

TEST_F(RatePrompt, TheShippedStorePagesAreTwoSecureAddresses) {
    const std::string android = RateUsController::StorePageAddress(true), other = RateUsController::StorePageAddress(false);
    EXPECT_EQ(android.rfind("https://", 0), 0u) << android;
    EXPECT_EQ(other.rfind("https://", 0), 0u) << other;
    EXPECT_NE(android, other);
}

// Store-page settings written into a scratch assets folder: the entry for the platform, or an error line and
// nothing to open.
TEST_F(RatePrompt, StorePagesAreReadFromTheSettings) {
    struct Row {
        const char* name;
        std::optional<std::string> file;  // settings/store.yaml, or none
        bool android;
        std::string address;  // empty: nothing to open, with an error line
    };
    const std::string both = "androidStoreUrl: \"https://store.test/android\"\notherStoreUrl: \"https://store.test/web\"\n";
    const Row rows[] = {
        {"android", both, true, "https://store.test/android"},
        {"other", both, false, "https://store.test/web"},
        {"entry missing", std::string("androidStoreUrl: \"https://store.test/android\"\n"), false, ""},
        {"broken file", std::string("androidStoreUrl: [unclosed\n"), true, ""},
        {"no file", std::nullopt, true, ""},
    };
    const std::string realRoot = engine::Assets::Root();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::testing::TempDir assets;
        if (r.file) engine::testing::WriteFile(assets / "settings/store.yaml", *r.file);
        engine::Assets::SetRoot(assets.Path().string());
        engine::LogCapture log;
        EXPECT_EQ(RateUsController::StorePageAddress(r.android), r.address);
        EXPECT_EQ(log.Contains("RateUs:"), r.address.empty());
        engine::Assets::SetRoot(realRoot);
    }
}

TEST_F(RatePrompt, RateWithoutAStorePageStillStopsThePrompt) {
    engine::testing::TempDir emptyAssets;
    const std::string realRoot = engine::Assets::Root();
    engine::SceneObject* window = engine.GetWorld().CreateObject("RateWindow");
    auto* rate = window->AddComponent<RateUsController>();
    engine::Assets::SetRoot(emptyAssets.Path().string());
    engine::LogCapture log;
    rate->YesRateWindow();
    engine::Assets::SetRoot(realRoot);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("RateUs:"));
    EXPECT_EQ(Prefs::GetInt(Progress::RATE_DONT_REMAIN), 1);
    EXPECT_TRUE(MenuNotificationController::rateShowed);
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
