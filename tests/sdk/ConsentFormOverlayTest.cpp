// The stand-in consent form as the player reads it: its three choices and the managing panel speak the device's
// language, whatever language the game itself has switched to, and each choice reports what was chosen.
#include "engine/Engine.h"
#include "engine/l10n/L10n.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/ConsentFormOverlay.h"
#include "../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using sdk::overlay::ConsentChoice;
using sdk::overlay::ConsentFormOverlay;

// One run of the form. `device` is the language it must speak and `game` is always a different
// one, so a label taken from the game's language fails the comparison. The other fields are the
// exact texts expected, with the storage switch in both its states.
struct LanguageCase {
    const char* device;
    const char* game;  // the game's own language meanwhile
    const char* title;
    const char* agree;
    const char* disagree;
    const char* manage;
    const char* storageOn;
    const char* storageOff;
};
// GoogleTest finds this by argument lookup and shows the device's language in its reports; without
// it a row would be printed as raw bytes.
void PrintTo(const LanguageCase& row, std::ostream* os) { *os << row.device; }

class ConsentFormLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    ConsentFormLanguage() {
        engine::Platform::Use(&device);
        engine::Screen::Set(1920, 1080);
    }
    // The game's language and the platform's device are global, so both are put back for the tests
    // that follow. The device must be let go here, before the member it points to is destroyed.
    ~ConsentFormLanguage() override {
        engine::L10n::SetLanguage("en");
        engine::Platform::Use(nullptr);
    }
    // Looks for a text on the object itself, as for the title, then on its "Label" child, as for a
    // button. A missing object or label comes back as a marker text, so the comparison fails with
    // a readable reason.
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = engine.GetWorld().Find(name);
        if (!o) return "<no " + name + ">";
        if (auto* t = o->GetComponent<engine::Text>()) return t->text;
        engine::SceneObject* label = o->FindChild("Label");
        return label ? label->GetComponent<engine::Text>()->text : "<no text>";
    }
    // The frame after the click lets the form act on it before the next look. A missing button
    // ends only this helper, and the test goes on.
    void Click(const std::string& name) {
        engine::SceneObject* o = engine.GetWorld().Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->Click();
        engine.Frame(1.0 / 60);
    }

    // The order matters: the device needs the folder and the engine runs on the device.
    // Destruction goes the other way, so the folder is removed last.
    engine::testing::TempDir data;
    engine::Device device{engine::DataFolder(data.Path())};
    engine::Engine engine;
};

TEST_P(ConsentFormLanguage, TheFormSpeaksTheDevicesLanguage) {
    const LanguageCase& c = GetParam();
    // Both languages are set before the form is created, so its first texts already have to choose
    // between them.
    device.SetLanguageOverride(c.device);
    engine::L10n::SetLanguage(c.game);
    std::optional<ConsentChoice> chosen;
    ASSERT_NE(ConsentFormOverlay::Create([&](const ConsentChoice& choice) { chosen = choice; }), nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(TextOf("ConsentTitle"), c.title);
    EXPECT_EQ(TextOf("ConsentAgree"), c.agree);
    EXPECT_EQ(TextOf("ConsentDisagree"), c.disagree);
    EXPECT_EQ(TextOf("ConsentManage"), c.manage);
    Click("ConsentManage");
    EXPECT_EQ(TextOf("ConsentPurposeStorage"), c.storageOn);
    // Storage starts switched on, and this one click turns it off, as the changed label shows.
    Click("ConsentPurposeStorage");
    EXPECT_EQ(TextOf("ConsentPurposeStorage"), c.storageOff);
    Click("ConsentConfirm");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->kind, "custom");
    EXPECT_FALSE(chosen->storage);
    // Never clicked here, so this is the panel's starting state: personalised ads stay off until
    // the player turns them on.
    EXPECT_FALSE(chosen->personalised);
    // The form leaves the scene with the next frame, not inside the click that confirmed it.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.GetWorld().Find("ConsentForm"), nullptr) << "the form is gone once chosen";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ConsentFormLanguage,
    ::testing::Values(
        LanguageCase{"ru-RU", "en", "Ваша конфиденциальность важна", "Согласен", "Не согласен", "Настроить",
                     "Хранить данные на устройстве: вкл.", "Хранить данные на устройстве: выкл."},
        LanguageCase{"en-GB", "ru", "Your privacy matters", "Consent", "Do not consent", "Manage options",
                     "Store information on this device: on", "Store information on this device: off"},
        // A language the game has no table for reads English.
        LanguageCase{"de-DE", "ru", "Your privacy matters", "Consent", "Do not consent", "Manage options",
                     "Store information on this device: on", "Store information on this device: off"}));

// The two direct choices report what they stand for.
TEST(ConsentForm, TheDirectChoicesReportConsentOrNone) {
    struct Case {
        const char* button;
        const char* kind;
        bool storage, personalised;
    };
    for (const Case c : {Case{"ConsentAgree", "consent", true, true}, Case{"ConsentDisagree", "no-consent", false, false}}) {
        SCOPED_TRACE(c.button);
        // A fresh engine for each choice, because a form is used up by the first choice made on
        // it.
        engine::Engine engine;
        std::optional<ConsentChoice> chosen;
        ConsentFormOverlay::Create([&](const ConsentChoice& choice) { chosen = choice; });
        engine.Frame(1.0 / 60);
        engine.GetWorld().Find(c.button)->GetComponent<engine::Button>()->Click();
        // No frame runs between the click and this check: the choice is reported inside the click
        // itself.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->kind, c.kind);
        EXPECT_EQ(chosen->storage, c.storage);
        EXPECT_EQ(chosen->personalised, c.personalised);
    }
}

}  // namespace
