// The Yandex and engine-vendor stand-ins: events on the SDK's thread, banners of their pixel size, the vendor's
// completion states and its sandboxed failed start.
#include "sdk/engineads/EngineAdsSdk.h"
#include "sdk/yandex/Banner.h"
#include "sdk/yandex/YandexFullScreenAd.h"
#include "tests/sdk/SdkTestRig.h"

#include <gtest/gtest.h>

using namespace sdk;

namespace {

// One rewarded ad goes through its whole life in simulated time. The events must arrive in exactly
// this order, and none may be reported on the thread that runs the frames.
TEST(YandexStandIn, ARewardedAdLoadsShowsAndRewardsOnItsThread) {
    SdkTestRig rig;
    NetworkKnobs n;
    // The ad counts as watched after 1 s, so the 1.2 s run further down is enough to earn the
    // reward before the close.
    n.formats["reward"].duration = 1;
    yandex::YandexSdk sdk(rig.engine.Background(), 3, n);
    yandex::RewardedAd ad("block");
    ad.LoadAd({});
    ad.OnRewardedAdLoaded.Add([&] { rig.Note("loaded"); });  // attached after the request, as the adapter does
    ad.OnRewarded.Add([&](yandex::Reward) { rig.Note("rewarded"); });
    ad.OnRewardedAdDismissed.Add([&] { rig.Note("dismissed"); });
    // 66 frames, just past the 1 s load latency that SandboxConfigTest expects as the default; a
    // run shorter than the latency would leave the ad unloaded.
    rig.RunSeconds(1.1);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // Showing uses up the loaded ad at once, before any frame has run.
    EXPECT_FALSE(ad.IsLoaded());
    rig.RunSeconds(1.2);
    // The result of Click is not checked: if the button were missing, the test would fail below
    // for want of "dismissed".
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"loaded", "rewarded", "dismissed"}));
    EXPECT_FALSE(rig.AnyOnMainThread());
}

TEST(YandexStandIn, ABannerHasItsDpSizeInPixelsAndShowsByItselfOnceLoaded) {
    SdkTestRig rig;
    // 480 dots per inch over Android's base of 160 gives the factor 3, so 1080 pixels are 360 dp
    // and the banner below spans the full width.
    engine::Screen::Set(1080, 1920, 480);  // 3 pixels a dp
    yandex::YandexSdk sdk(rig.engine.Background(), 3, {});
    EXPECT_EQ(yandex::ScreenUtils::ConvertPixelsToDp(1080), 360);
    yandex::Banner banner("block", yandex::BannerAdSize::FlexibleSize(360, 50), yandex::AdPosition::TopCenter);
    banner.LoadAd({});
    rig.RunSeconds(1.1);
    EXPECT_TRUE(rig.Shown("YandexBanner"));
    EXPECT_TRUE(banner.IsVisible());
    banner.Hide();
    // Three frames (0.05 * 60 + 0.5 = 3.5, cut to 3) for the hiding to reach the scene before it
    // is searched.
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("YandexBanner"));
    // The screen is set through a static call and outlasts this rig, so the size is put back for
    // later tests. The checks above are EXPECTs, which do not leave the test, so this line runs
    // even when one fails.
    engine::Screen::Set(1280, 720);
}

// One object takes the initialization, load and show callbacks, so all of them land in the rig's
// single list and their order relative to each other can be checked.
class Listener : public engineads::IInitializationListener, public engineads::ILoadListener, public engineads::IShowListener {
public:
    explicit Listener(SdkTestRig& rig) : rig(rig) {}
    void OnInitializationComplete() override { rig.Note("init complete"); }
    void OnInitializationFailed(engineads::InitializationError e, const std::string&) override {
        rig.Note("init failed " + std::string(engineads::NameOf(e)));
    }
    void OnAdLoaded(const std::string& p) override { rig.Note("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, engineads::LoadError e, const std::string&) override {
        rig.Note("load failed " + p + " " + std::string(engineads::NameOf(e)));
    }
    void OnShowFailure(const std::string&, engineads::ShowError e, const std::string&) override {
        rig.Note("show failed " + std::string(engineads::NameOf(e)));
    }
    void OnShowStart(const std::string&) override { rig.Note("start"); }
    // Clicks are left out of the record, so the exact lists compared below hold no entry for them.
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, engineads::ShowCompletionState s) override {
        rig.Note("complete " + std::string(engineads::NameOf(s)));
    }

private:
    // Held by reference: the rig has to be declared before the listener and outlive it.
    SdkTestRig& rig;
};

// Two rounds with the same placement and a 1 s ad: closed after 0.5 s it ends as SKIPPED, closed
// after 1.2 s as COMPLETED.
TEST(EngineAdsStandIn, ARewardedPlacementCompletesOnlyWhenWatched) {
    SdkTestRig rig;
    NetworkKnobs n;
    n.formats["reward"].duration = 1;
    engineads::EngineAdsSdk sdk(rig.engine.Background(), 5, n);
    Listener l(rig);
    engineads::Advertisement::Initialize("game", true, &l);
    rig.RunSeconds(0.6);
    engineads::Advertisement::Load("Rewarded_Android", &l);
    rig.RunSeconds(1.1);
    engineads::Advertisement::Show("Rewarded_Android", &l);
    // The refusal is expected between "start" and "complete SKIPPED", so a failed second request
    // must not disturb the ad already on screen.
    engineads::Advertisement::Show("Rewarded_Android", &l);  // used up by the first
    rig.RunSeconds(0.5);
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    // The first round consumed the placement, so it has to be loaded again before it can be shown.
    engineads::Advertisement::Load("Rewarded_Android", &l);
    rig.RunSeconds(1.1);
    engineads::Advertisement::Show("Rewarded_Android", &l);
    rig.RunSeconds(1.2);
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"init complete", "loaded Rewarded_Android", "start",
                                                      "show failed NOT_READY", "complete SKIPPED", "loaded Rewarded_Android", "start",
                                                      "complete COMPLETED"}));
    EXPECT_FALSE(rig.AnyOnMainThread());
}

// With a latency of 0.5 s the failure is reported within the first 0.6 s, and by 1.1 s the SDK
// counts as initialized all the same.
TEST(EngineAdsStandIn, ASandboxedFailedStartComesUpLaterWithoutAWord) {
    SdkTestRig rig;
    NetworkKnobs n;
    n.initLatency = 0.5;
    n.initFailure = true;
    engineads::EngineAdsSdk sdk(rig.engine.Background(), 5, n);
    Listener l(rig);
    engineads::Advertisement::Initialize("game", false, &l);
    rig.RunSeconds(0.6);
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"init failed INTERNAL_ERROR"});
    EXPECT_FALSE(engineads::Advertisement::isInitialized());
    rig.RunSeconds(0.5);
    EXPECT_TRUE(engineads::Advertisement::isInitialized());
    // Still only the failure: the late success brings no "init complete", so a caller learns of it
    // only by asking isInitialized.
    EXPECT_EQ(rig.Events().size(), 1u);
}

// Unlike the Yandex banner above, a loaded banner stays off screen until Show. Initialize is not
// called here, and the load is expected to succeed without it.
TEST(EngineAdsStandIn, TheBannerShowsOnlyWhenAsked) {
    SdkTestRig rig;
    engineads::EngineAdsSdk sdk(rig.engine.Background(), 5, {});
    engineads::Advertisement::Banner::SetPosition(engineads::BannerPosition::TOP_CENTER);
    engineads::Advertisement::Banner::Load("Banner_Android", {[&] { rig.Note("banner loaded"); }, nullptr});
    rig.RunSeconds(1.1);
    EXPECT_FALSE(rig.Shown("EngineAdsBanner"));
    // The callbacks handed over with Show also serve the later Hide, which takes no arguments yet
    // must produce "hidden".
    engineads::Advertisement::Banner::Show("Banner_Android", {nullptr, [&] { rig.Note("shown"); }, [&] { rig.Note("hidden"); }});
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Shown("EngineAdsBanner"));
    engineads::Advertisement::Banner::Hide();
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("EngineAdsBanner"));
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"banner loaded", "shown", "hidden"}));
}

}  // namespace
