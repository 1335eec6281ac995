// The Admob stand-in: loads answer after the sandbox's latency on the SDK's thread, full-screen ads play as overlays
// that reward only once watched, and the sandbox's failures, lost closes and late rewards happen as set.
#include "sdk/admob/AdmobSdk.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/RewardedAd.h"
#include "tests/sdk/SdkTestRig.h"

#include <gtest/gtest.h>

using namespace sdk;
using namespace sdk::admob;

namespace {

class AdmobStandIn : public ::testing::Test {
protected:
    // The knobs go to one format; the others keep their defaults.
    void Start(FormatKnobs knobs, const char* format, uint64_t seed = 7) {
        NetworkKnobs n;
        n.formats[format] = knobs;
        admob = std::make_unique<AdmobSdk>(rig.engine.Background(), seed, n);
    }
    // Loads one rewarded ad and waits for it; null when the load failed. The answer has to come
    // within the 1.1 s run here, so this suits the default latency but not a longer one.
    std::shared_ptr<RewardedAd> LoadReward() {
        std::shared_ptr<RewardedAd> loaded;
        std::mutex m;
        RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, AdErrorPtr error) {
            // The callback runs on the SDK's thread, so both it and the final read take the lock.
            std::lock_guard lock(m);
            loaded = ad;
            rig.Note(error ? "error " + error->GetMessage() : "loaded");
        });
        rig.RunSeconds(1.1);
        std::lock_guard lock(m);
        return loaded;
    }
    // Call it before Show, or the first events go by without a note.
    void Watch(const std::shared_ptr<FullScreenAd>& ad) {
        ad->OnAdFullScreenContentOpened.Add([this] { rig.Note("opened"); });
        ad->OnAdFullScreenContentClosed.Add([this] { rig.Note("closed"); });
        ad->OnAdFullScreenContentFailed.Add([this](AdErrorPtr e) { rig.Note("failed " + e->GetMessage()); });
    }
    // The SDK uses the background work of the rig's engine, so it goes before the rig.
    void TearDown() override { admob.reset(); }

    SdkTestRig rig;
    std::unique_ptr<AdmobSdk> admob;
};

TEST_F(AdmobStandIn, ALoadAnswersAfterItsLatencyOnTheSdkThread) {
    FormatKnobs k;
    k.loadLatency = 1;
    Start(k, "interstitial");
    InterstitialAd::Load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, AdErrorPtr error) {
        rig.Note(ad && !error ? "loaded" : "error");
    });
    rig.RunSeconds(0.9);
    // Nothing after 0.9 s and the answer by 1.1 s puts the latency at the 1 s that was set.
    EXPECT_TRUE(rig.Events().empty());
    rig.RunSeconds(0.2);
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"loaded"});
    EXPECT_FALSE(rig.AnyOnMainThread());
}

TEST_F(AdmobStandIn, ALoadInALatencySpikeAnswersAfterTheSpike) {
    FormatKnobs k;
    // The spike takes the place of the normal latency and isn't added to it: the answer comes
    // between 2.9 and 3.1 s, where a sum would give 3.5.
    k.loadLatency = 0.5;
    k.latencySpikeRate = 1;
    k.latencySpike = 3;
    Start(k, "interstitial");
    InterstitialAd::Load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, AdErrorPtr error) {
        rig.Note(ad && !error ? "loaded" : "error");
    });
    rig.RunSeconds(2.9);
    EXPECT_TRUE(rig.Events().empty());
    rig.RunSeconds(0.2);
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"loaded"});
}

TEST_F(AdmobStandIn, NoFillIsALoadError) {
    FormatKnobs k;
    k.fillRate = 0;
    Start(k, "reward");
    EXPECT_EQ(LoadReward(), nullptr);
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"error No fill (sandbox)"});
}

TEST_F(AdmobStandIn, ARewardComesOnlyOnceTheAdWasWatched) {
    FormatKnobs k;
    // The first showing is closed after 1.1 s of the 2 s and earns nothing. The second runs for
    // 2.2 s, and its reward is noted before the close.
    k.duration = 2;
    Start(k, "reward");
    auto ad = LoadReward();
    ASSERT_TRUE(ad);
    Watch(ad);
    ad->Show([this](Reward) { rig.Note("reward"); });
    // Show uses the ad up at once, before its overlay appears, so a second showing needs a new
    // load.
    EXPECT_FALSE(ad->CanShowAd());
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Shown("AdOverlay"));
    rig.RunSeconds(1);
    ASSERT_TRUE(rig.Click("AdClose"));  // skipped before the end
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"loaded", "opened", "closed"}));

    auto second = LoadReward();
    Watch(second);
    second->Show([this](Reward) { rig.Note("reward"); });
    rig.RunSeconds(2.2);
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    // Notes pile up over the whole test, so the list starts with those of the first showing.
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"loaded", "opened", "closed", "loaded", "opened", "reward", "closed"}));
    EXPECT_FALSE(rig.AnyOnMainThread());
}

TEST_F(AdmobStandIn, ALateRewardFollowsTheCloseByItsDelay) {
    FormatKnobs k;
    k.duration = 1;
    // After 0.3 s the close is the last note, and after 0.6 s the reward is, which fits the delay
    // of 0.5 s.
    k.lateRewardRate = 1;
    k.lateRewardDelay = 0.5;
    Start(k, "reward");
    auto ad = LoadReward();
    Watch(ad);
    ad->Show([this](Reward) { rig.Note("reward"); });
    rig.RunSeconds(1.2);
    rig.Click("AdClose");
    rig.RunSeconds(0.3);
    EXPECT_EQ(rig.Events().back(), "closed");
    rig.RunSeconds(0.3);
    EXPECT_EQ(rig.Events().back(), "reward");
}

TEST_F(AdmobStandIn, ALostCloseLeavesTheScreenWithoutAWord) {
    FormatKnobs k;
    // The overlay goes away but no close is reported, not even a second later. An app that waits
    // for the close alone would wait forever.
    k.lostCloseRate = 1;
    Start(k, "reward");
    auto ad = LoadReward();
    Watch(ad);
    ad->Show(nullptr);
    rig.RunSeconds(0.2);
    rig.Click("AdClose");
    rig.RunSeconds(1);
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Events(), (std::vector<std::string>{"loaded", "opened"}));
}

TEST_F(AdmobStandIn, AFailedShowOpensNothing) {
    FormatKnobs k;
    // The load succeeds and only the showing fails, so "failed" follows "loaded" with no "opened"
    // between them.
    k.showFailureRate = 1;
    Start(k, "reward");
    auto ad = LoadReward();
    Watch(ad);
    ad->Show(nullptr);
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Events().back(), "failed The ad could not be shown (sandbox show failure)");
}

TEST_F(AdmobStandIn, TheSameSeedFillsTheSameLoads) {
    // Gives one character a load, 1 for an ad and 0 for none, in the order of the answers.
    auto fills = [this](uint64_t seed) {
        // The old SDK goes first, because assigning a new one in Start would build it while the
        // old one still lives.
        admob.reset();
        FormatKnobs k;
        k.fillRate = 0.5;
        Start(k, "interstitial", seed);
        // The string and its lock are shared with the callbacks, so they stay alive for as long as
        // a callback may use them.
        auto got = std::make_shared<std::string>();
        auto m = std::make_shared<std::mutex>();
        for (int i = 0; i < 24; ++i)
            InterstitialAd::Load("unit", AdRequest{}, [got, m](std::shared_ptr<InterstitialAd> ad, AdErrorPtr) {
                std::lock_guard lock(*m);
                *got += ad ? '1' : '0';
            });
        rig.RunSeconds(1.1);
        std::lock_guard lock(*m);
        return *got;
    };
    const std::string a = fills(42);
    // A length of 24 shows that every load answered. The later checks make sure that both outcomes
    // occur, since a string of one kind would prove little about the seed.
    EXPECT_EQ(a.size(), 24u);
    EXPECT_EQ(fills(42), a);
    EXPECT_NE(fills(43), a);
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST_F(AdmobStandIn, ABannerShowsItsPixelSizeOnceLoadedUnlessHidden) {
    Start({}, "banner");
    // Set before the size is worked out, as that depends on the screen: 1920 / 2 = 960 dp wide,
    // and 90 dp high, which is 180 pixels.
    engine::Screen::Set(1920, 1080, 320);  // 2 pixels a dp
    auto size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_EQ(size.Width, 960);
    EXPECT_EQ(size.Height, 90);
    BannerView view("unit", size, AdPosition::Top);
    view.OnBannerAdLoaded.Add([this] { rig.Note("loaded"); });
    view.LoadAd(AdRequest{});
    // The pixel size is known before the load has answered, while the banner itself appears only
    // after it.
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 1920);
    EXPECT_FLOAT_EQ(view.GetHeightInPixels(), 180);
    rig.RunSeconds(0.5);
    EXPECT_FALSE(rig.Shown("AdmobBanner"));
    rig.RunSeconds(0.6);
    EXPECT_TRUE(rig.Shown("AdmobBanner"));
    view.Hide();
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("AdmobBanner"));
    view.Show();
    rig.RunSeconds(0.05);
    EXPECT_TRUE(rig.Shown("AdmobBanner"));
    view.Destroy();
    rig.RunSeconds(0.05);
    // Destroy removes the canvas around the banner too, not just the banner as Hide does.
    EXPECT_FALSE(rig.Shown("AdmobBannerCanvas"));
    engine::Screen::Set(1280, 720);
}

TEST_F(AdmobStandIn, InitialisationCompletesOnceAfterItsLatency) {
    NetworkKnobs n;
    // Start sets only a format's knobs, and this latency belongs to the whole network, so the SDK
    // is made here by hand.
    n.initLatency = 0.5;
    admob = std::make_unique<AdmobSdk>(rig.engine.Background(), 1, n);
    MobileAds::Initialize([this](const InitializationStatus&) { rig.Note("initialised"); });
    rig.RunSeconds(0.4);
    EXPECT_FALSE(admob->Initialized());
    rig.RunSeconds(0.2);
    EXPECT_TRUE(admob->Initialized());
    // Another second would show a completion that came twice.
    rig.RunSeconds(1);
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"initialised"});
}

}  // namespace
