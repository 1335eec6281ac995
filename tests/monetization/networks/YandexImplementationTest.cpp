// The Yandex adapter against its stand-in SDK: online start with consent refused twice, rewards (late ones within
// 0.25 s), failed shows, the banner's size by the screen and its refresh every 60 s of game time while shown.
#include "engine/time/Time.h"
#include "monetization/networks/yandex/YandexImplementation.h"
#include "tests/monetization/networks/NetworkTestRig.h"

#include <gtest/gtest.h>

using namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex;
using AdsType = Kesto_common::AdsService::AdsType;
using networks_test::NetworkTestRig;

namespace {

// Holds the rig and the adapter for one test. A test sets its knobs first, calls Start with the
// formats it needs, and then runs frames until the adapter is ready.
class YandexAdapter : public ::testing::Test {
protected:
    // The SDKs are stopped before the adapter goes, so that no late callback can reach a destroyed
    // object. Time scale and screen are static and would carry over into the next test.
    void TearDown() override {
        rig.Sdks().Shutdown();
        yandex.reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::Set(1280, 720);
        engine::Screen::SetSafeArea({});
    }
    // Returns a reference into the sandbox, creating the entry if needed, so a test can assign a
    // whole set of knobs or change a single one.
    sdk::FormatKnobs& Knobs(const char* format) { return rig.sandbox.yandex.formats[format]; }
    void Start(std::vector<AdsType> formats = {AdsType::Interstitial, AdsType::Reward, AdsType::Banner}) {
        // Called for its effect: the SDKs must exist before the adapter is built and started.
        rig.Sdks();
        yandex = std::make_unique<YandexImplementation>(rig.container);
        yandex->Init(formats);
    }
    bool Ready(AdsType t) { return yandex->IsReadyForShow(t); }

    NetworkTestRig rig;
    std::unique_ptr<YandexImplementation> yandex;
};

// Consent is refused once at start, even offline, and again when the connection appears. The ad
// scripts wait for that connection.
TEST_F(YandexAdapter, OfflineNothingStartsAndConsentIsRefusedTwice) {
    rig.SetOnline(false);
    Start();
    EXPECT_EQ(rig.Sdks().Yandex().ConsentCalls(), 1);
    rig.RunSeconds(3);
    EXPECT_FALSE(rig.Logged("Yandex - Interstitial - Init"));
    EXPECT_FALSE(Ready(AdsType::Interstitial));
    rig.SetOnline(true);
    const double t = rig.RunUntil([&] { return rig.Logged("Yandex - Interstitial - Init"); }, 1);
    // RunUntil returns -1 when the line never came, and -1 would satisfy the upper bound, so this
    // check is needed beside it.
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 0.55);
    EXPECT_EQ(rig.Sdks().Yandex().ConsentCalls(), 2);
    EXPECT_FALSE(rig.Sdks().Yandex().UserConsent());
    EXPECT_GE(rig.RunUntil([&] { return Ready(AdsType::Interstitial) && Ready(AdsType::Reward) && Ready(AdsType::Banner); }), 0);
}

// No frame runs between Start and the first check, so with a connection the script has to start
// inside Init itself.
TEST_F(YandexAdapter, OnlineTheScriptsStartWithinInit) {
    Start({AdsType::Reward});
    EXPECT_TRUE(rig.Logged("Yandex - Reward - Init"));
    EXPECT_FALSE(rig.Logged("Yandex - Interstitial - Init"));
    rig.RunSeconds(2);
    EXPECT_FALSE(Ready(AdsType::Interstitial)) << "a format not asked for";
}

TEST_F(YandexAdapter, ARewardReportedJustAfterTheDismissalStillCounts) {
    // Each reward comes 0.1 s after the dismissal, well within the 0.25 s the adapter waits. The
    // 1.2 s run below outlasts the ad's duration of 1 s, so the close counts as a finished view.
    Knobs("reward") = {.lateRewardRate = 1, .lateRewardDelay = 0.1, .duration = 1};
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    std::optional<bool> result;
    yandex->ShowReward([&](bool earned) { result = earned; });
    EXPECT_TRUE(yandex->IsExecutionNow(AdsType::Reward));
    rig.RunSeconds(1.2);
    rig.Click("AdClose");
    rig.RunUntil([&] { return rig.Logged("Yandex - Reward - Ad Dismissed: No reward! WAIT!"); }, 1);
    const double at = rig.Now();
    rig.RunUntil([&] { return result.has_value(); }, 1);
    // An answer that never came also fails, since value_or turns it into false.
    EXPECT_TRUE(result.value_or(false));
    EXPECT_NEAR(rig.Now() - at, 0.1, 0.05);
    EXPECT_TRUE(rig.Logged("Yandex - Reward - OnEarnReward"));
}

// The ad is closed after 0.5 s, before a reward is due. The adapter cannot know that at once, so
// it holds its answer for 0.25 s in case a late reward arrives.
TEST_F(YandexAdapter, WithoutARewardTheDismissalAnswersFalseAfterAQuarterSecond) {
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    std::optional<bool> result;
    yandex->ShowReward([&](bool earned) { result = earned; });
    rig.RunSeconds(0.5);
    rig.Click("AdClose");
    rig.RunUntil([&] { return rig.Logged("Ad Dismissed: No reward! WAIT!"); }, 1);
    const double at = rig.Now();
    rig.RunUntil([&] { return result.has_value(); }, 1);
    // The default is true here, so a missing answer fails just as a wrong one does.
    EXPECT_FALSE(result.value_or(true));
    // The tolerance is one and a half frames, as the wait can end only on a frame.
    EXPECT_NEAR(rig.Now() - at, 0.25, 1.5 / 60);
    EXPECT_TRUE(rig.Logged("Yandex - Reward - HandleOnClose: gain=False"));
}

// A failed show must still call back, or the game would wait for the close of an ad that never
// opened. The loaded ad is used up by the attempt, so readiness drops until a new load succeeds.
TEST_F(YandexAdapter, AFailedShowCallsBackAndLoadsAgainAfterTheErrorDelay) {
    Knobs("interstitial").showFailureRate = 1;
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return Ready(AdsType::Interstitial); });
    int closes = 0;
    yandex->ShowInterstitial([&] { ++closes; });
    rig.RunUntil([&] { return closes == 1; }, 1);
    EXPECT_TRUE(rig.Logged("Yandex - Interstitial - FailedToShow The ad could not be shown (sandbox show failure)"));
    const double at = rig.Now();
    EXPECT_FALSE(Ready(AdsType::Interstitial));
    // The limit of 20 s lies above the expected 16 s; if no load came, the loop would end there
    // and the time check below would fail.
    rig.RunUntil([&] { return Ready(AdsType::Interstitial); }, 20);
    EXPECT_NEAR(rig.Now() - at, 15 + 1, 0.05) << "the error delay, then the load's latency";
}

// The answer comes within the call, with no frame run. A null callback must be accepted too, and
// the second log line proves that this call got as far as the refusal.
TEST_F(YandexAdapter, TheRewardedInterstitialIsNotServedAndAnswersFalse) {
    Start();
    std::optional<bool> result;
    yandex->ShowRewardedInterstitial([&](bool earned) { result = earned; });
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(rig.Logged("Yandex cannot support rewardInterstitial"));
    yandex->ShowRewardedInterstitial(nullptr);
    EXPECT_EQ(rig.Count("Yandex cannot support rewardInterstitial"), 2);
    EXPECT_FALSE(Ready(AdsType::RewardedInterstitial));
}

// One screen and the banner height expected for it. The diagonal in inches is the pixel diagonal
// divided by dpi: for 1170 x 2532 at 460 that is about 2789 / 460 = 6.06, which gets the 50 dp
// banner.
struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    int heightDp;
};
// GoogleTest finds this through the argument's namespace and prints the row's name in failures
// instead of its raw bytes, so it has to stay in the same namespace as ScreenCase.
void PrintTo(const ScreenCase& row, std::ostream* os) { *os << row.name; }

// Needs no rig, because the height is worked out by a static method from the screen alone.
class YandexBannerSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(YandexBannerSize, FollowsTheDiagonal) {
    const auto& c = GetParam();
    engine::Screen::Set(c.width, c.height, c.dpi);
    EXPECT_EQ(YandexBanner::GetBannerHeightForDevice(), c.heightDp);
    // The screen is static, so its size is put back for later tests. EXPECT_EQ does not leave the
    // test on failure, so this line is still reached.
    engine::Screen::Set(1280, 720);
}

// The last argument turns each row's name into part of the test's name. GoogleTest accepts
// letters, digits and underscores there, which is why the inches are written without a point.
INSTANTIATE_TEST_SUITE_P(Table, YandexBannerSize,
                         ::testing::Values(ScreenCase{"Phone61Inches", 1170, 2532, 460, 50},  // 6.06 inches
                                           ScreenCase{"Phone65Inches", 1242, 2688, 458, 50},  // 6.46
                                           ScreenCase{"Tablet10Inches", 1600, 2560, 302, 100},  // 10.0
                                           ScreenCase{"NoDpi", 1080, 1920, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YandexAdapter, TheBannerReportsTheSafeAreaWidthAndItsHeightInPixels) {
    engine::Screen::Set(1170, 2532, 460);
    // The safe area is 1100 wide on a screen of 1170, so the checks can tell which of the two the
    // banner uses.
    engine::Screen::SetSafeArea({0, 100, 1100, 2300});
    Start({AdsType::Banner});
    // Before the first load, and with the script started the size is known at once.
    EXPECT_FLOAT_EQ(yandex->GetBannerSize().x, 1100);
    // Converts dp to pixels as dpi / 160 * dp: 460 / 160 * 50 = 143.75, cut to 143 by the cast and
    // not rounded to 144.
    EXPECT_FLOAT_EQ(yandex->GetBannerSize().y, static_cast<float>(static_cast<int>(460.0f / 160 * 50)));
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("YandexBanner")) << "hidden until shown";
    yandex->HideBanner();
    EXPECT_FLOAT_EQ(yandex->GetBannerSize().x, 1100) << "also while hidden";
    EXPECT_TRUE(rig.Logged("Yandex - Banner - BannerSize: (1100.00, 143.00)"));
    yandex->ShowBanner();
    // A repeated show while the banner is up must do no harm: the refusal is logged and the banner
    // stays.
    yandex->ShowBanner();
    EXPECT_TRUE(rig.Logged("Yandex - Banner - Can't Show: True"));
    rig.RunSeconds(0.05);
    EXPECT_TRUE(rig.Shown("YandexBanner"));
}

// Without a start there is no size to give, so both sides are 0, unlike the started banner above,
// which knows its size before any load.
TEST(YandexBannerBeforeLoad, ReportsNoSize) {
    YandexBanner banner(60);
    engine::LogCapture log;
    EXPECT_EQ(banner.GetBannerSize().x, 0);
    EXPECT_EQ(banner.GetBannerSize().y, 0);
}

// The counts at 59.5 s and 60.5 s bracket the refresh, so it can be neither early nor missing.
TEST_F(YandexAdapter, AShownBannerIsReplacedEverySixtySecondsOfGameTime) {
    Start({AdsType::Banner});
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    yandex->ShowBanner();
    rig.RunSeconds(59.5);
    EXPECT_EQ(rig.Count("Yandex - Banner - Updating exist banner"), 0);
    rig.RunSeconds(1);
    EXPECT_EQ(rig.Count("Yandex - Banner - Updating exist banner"), 1);
    rig.RunSeconds(1.1);
    EXPECT_TRUE(rig.Shown("YandexBanner")) << "the new banner shows by itself once loaded";
    // The frames still advance real time, and 120 s would hold two more refreshes. The count
    // staying at 1 shows that the period runs on scaled time.
    engine::Time::SetTimeScale(0);
    rig.RunSeconds(120);
    EXPECT_EQ(rig.Count("Yandex - Banner - Updating exist banner"), 1) << "no refresh while the game stands still";
}

// The period keeps running while the banner is hidden: 30 s shown and 60 s hidden pass the 60 s
// mark, but the replacement waits for the next show. If hidden time did not count, 30 s would
// still be left and the two frames at the end would bring no refresh.
TEST_F(YandexAdapter, ABannerHiddenWhenItsPeriodEndsIsReplacedRightAfterItShowsAgain) {
    Start({AdsType::Banner});
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    yandex->ShowBanner();
    rig.RunSeconds(30);
    yandex->HideBanner();
    rig.RunSeconds(60);
    EXPECT_EQ(rig.Count("Updating exist banner"), 0);
    yandex->ShowBanner();
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.Count("Updating exist banner"), 1);
}

}  // namespace
