// The developer panels as the tool bar opens them: the general report and wipe, the ads panel's buttons forcing
// each implementation and their colours, the consent panel over a provider and without one.
#include "CheatFixture.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "devtools/panels/ads/AdsBtn.h"
#include "devtools/panels/ads/AdsCheatPanel.h"
#include "devtools/panels/consent/ConsentCheatPanel.h"
#include "devtools/panels/general/GeneralCheatPanel.h"
#include "engine/ui/Button.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetization/ads/AdsService.h"
#include "monetization/consent/ConsentService.h"
#include "support/FakeAdSource.h"
#include "support/FixedConfigProvider.h"

#include <sstream>

namespace Kesto_common::Cheats::Testing {
namespace {

using Kesto_common::AdsService::AdsType;
using KestoSubmodules::KestoCommon::AdsService::AdsService;
using KestoSubmodules::KestoCommon::AdsService::IAdsDebugInfo;
using KestoSubmodules::KestoCommon::Cheats::Panels::Ads::AdsBtn;
using KestoSubmodules::KestoCommon::Cheats::Panels::Ads::AdsCheatPanel;
using KestoSubmodules::KestoCommon::Cheats::Panels::Consent::ConsentCheatPanel;
using KestoSubmodules::KestoCommon::Consent::ConsentService;
using KestoSubmodules::KestoCommon::Consent::IConsentImplementation;
using KestoSubmodules::KestoCommon::Consent::IConsentService;
using KestoSubmodules::KestoCommon::Consent::IConsentServiceDebug;
using Panels::General::GeneralCheatPanel;
using testing_support::AdCalls;
using testing_support::FakeAdSource;

using FixedConfig = testing_support::FixedConfigProvider;

// Stands in for a consent provider so the panel's buttons can be checked by the calls they cause.
// Each operation only notes its name in the shared recorder, while Init does nothing and
// DebugStatus notes nothing, so the panel's regular status reads leave no entries among the button
// calls.
class FakeConsent : public IConsentImplementation {
public:
    explicit FakeConsent(AdCalls& c) : calls(c) {}
    engine::Event<>& OnUpdateStatus() override { return update; }
    bool IsNeedRevokeButton() const override { return true; }
    void Init(IMainThreadExecutor*, KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner*) override {}
    void Revoke() override { calls.Add("Revoke"); }
    std::string DebugStatus() const override { return status; }
    void DebugReset() override { calls.Add("DebugReset"); }
    void DebugUpdate() override { calls.Add("DebugUpdate"); }
    void DebugLoadForm() override { calls.Add("DebugLoadForm"); }
    void DebugShowForm() override { calls.Add("DebugShowForm"); }
    // Held by reference: it is the fixture's own recorder, the one the fake ad sources also get.
    // The sources' entries carry an id in front ("Yandex.ShowInterstitial"), these are bare names.
    AdCalls& calls;
    // Public so that a test can change it while the panel is open and watch the new text arrive.
    // It has no final newline; the panel's text adds one.
    std::string status = "ConsentStatus: Required\nCanRequestAds: False";
    engine::Event<> update;
};

// Adds the ads and consent services to the fixture's run, with fakes behind both. Tests either
// call StartWithServices, or plain Start when they want a run that has neither; ads stays null in
// the latter case, so Source must not be used there.
class CheatPanelsTest : public CheatFixture {
protected:
    // The order counts: the panel lists its buttons in this order, and some tests pick them by
    // index, [1] being Yandex and [3] BackFill.
    const std::vector<std::string> IDS = {"Admob", "Yandex", "EngineAds", "BackFill"};

    // A run with an ads service over fake sources of the four ids, and a consent service over `consent`.
    void StartWithServices(std::unique_ptr<IConsentImplementation> consent) {
        // The provider goes in before Start, so it is already there when the container is built
        // and the first frame runs. A null one gives a service without a provider.
        consentService.SetImplementation(std::move(consent));
        // This callback runs after the run and its scene exist and before the container is built.
        // Both matter: the ads object is created in the current world, and the bindings must be in
        // place when the eager CheatService is constructed.
        Start(UNTRUSTED_ID, true, [this](engine::Container& c) {
            c.Bind<KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider, FixedConfig>().FromExisting(&config);
            c.Bind<KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner>()
                .AsSingleInstance()
                .FromNewObject();
            c.Bind<IMainThreadExecutor, MainThreadQueue>().AsSingleInstance().FromNewObject();
            ads = engine::World::Current()->CreateObject("AdsService")->AddComponent<AdsService>();
            AdsService::ImplementationList list;
            // All four fakes write to the same recorder, so one list shows which source was called
            // and in what order.
            for (const auto& id : IDS) list.push_back(std::make_unique<FakeAdSource>(calls, id));
            ads->Construct(&c, std::move(list));
            // One object is bound under the debug interface, the concrete type and the game's
            // interface, so what a test does through ads is seen by the panel as well.
            c.Bind<IAdsDebugInfo, AdsService>().Also<AdsService>().Also<Kesto_common::AdsService::IAdsService>().FromExisting(ads);
            c.Bind<IConsentService, ConsentService>().Also<IConsentServiceDebug>().Also<ConsentService>().FromExisting(
                &consentService);
        });
    }
    // Finds a fake by its id so that a test can set its readiness or end its ad. The downcast
    // holds because StartWithServices fills the list with FakeAdSource objects alone. As it
    // returns a reference, an unknown id throws instead of giving null.
    FakeAdSource& Source(const std::string& id) {
        for (const auto& i : ads->Implementations())
            if (i->ImplId() == id) return static_cast<FakeAdSource&>(*i);
        throw std::runtime_error("no source " + id);
    }
    // Opens a panel the way a tool bar click does, then lets one frame pass before looking at the
    // result. The cast gives null both when nothing opened and when the open panel is of another
    // type, which is why most callers assert on it.
    template <typename Panel>
    Panel* Open(const std::string& id) {
        service->CheatToolClick(id);
        Frame();
        return dynamic_cast<Panel*>(service->OpenedCheatPanel());
    }
    // The assertion leaves only this helper, not the test that called it: a missing object is
    // recorded as a failure and the test goes on to its next line.
    static void Click(engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<engine::Button>()->Click();
    }

    // Filled by a lambda called on the spot, as the map entry has to be set on an object that
    // exists. The container binds this very member, so a test that needs other values changes them
    // before StartWithServices, as the cooldown test does.
    FixedConfig config = [] {
        FixedConfig c;
        c.config.MobileStoreConfigs[KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId::STORE_GOOGLEPLAY]
            .BannerCheckDelaySeconds = 60;
        return c;
    }();
    ConsentService consentService;
    AdCalls calls;
    AdsService* ads = nullptr;
};

TEST_F(CheatPanelsTest, GeneralReportsTheAppDeviceAndScreenLineByLine) {
    Start(UNTRUSTED_ID, true);
    auto* panel = Open<GeneralCheatPanel>("General");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Object().Parent(), Part("Canvas/Panels"));
    EXPECT_TRUE(panel->Object().ActiveInHierarchy());
    std::vector<std::string> lines;
    // getline drops the newlines, and a final one makes no extra empty line. The count of 36
    // therefore says nothing about how the report ends, and the last character is checked
    // separately.
    std::istringstream in(panel->Report());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(panel->Report().back(), '\n');
    EXPECT_EQ(lines[0], ">>>APPLICATION INFO:");
    EXPECT_EQ(lines[1], "AppId = com.hollowhouse.game");
    // rfind with position 0 is a "starts with" test: the version that follows "SDL " may vary.
    EXPECT_EQ(lines[3].rfind("engineVersion =SDL ", 0), 0u);
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], ">>>SYSTEM INFO:");
    // The id comes from the device-id file that Start writes, so this also shows that the panel
    // reads the device the test chose.
    EXPECT_EQ(lines[23], std::string("deviceUniqueIdentifier = ") + UNTRUSTED_ID);
    EXPECT_EQ(lines[24], "unsupportedIdentifier = n/a");
    EXPECT_EQ(lines[25], "Android SDK level = 0");
    EXPECT_EQ(lines[27], ">>>VIDEO INFO:");
    // The size set in the fixture's constructor; being wider than it is high, it goes with the
    // landscape orientation below.
    EXPECT_EQ(lines[28], "ScreenResolution = 1280x720");
    EXPECT_EQ(lines[30], "ScreenOrientation = LandscapeLeft");
    // The screen shows the same report in two columns.
    const auto* left = Part("Canvas/Panels/GeneralCheatPanel/Report/Left")->GetComponent<engine::Text>();
    const auto* right = Part("Canvas/Panels/GeneralCheatPanel/Report/Right")->GetComponent<engine::Text>();
    // Joining the columns with nothing between them must give back the whole report, so the split
    // may neither drop nor add a character, the newline at the break included.
    EXPECT_EQ(left->text + right->text, panel->Report());
}

TEST_F(CheatPanelsTest, TheWipeClearsEveryEntryTheToolsStateIncluded) {
    Start(TrustedId(), true);
    engine::Prefs::SetInt("Key1", 1);
    engine::Prefs::SetString("lang", "ru");
    // Shows that starting on a trusted device has stored the tools' own entry. Without this the
    // last check could pass simply because the key was never written.
    ASSERT_EQ(Stored(), 1);
    Open<GeneralCheatPanel>("General");
    Click(Part("Canvas/Panels/GeneralCheatPanel/KillPrefs"));
    EXPECT_FALSE(engine::Prefs::HasKey("Key1"));
    EXPECT_FALSE(engine::Prefs::HasKey("lang"));
    EXPECT_FALSE(engine::Prefs::HasKey(CheatService::CHEAT_SERVICE_PREFS_KEY()));
}

TEST_F(CheatPanelsTest, OpeningAPanelDestroysTheOneOpenAndCloseHidesIt) {
    StartWithServices(nullptr);
    auto* general = Open<GeneralCheatPanel>("General");
    ASSERT_NE(general, nullptr);
    // The object's address is kept while the panel is open, because opening the next panel
    // destroys it and the test then asks the object about that.
    engine::SceneObject* generalObject = &general->Object();
    // The bar is opened first so that finding it inactive after the click shows that choosing a
    // tool closes it.
    service->OpenToolBar();
    auto* adsPanel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(adsPanel, nullptr);
    EXPECT_TRUE(generalObject->IsDestroyed());
    EXPECT_FALSE(Part("Canvas/ToolBar")->ActiveSelf());
    EXPECT_EQ(Part("Canvas/Panels")->ChildCount(), 1u);
    // Close only deactivates the panel; it remains the open panel until another tool is chosen,
    // and the step after this relies on that.
    Click(Part("Canvas/Panels/AdsCheatPanel/Close"));
    EXPECT_FALSE(adsPanel->Object().ActiveSelf());
    // An id without a template still takes the open panel away.
    service->CheatToolClick("Missing");
    Frame();
    EXPECT_TRUE(adsPanel->Object().IsDestroyed());
}

TEST_F(CheatPanelsTest, TheAdsPanelHasAHeadingPerFormatAndAButtonPerImplementation) {
    StartWithServices(nullptr);
    ASSERT_NE(Open<AdsCheatPanel>("Ads"), nullptr);
    engine::SceneObject* grid = Part("Canvas/Panels/AdsCheatPanel/Grid");
    std::vector<std::string> shown;
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        engine::SceneObject* child = grid->Child(i);
        // Inactive children are not on the screen, so they do not belong in the comparison.
        if (!child->ActiveSelf()) continue;
        const std::string label = child->GetComponentInChildren<engine::Text>()->text;
        // Headings get brackets, buttons do not. A heading made as a button, or the reverse, then
        // fails even though its label is right. The full list is 5 formats with 1 heading and 4
        // buttons each, 25 entries.
        shown.push_back(child->GetComponent<AdsBtn>() ? label : "[" + label + "]");
    }
    std::vector<std::string> expected;
    for (const char* format : {"Banner", "Interstitial", "Reward", "RewardedInterstitial", "AppOpen"}) {
        expected.push_back(std::string("[") + format + "]");
        expected.insert(expected.end(), IDS.begin(), IDS.end());
    }
    EXPECT_EQ(shown, expected);
    // The newline stands in front of each implementation's line, so the text begins with one and
    // does not end with one.
    EXPECT_EQ(Part("Canvas/Panels/AdsCheatPanel/ImplInfo")->GetComponent<engine::Text>()->text,
              "\nAdmob Admob fake 1.0\nYandex Yandex fake 1.0\nEngineAds EngineAds fake 1.0\nBackFill BackFill fake 1.0");
}

TEST_F(CheatPanelsTest, EachButtonMakesItsImplementationShowItsFormatAtOnce) {
    StartWithServices(nullptr);
    auto* panel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(panel, nullptr);
    const struct {
        AdsType format;
        const char* call;
    } rows[] = {{AdsType::Interstitial, "ShowInterstitial"},
                {AdsType::Reward, "ShowReward"},
                {AdsType::RewardedInterstitial, "ShowRewardedInterstitial"}};
    for (const auto& row : rows)
        for (AdsBtn* button : panel->Buttons().at(row.format)) {
            // Take hands over the recorded calls and empties the list, so the next Take holds only
            // what this click caused. Comparing the whole list also shows that no other source was
            // called.
            calls.Take();
            Click(&button->Object());
            EXPECT_EQ(calls.Take(), (std::vector<std::string>{button->ImplId() + "." + row.call}));
        }
    // Straight to the implementation: the service's cooldown and pauses do not stand in the way.
    Click(&panel->Buttons().at(AdsType::Interstitial)[1]->Object());
    // Index 1 is Yandex. Its interstitial, like those of the others, was already shown in the loop
    // above, so this is a repeat with no waiting in between.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Yandex.ShowInterstitial"}));

    // AppOpen buttons exist but cannot force a show: no source is called and the refusal is
    // logged. The log is cleared for each button, or the first message would satisfy the check for
    // all of them.
    for (AdsBtn* button : panel->Buttons().at(AdsType::AppOpen)) {
        log.Clear();
        Click(&button->Object());
        EXPECT_TRUE(calls.Take().empty());
        EXPECT_TRUE(log.Contains("You can't call AppOpen from AdsService"));
    }
}

TEST_F(CheatPanelsTest, ABannerButtonShowsThenHidesAndTheColoursFollowTheState) {
    StartWithServices(nullptr);
    auto* panel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(panel, nullptr);
    const auto& colors = panel->StateColors();
    Source("Yandex").ready.insert(AdsType::Reward);
    // 7 frames of 1/60 s are about 0.117 s. 6 would land right on 0.1 s, where rounding could
    // decide whether the colours were refreshed.
    Frames(7);  // past the first 0.1 s of real time
    // Only Yandex was made ready for rewards, so its button takes colour 0 and the other three
    // take colour 2.
    for (AdsBtn* b : panel->Buttons().at(AdsType::Reward))
        EXPECT_EQ(b->CurrentColor(), colors.at(b->ImplId() == "Yandex" ? 0 : 2)) << b->ImplId();

    // Each implementation's banner button: up (light blue while it shows), then down again.
    calls.Take();
    // Without this an empty button list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_EQ(panel->Buttons().at(AdsType::Banner).size(), IDS.size());
    for (AdsBtn* banner : panel->Buttons().at(AdsType::Banner)) {
        SCOPED_TRACE(banner->ImplId());
        Click(&banner->Object());
        EXPECT_EQ(calls.Take(), (std::vector<std::string>{banner->ImplId() + ".ShowBanner"}));
        Frames(7);
        EXPECT_EQ(banner->CurrentColor(), (engine::Color{0.7f, 0.7f, 1, 1}));
        // The same button works as a toggle: as its banner is up, this second click hides it.
        // Hiding before the next turn also means each implementation starts with no banner left
        // from the one before.
        Click(&banner->Object());
        EXPECT_EQ(calls.Take(), (std::vector<std::string>{banner->ImplId() + ".HideBanner"}));
        Frames(7);
        EXPECT_EQ(banner->CurrentColor(), (engine::Color{1, 0.7f, 0.7f, 1}));
    }
}

TEST_F(CheatPanelsTest, TheAdsPanelListsAndExportsTheWaterfall) {
    StartWithServices(nullptr);
    // The priority file is written before Init, so the order is in place when the ads service
    // starts up.
    device->Data().WriteText("RemotePriority.json", R"({"ads_priority": ["Admob", "Yandex", "EngineAds", "BackFill"]})");
    ads->Init({AdsType::Interstitial});
    // Implementations come into use over several frames. The limit of 120 frames, 2 s, keeps the
    // test from hanging if one never does.
    for (int i = 0; i < 120 && ads->UsedImplementations().size() < IDS.size(); ++i) Frame();
    // EngineAds is third in the order and the only one made ready, so the show has to pass over
    // Admob and Yandex first. It takes place before the panel opens, which shows that the panel
    // also lists earlier records.
    Source("EngineAds").ready.insert(AdsType::Interstitial);
    ads->ShowInterstitial(nullptr);
    auto* panel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(panel, nullptr);
    Frames(7);
    const std::string& lines = Part("Canvas/Panels/AdsCheatPanel/Waterfall/Lines")->GetComponent<engine::Text>()->text;
    EXPECT_NE(lines.find("-> EngineAds shown, on screen"), std::string::npos) << lines;
    Click(Part("Canvas/Panels/AdsCheatPanel/Waterfall/Export"));
    const auto exported = device->Data().ReadText(KestoSubmodules::KestoCommon::AdsService::AdsWaterfall::EXPORT_FILE);
    // ReadText gives an empty result when there is no file, so this has to hold before the text is
    // looked into.
    ASSERT_TRUE(exported);
    EXPECT_NE(exported->find("\"shownBy\":\"EngineAds\""), std::string::npos);
}

// Forces one show per case through the panel's buttons, then follows its record from the tap to
// its end. The cases share one run, so records pile up and each case sets up its source again.
TEST_F(CheatPanelsTest, AForcedShowIsInTheWaterfallUntilItLeavesTheScreen) {
    using KestoSubmodules::KestoCommon::AdsService::AdsWaterfall;
    using KestoSubmodules::KestoCommon::AdsService::WaterfallRecord;
    StartWithServices(nullptr);
    auto* panel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* what;
        AdsType format;
        const char* impl;
        bool ready;
        std::function<void(FakeAdSource&)> end;  // what takes the ad off the screen a second later; none: stays
        const char* outcome;
        const char* closed;  // "": the record stays without an end
    };
    const Case cases[] = {
        {"interstitial closed", AdsType::Interstitial, "Yandex", true, [](FakeAdSource& s) { s.CloseInterstitial(); },
         "shown", "closed"},
        {"reward watched", AdsType::Reward, "EngineAds", true, [](FakeAdSource& s) { s.CloseReward(true); }, "shown",
         "closed"},
        {"rewarded interstitial not ready", AdsType::RewardedInterstitial, "Admob", false, nullptr, "not ready", ""},
        {"banner hidden by its button", AdsType::Banner, "BackFill", true,
         [&](FakeAdSource& s) { Click(&panel->Buttons().at(AdsType::Banner)[3]->Object()); (void)s; }, "shown", "hidden"},
        // A show that never comes up (a failed open): the record ends once the panel has waited long enough.
        {"interstitial that never opens", AdsType::Interstitial, "Admob", true,
         [](FakeAdSource& s) { s.executing.clear(); }, "shown", "did not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAdSource& source = Source(c.impl);
        // A source can serve more than one case (Admob has two), so readiness left from an earlier
        // one is cleared first.
        source.ready = {};
        if (c.ready) source.ready.insert(c.format);
        AdsBtn* button = nullptr;
        for (AdsBtn* b : panel->Buttons().at(c.format))
            if (b->ImplId() == c.impl) button = b;
        ASSERT_NE(button, nullptr);
        // Taken just before the click, as the times at which records end are measured from the
        // tap.
        const double tapped = engine::Time::RealtimeSinceStartup();
        Click(&button->Object());
        // A copy, not a reference: it keeps the state right after the tap while the frames below
        // change the stored record, and its id is used to find that record again.
        const WaterfallRecord r = ads->Waterfall().Records().back();
        EXPECT_TRUE(r.forced);
        EXPECT_EQ(r.format, c.format);
        // A forced show asks only the implementation whose button was pressed, not the rest of the
        // order.
        ASSERT_EQ(r.asked.size(), 1u);
        EXPECT_EQ(r.asked[0].implId, c.impl);
        EXPECT_EQ(r.asked[0].ready, c.ready);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.shownBy, c.ready ? c.impl : "");
        EXPECT_NE(AdsWaterfall::ToLine(r).find(std::string(AdsTypeName(c.format)) + " forced: "), std::string::npos)
            << AdsWaterfall::ToLine(r);
        // This case must be ended at once. Waiting like the others would let the panel see the ad
        // on screen, and the record would no longer count as one that did not open.
        const bool neverOpens = std::string(c.closed) == "did not open";
        if (c.end && !neverOpens) Frames(60);
        if (c.end) c.end(source);
        // 150 frames are 2.5 s, time for the panel to notice the end. OPEN_SECONDS has to be
        // shorter than that, or the record of the show that never opens would still lack its end
        // here.
        Frames(150);
        const WaterfallRecord& after = *std::find_if(ads->Waterfall().Records().begin(), ads->Waterfall().Records().end(),
                                                     [&](const WaterfallRecord& x) { return x.id == r.id; });
        EXPECT_EQ(after.closed, c.closed);
        if (std::string(c.closed) == "closed" || std::string(c.closed) == "hidden") {
            // The ad was ended after 60 frames, 1 s after the tap. The tolerance of 0.15 s is nine
            // frames, room for the panel to notice a little late.
            EXPECT_NEAR(after.closedAt - tapped, 1.0, 0.15);
        }
        if (neverOpens) {
            EXPECT_NEAR(after.closedAt - tapped, AdsCheatPanel::OPEN_SECONDS, 0.15);
        }
        if (!c.ready) {
            // An empty closed text alone could mean an ad still on screen; a show refused as not
            // ready must not count as open.
            EXPECT_FALSE(after.IsOpen());
        }
    }
}

TEST_F(CheatPanelsTest, TheToolsKeepOutFromUnderTheBanner) {
    StartWithServices(nullptr);
    device->Data().WriteText("RemotePriority.json", R"({"ads_priority": ["Yandex"]})");
    ads->Init({AdsType::Banner});
    for (int i = 0; i < 120 && ads->UsedImplementations().empty(); ++i) Frame();
    Source("Yandex").ready.insert(AdsType::Banner);
    // The offset of a part's upper edge from its anchor: 0 is the normal place, and a negative
    // value means it has been moved down, here by the banner's 50 units.
    const auto top = [&](const char* path) { return Part(path)->GetComponent<engine::RectTransform>()->OffsetMax().y; };
    // 1280x720 pixels are 1280x720 canvas units: the fake's banner is 50 units high.
    for (const bool up : {true, false, true}) {
        // Up, down and up again, so the parts are seen to return to the top and to make room a
        // second time.
        SCOPED_TRACE(up ? "banner up" : "banner down");
        if (up) ads->ShowBanners();
        else ads->HideBanners();
        Frame();
        const float expected = up ? -50.0f : 0.0f;
        EXPECT_FLOAT_EQ(top("Canvas/Panels"), expected);
        service->OpenToolBar();  // a hidden bar is fitted when it opens
        EXPECT_FLOAT_EQ(top("Canvas/ToolBar"), expected);
        service->CloseToolBar();
        EXPECT_FLOAT_EQ(top("Canvas/TabArea"), expected);
        EXPECT_FLOAT_EQ(top("TrustedDeviceCanvas/CheatBtnForTrustedDevice"), expected);
    }
}

TEST_F(CheatPanelsTest, TheServiceStateShowsTheOrderTheCooldownWhatHoldsFormatsDownAndTheBanner) {
    // Set before StartWithServices, so the service is built with the 30 s cooldown already in the
    // config.
    config.config.MobileStoreConfigs[KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId::STORE_GOOGLEPLAY]
        .InterstitialColdownSeconds = 30;
    StartWithServices(nullptr);
    device->Data().WriteText("RemotePriority.json", R"({"ads_priority": ["Yandex", "Admob"]})");
    ads->Init({AdsType::Interstitial, AdsType::Reward, AdsType::Banner});
    for (int i = 0; i < 120 && ads->UsedImplementations().size() < 3; ++i) Frame();
    ASSERT_NE(Open<AdsCheatPanel>("Ads"), nullptr);
    const auto* state = Part("Canvas/Panels/AdsCheatPanel/Waterfall/ServiceState")->GetComponent<engine::Text>();
    // Only the addresses are used, as the identities of two suspenders; the equal values do not
    // matter. They must be two separate variables, or the second pause on rewards would come from
    // the same suspender.
    const int first = 0, second = 0;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> shown;
    };
    // The steps run in order on one service, each starting from the state the last one left. A
    // newline at the end of a fragment shows that nothing follows on that line: "Banner x1\n"
    // fails if another format is still held. In the cooldown step 30 s less 7 frames leaves about
    // 29.88, hence "29.". The last step brings up EngineAds, which is not in the priority file,
    // because the button goes straight to its source.
    const Step steps[] = {
        {"started", [] {},
         // Banners stay held by the service's own suspender until the game asks for them.
         {"Order: Yandex > Admob\n", "Interstitial cooldown: none", "held down: Banner x1\n", "Banner up: none"}},
        {"two suspenders on rewards, one on interstitials",
         [&] {
             ads->Pause(AdsType::Reward, &first);
             ads->Pause(AdsType::Reward, &second);
             ads->Pause(AdsType::Interstitial, &first);
         },
         {"held down: Banner x1, Interstitial x1, Reward x2\n"}},
        {"released", [&] {
             // Each pause is taken back with the same address that made it, so both suspenders
             // must let go before rewards leave the list.
             ads->Resume(AdsType::Reward, &first);
             ads->Resume(AdsType::Reward, &second);
             ads->Resume(AdsType::Interstitial, &first);
         },
         {"held down: Banner x1\n"}},
        {"an interstitial shown and closed", [&] {
             Source("Admob").ready.insert(AdsType::Interstitial);
             ads->ShowInterstitial(nullptr);
             Source("Admob").CloseInterstitial();
         },
         {"Interstitial cooldown: 29."}},
        {"a banner forced up", [&] { Click(Part("Canvas/Panels/AdsCheatPanel/Grid/AdsBtn_Banner_EngineAds")); },
         {"Banner up: EngineAds"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Long enough for the panel to refresh its text, which it does not do in the same instant
        // as the action.
        Frames(7);
        for (const auto& text : step.shown) EXPECT_NE(state->text.find(text), std::string::npos) << state->text;
    }
}

TEST_F(CheatPanelsTest, WithoutAnAdsServiceThePanelSaysSo) {
    Start(UNTRUSTED_ID, true);
    auto* panel = Open<AdsCheatPanel>("Ads");
    ASSERT_NE(panel, nullptr);
    Frames(7);
    EXPECT_EQ(Part("Canvas/Panels/AdsCheatPanel/ImplInfo")->GetComponent<engine::Text>()->text,
              "There is no ads service in this run.");
    // The panel may keep an entry for a format, but without a service there is no implementation
    // to make a button for.
    for (const auto& [format, buttons] : panel->Buttons()) EXPECT_TRUE(buttons.empty());
}

TEST_F(CheatPanelsTest, TheConsentPanelReportsTheProviderAndRunsItsOperations) {
    auto fake = std::make_unique<FakeConsent>(calls);
    // Taken before ownership moves to the consent service, so that the test can still change the
    // status later.
    FakeConsent* provider = fake.get();
    StartWithServices(std::move(fake));
    ASSERT_NE(Open<ConsentCheatPanel>("Consent"), nullptr);
    EXPECT_TRUE(Part("Canvas/Panels/ConsentCheatPanel/Active")->ActiveSelf());
    EXPECT_FALSE(Part("Canvas/Panels/ConsentCheatPanel/Unactive")->ActiveSelf());
    const auto* status = Part("Canvas/Panels/ConsentCheatPanel/Active/Status")->GetComponent<engine::Text>();
    EXPECT_EQ(status->text, "IsNeedForThisStore: True\nConsentStatus: Required\nCanRequestAds: False\n");
    provider->status = "ConsentStatus: Obtained";
    // 30 frames are 0.5 s, so the old text must still be there. The 40 that follow make 70 frames,
    // about 1.17 s, past the one-second refresh.
    Frames(30);
    EXPECT_NE(status->text.find("Required"), std::string::npos) << "refreshed once a second";
    Frames(40);
    EXPECT_EQ(status->text, "IsNeedForThisStore: True\nConsentStatus: Obtained\n");

    // Drops whatever was recorded while the panel opened, so the list below holds the five clicks
    // alone, in the order they were made.
    calls.Take();
    for (const char* button : {"Reset", "Revoke", "Update", "LoadForm", "ShowForm"})
        Click(Part(std::string("Canvas/Panels/ConsentCheatPanel/Active/Buttons/") + button));
    EXPECT_EQ(calls.Take(),
              (std::vector<std::string>{"DebugReset", "Revoke", "DebugUpdate", "DebugLoadForm", "DebugShowForm"}));
}

TEST_F(CheatPanelsTest, WithoutAProviderTheConsentPanelShowsItsPlaceholder) {
    StartWithServices(nullptr);
    auto* panel = Open<ConsentCheatPanel>("Consent");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Part("Canvas/Panels/ConsentCheatPanel/Active")->ActiveSelf());
    EXPECT_TRUE(Part("Canvas/Panels/ConsentCheatPanel/Unactive")->ActiveSelf());
    // The handler is called directly, as the buttons sit under the inactive part of the panel.
    panel->OnClick_Revoke();  // nothing to act on, nothing breaks
}

}  // namespace
}  // namespace Kesto_common::Cheats::Testing
