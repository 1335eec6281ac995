// The consent service over the stand-in consent SDK: what the start-up sequence does per region and per failure,
// the revoke button, the tester's operations and the debug report.
#include "monetization/consent/AdmobConsentImplementation.h"
#include "monetization/consent/ConsentRevokeButton.h"
#include "monetization/consent/ConsentService.h"
#include "tests/monetization/networks/NetworkTestRig.h"

#include <gtest/gtest.h>

using namespace KestoSubmodules::KestoCommon::Consent;
using networks_test::NetworkTestRig;

namespace {

// Each test sets the fields of rig.sandbox it needs, calls Start, then plays frames and reads the
// outcome from the log, the scene and the SDK's status. The sandbox has to be set up first,
// because the start-up begins its refresh within the first frames after Start.
class ConsentFlow : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the rig is still whole while its SDKs
    // shut down.
    void TearDown() override { rig.Sdks().Shutdown(); }
    // An ASSERT that fails in here leaves only this helper. The test body goes on after it, so a
    // null provider is reported here first and any later use of it fails on its own.
    void Start() {
        rig.Sdks();
        // One instance answers for the service's own type and for both interfaces. Constuct is how
        // the service spells the method.
        rig.container.Bind<ConsentService>()
            .Also<IConsentService>()
            .Also<IConsentServiceDebug>()
            .AsSingleInstance()
            .Eager()
            .InjectWith(&ConsentService::Constuct);
        rig.container.Build();
        service = rig.container.Resolve<ConsentService>();
        // The cast gives null when the service runs on another implementation, such as the editor
        // dummy, and the assertion below then reports it.
        provider = dynamic_cast<AdmobConsentImplementation*>(service->Implementation());
        ASSERT_NE(provider, nullptr);
        // Subscribed after Build, so an update raised while the container is being built would not
        // be counted.
        service->OnUpdate().Add([this] { ++updates; });
    }
    std::string Status() { return sdk::consent::NameOf(sdk::consent::ConsentInformation::GetConsentStatus()); }

    NetworkTestRig rig;
    ConsentService* service = nullptr;
    AdmobConsentImplementation* provider = nullptr;
    int updates = 0;
};

TEST_F(ConsentFlow, NotRequiredShowsNoFormAndNoRevokeButton) {
    rig.sandbox.consent.consentRequired = false;
    Start();
    rig.RunSeconds(2);
    EXPECT_TRUE(rig.Logged("AdmobConsentManager - UpdateConsentInfo"));
    // The log keeps the value read when the line was written, while the last check of this test
    // asks again after two seconds. False here and True there do not contradict each other.
    EXPECT_TRUE(rig.Logged("AdmobConsentManager - AfterUpdate CanRequestAds is: False"));
    EXPECT_TRUE(rig.Logged("AdmobConsentManager - OnConsentInfoUpdated - available: False, status: NotRequired."));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(service->IsNeedRevokeButton());
    EXPECT_FALSE(rig.Shown("ConsentForm"));
    EXPECT_FALSE(rig.Logged("LoadConsentForm"));
    EXPECT_TRUE(sdk::consent::ConsentInformation::CanRequestAds());
}

TEST_F(ConsentFlow, RequiredShowsTheFormOnceThenKeepsAFreshOneForRevoke) {
    Start();
    rig.RunUntil([&] { return rig.Shown("ConsentForm"); }, 3);
    EXPECT_EQ(Status(), "Required");
    EXPECT_TRUE(service->IsNeedRevokeButton());
    EXPECT_TRUE(rig.Logged("AdmobConsentManager - OnLoadConsentForm"));
    EXPECT_TRUE(rig.Logged("AdmobConsentManager - ShowConsentForm"));
    // An open form is not an answer yet: ads stay off until the player has chosen.
    EXPECT_FALSE(sdk::consent::ConsentInformation::CanRequestAds());
    ASSERT_TRUE(rig.Click("ConsentAgree"));
    rig.RunUntil([&] { return rig.Logged("AdmobConsentManager - OnShowConsentFrom"); }, 1);
    EXPECT_EQ(updates, 2) << "the refresh and the dismissal";
    EXPECT_EQ(Status(), "Obtained");
    EXPECT_TRUE(sdk::consent::ConsentInformation::CanRequestAds());
    // After the dismissal another form is loaded in the background. Revoke below needs it, so the
    // test stops here if RunUntil gives a negative result instead of a time.
    ASSERT_GE(rig.RunUntil([&] { return provider->HasForm(); }, 2), 0);
    rig.RunSeconds(2);
    EXPECT_FALSE(rig.Shown("ConsentForm")) << "shown by itself once a run";
    EXPECT_TRUE(service->IsNeedRevokeButton());
    service->Revoke();
    rig.RunSeconds(0.05);
    EXPECT_TRUE(rig.Shown("ConsentForm"));
    rig.Click("ConsentDisagree");
    rig.RunSeconds(0.1);
    // Obtained means that the player has answered, not that they agreed: the status is the same as
    // after ConsentAgree, and only the stored choice tells the two apart.
    EXPECT_EQ(Status(), "Obtained");
    EXPECT_EQ(rig.Sdks().Consent().StoredChoice(), "no-consent");
}

TEST_F(ConsentFlow, AFailingRefreshIsRetriedEveryFifteenSecondsAndStillRaisesTheUpdate) {
    // The first two refreshes fail and the third succeeds, so the form comes only after two waits
    // of 15 seconds.
    rig.sandbox.consent.refreshFailures = 2;
    Start();
    rig.RunUntil([&] { return rig.Logged("OnConsentInfoUpdated - error: '2 - Consent information could not be refreshed (sandbox)'"); }, 2);
    EXPECT_EQ(updates, 1);
    // Taken in the frame that logged the error, so the wait is measured from the failure to the
    // next attempt, not between the starts of two attempts.
    const double firstFailure = rig.Now();
    rig.RunUntil([&] { return rig.Count("AdmobConsentManager - UpdateConsentInfo") == 2; }, 20);
    EXPECT_NEAR(rig.Now() - firstFailure, 15, 0.05);
    EXPECT_FALSE(rig.Logged("LoadConsentForm"));
    rig.RunUntil([&] { return rig.Count("AdmobConsentManager - UpdateConsentInfo") == 3; }, 20);
    rig.RunUntil([&] { return rig.Shown("ConsentForm"); }, 3);
    EXPECT_TRUE(rig.Shown("ConsentForm"));
    // One update for each of the three refreshes, failed or not. The form is still open, so the
    // update of its dismissal is not among them.
    EXPECT_EQ(updates, 3);
}

TEST_F(ConsentFlow, RevokeWithoutAFormSaysSoAndShowsNothing) {
    // A failed refresh loads no form, which leaves the provider with nothing to show.
    rig.sandbox.consent.refreshFailures = -1;
    Start();
    rig.RunSeconds(1);
    // Keeps three outcomes apart: "none" if the callback was never called, an empty text for
    // success, otherwise the error. No frame is played before the check, so the callback has to
    // come within the call.
    std::optional<std::string> error;
    provider->ShowConsentForm([&](bool ok, const std::string& e) { error = ok ? "" : e; });
    EXPECT_EQ(error.value_or("none"), "Is not loaded now!");
    service->Revoke();
    // One line from the direct call and one from Revoke, which ends up in the same provider
    // method.
    EXPECT_EQ(rig.Count("AdmobConsentManager - ShowConsentForm - error: Is not loaded now!"), 2);
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("ConsentForm"));
}

TEST_F(ConsentFlow, ATesterRefreshReplacingTheCallbackDoesNotStallTheStartUp) {
    Start();
    rig.Frame();
    rig.Frame();  // the start-up's refresh is in flight
    ASSERT_EQ(rig.Count("AdmobConsentManager - UpdateConsentInfo"), 1);
    provider->DebugUpdate();  // replaces the refresh's callback slot with none
    // The start-up gets no callback for its refresh any more, so reaching the form shows that it
    // does not depend on that call alone.
    rig.RunUntil([&] { return rig.Shown("ConsentForm"); }, 3);
    EXPECT_TRUE(rig.Shown("ConsentForm"));
}

TEST_F(ConsentFlow, TheDebugReportHasFiveLines) {
    Start();
    rig.RunUntil([&] { return rig.Shown("ConsentForm"); }, 3);
    rig.Click("ConsentAgree");
    rig.RunUntil([&] { return rig.Logged("AdmobConsentManager - OnShowConsentFrom"); }, 1);
    // The report prints whether a form is loaded, so it is compared only once the form that
    // follows the dismissal is there.
    ASSERT_GE(rig.RunUntil([&] { return provider->HasForm(); }, 3), 0);
    // The empty second line counts as one of the five.
    EXPECT_EQ(provider->DebugStatus(),
              "IsNeedRevokeButton: True\n\nConsentStatus: Obtained\nIsConsentFormAvailable: True, LOADED: True\n"
              "CanRequestAds: True\n");
    provider->DebugReset();
    EXPECT_EQ(Status(), "Unknown");
    EXPECT_FALSE(service->IsNeedRevokeButton());
}

TEST_F(ConsentFlow, TheRevokeButtonFollowsTheConsentState) {
    Start();
    engine::SceneObject* o = rig.engine.GetWorld().CreateObject("Revoke");
    o->AddComponent<engine::Button>();
    auto* button = o->AddComponent<ConsentRevokeButton>();
    // The component is added by hand rather than built by the container, so the test passes it the
    // service itself.
    button->Construct(service);
    rig.Frame();
    EXPECT_FALSE(o->ActiveSelf()) << "status unknown at first";
    rig.RunUntil([&] { return rig.Shown("ConsentForm"); }, 3);
    EXPECT_TRUE(o->ActiveSelf());
    rig.Click("ConsentAgree");
    rig.RunUntil([&] { return rig.Logged("AdmobConsentManager - OnShowConsentFrom"); }, 1);
    ASSERT_GE(rig.RunUntil([&] { return provider->HasForm(); }, 3), 0);
    // Goes through the engine's button instead of calling Revoke, so the component's own click
    // wiring is covered too.
    o->GetComponent<engine::Button>()->Click();
    rig.RunSeconds(0.05);
    EXPECT_TRUE(rig.Shown("ConsentForm"));
    o->Destroy();  // the button goes before the service it unsubscribes from
    rig.Frame();
}

// The service is used without Constuct and so has no implementation. The last three calls have no
// check after them: the test asks only that they return.
TEST(ConsentServiceWithoutProvider, AnswersSafely) {
    ConsentService service;
    EXPECT_TRUE(service.IsNeedForThisStore());
    EXPECT_FALSE(service.IsNeedRevokeButton());
    EXPECT_EQ(service.Implementation(), nullptr);
    service.OnUpdate().Add([] {});
    service.Revoke();
    service.InitConsent();
}

TEST(EditorDummyImplementation, AnswersAsARunWithoutTheSdk) {
    ConsentService::EditorDummyImplementation dummy;
    int updates = 0;
    dummy.OnUpdateStatus().Add([&] { ++updates; });
    dummy.Init(nullptr, nullptr);
    // Checked without playing a frame: the dummy raises its update inside Init, and does so with
    // null arguments.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(dummy.IsNeedRevokeButton());
    EXPECT_EQ(dummy.DebugStatus(), "Editor dummy!");
}

}  // namespace
