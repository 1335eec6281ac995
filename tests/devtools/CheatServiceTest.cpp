// The developer tools' switch and tool bar: how a run starts (debug or release build, trusted device or not, what
// the last run left), the trusted corner button, and opening panels by id.
#include "CheatFixture.h"

#include "devtools/BtnCheatTool.h"
#include "devtools/core/CheatBtnForTrustedDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kesto_common::Cheats::Testing {
namespace {

// Drives the corner button of whichever service the latest Start made. The button is looked up
// again at each call, so no pointer from before a restart is used.
class CheatServiceTest : public CheatFixture {
protected:
    Core::CheatBtnForTrustedDevice* Corner() { return service->Object().GetComponentInChildren<Core::CheatBtnForTrustedDevice>(true); }
    // Calls the click handler directly, past the pointer and the image's raycastTarget, so taps
    // that must not count have to be refused by the button itself.
    void TapCorner(int times) {
        for (int i = 0; i < times; ++i) Corner()->OnClick();
    }
};

// A debug build starts on whatever the device and the stored value are; a release build starts on
// only when the device is trusted and the last run left 1. The start also writes its outcome back:
// storedAfter is 1 exactly in the rows that end on, so an untrusted device that had 1 is left with
// 0.
TEST_F(CheatServiceTest, EachRunStartsOnOrOffByBuildDeviceAndWhatTheLastRunLeft) {
    struct Case {
        const char* what;
        bool debugBuild, trusted;
        int storedBefore;  // -1: no entry
        bool on;
        int storedAfter;
    };
    const Case cases[] = {
        {"release, untrusted, on last run", false, false, 1, false, 0},
        {"release, untrusted, fresh install", false, false, -1, false, 0},
        {"release, trusted, on last run", false, true, 1, true, 1},
        {"release, trusted, off last run", false, true, 0, false, 0},
        {"release, trusted, fresh install", false, true, -1, false, 0},
        {"debug, untrusted, off last run", true, false, 0, true, 1},
        {"debug, trusted, fresh install", true, true, -1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous row's start stored. This row's value has to be in place before
        // Start, which decides from it; with -1 nothing is written, so the key is absent rather
        // than 0.
        engine::Prefs::DeleteAll();
        if (c.storedBefore >= 0) engine::Prefs::SetInt(CheatService::CHEAT_SERVICE_PREFS_KEY(), c.storedBefore);
        Start(c.trusted ? TrustedId() : UNTRUSTED_ID, c.debugBuild);
        EXPECT_EQ(service->IsEnabled(), c.on);
        EXPECT_EQ(Part("Canvas")->ActiveSelf(), c.on);
        EXPECT_EQ(Stored(), c.storedAfter);
        // The switches listen either way.
        EXPECT_TRUE(Part("GestureCodeCatcher")->ActiveInHierarchy());
    }
}

TEST_F(CheatServiceTest, TheBarTellsThisDevicesIdAndWhatTheNextStartDoes) {
    const struct {
        bool debugBuild, trusted;
        const char* says;
    } cases[] = {
        {false, false, "Not trusted: the tools are off again at the next start."},
        {false, true, "Trusted: six taps on the top left corner switch the tools"},
        {true, false, "Developer build: the tools are on at every start."},
    };
    for (const auto& c : cases) {
        const std::string id = c.trusted ? TrustedId() : UNTRUSTED_ID;
        Start(id, c.debugBuild);
        const std::string& note = Part("Canvas/ToolBar/Bar/DeviceNote")->GetComponent<engine::Text>()->text;
        // Searching backwards from position 0 can match only at the very start, so the note has to
        // open with this device's id on a line of its own.
        EXPECT_EQ(note.rfind("This device:\n" + id + "\n", 0), 0u) << note;
        EXPECT_NE(note.find(c.says), std::string::npos) << note;
    }
}

TEST_F(CheatServiceTest, TheKeyIsTheSeventeenCharacterSetting) {
    const std::string& key = CheatService::CHEAT_SERVICE_PREFS_KEY();
    EXPECT_EQ(key.size(), 17u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char ch) { return std::isalnum(ch); }));
    // Adding or removing a trusted device means changing this count too.
    EXPECT_EQ(Core::TrustedDevicesData::DevicesIds().size(), 13u);
}

TEST_F(CheatServiceTest, OnATrustedDeviceTheSixthTapTogglesAndTheStateSurvivesARestart) {
    Start(TrustedId());
    ASSERT_FALSE(service->IsEnabled());
    EXPECT_TRUE(Corner()->IsSupported());
    EXPECT_TRUE(Corner()->GetComponent<engine::Image>()->raycastTarget);
    TapCorner(5);
    EXPECT_FALSE(service->IsEnabled()) << "the fifth tap does nothing";
    TapCorner(1);
    EXPECT_TRUE(service->IsEnabled());
    // The toggle is stored as soon as it happens. Nothing clears the preferences before the next
    // Start, so that one reads this 1.
    EXPECT_EQ(Stored(), 1);

    Start(TrustedId());
    EXPECT_TRUE(service->IsEnabled()) << "on again after a restart";
    TapCorner(11);
    EXPECT_FALSE(service->IsEnabled()) << "the sixth tap of this run toggled off; five more do nothing";
    TapCorner(1);
    EXPECT_TRUE(service->IsEnabled()) << "the twelfth toggles back";
}

TEST_F(CheatServiceTest, OnAnUntrustedDeviceTheCornerTakesNoTapsAndCountsNone) {
    Start(UNTRUSTED_ID);
    EXPECT_FALSE(Corner()->IsSupported());
    EXPECT_FALSE(Corner()->GetComponent<engine::Image>()->raycastTarget) << "the game under the corner keeps its taps";
    TapCorner(12);
    // Twelve taps would be two toggles and would end off again, so this line alone could not tell
    // refused taps from counted ones; the click count of 0 does.
    EXPECT_FALSE(service->IsEnabled());
    EXPECT_EQ(Corner()->ClicksCount(), 0);
}

TEST_F(CheatServiceTest, TheToolBarHasOneButtonPerIdOfTheListsInOrderAndStartsHidden) {
    Start(UNTRUSTED_ID, true);
    engine::SceneObject* list = Part("Canvas/ToolBar/Bar/List");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> labels;
    for (size_t i = 0; i < list->ChildCount(); ++i) {
        engine::SceneObject* child = list->Child(i);
        // Leaves out the hidden reference button, which is child 0 and would otherwise add a label
        // of its own.
        if (!child->ActiveSelf()) continue;
        auto* button = child->GetComponent<BtnCheatTool>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(child->GetComponentInChildren<engine::Text>(true)->text, button->CheatPanelId());
        labels.push_back(button->CheatPanelId());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"General", "Ads", "Consent"}));
    EXPECT_FALSE(list->Child(0)->ActiveSelf()) << "the reference button is hidden";
    EXPECT_FALSE(Part("Canvas/ToolBar")->ActiveSelf());
    service->OpenToolBar();
    EXPECT_TRUE(Part("Canvas/ToolBar")->ActiveSelf());
    service->CloseToolBar();
    EXPECT_FALSE(Part("Canvas/ToolBar")->ActiveSelf());
}

TEST_F(CheatServiceTest, AnIdWithoutATemplateOpensNothingAndClosesTheBar) {
    Start(UNTRUSTED_ID, true);
    // Different ways to miss: an unknown name, a relative path, a name that merely begins like the
    // real id General, and no name at all.
    for (const char* id : {"NoSuchPanel", "../settings/cheats", "GeneralTools", ""}) {
        SCOPED_TRACE(id);
        // Opened anew for each id, since the click before closed it; otherwise the check that the
        // bar closes would pass without the click doing anything.
        service->OpenToolBar();
        service->CheatToolClick(id);
        Frame();
        EXPECT_EQ(service->OpenedCheatPanel(), nullptr);
        EXPECT_FALSE(Part("Canvas/ToolBar")->ActiveSelf());
        EXPECT_EQ(Part("Canvas/Panels")->ChildCount(), 0u);
    }
}

}  // namespace
}  // namespace Kesto_common::Cheats::Testing
