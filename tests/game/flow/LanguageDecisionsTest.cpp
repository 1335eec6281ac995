// Which scene decides the language from which source: one row per scene, device language and stored "Language".
#include "FlowFixture.h"

#include "engine/ui/Text.h"

using namespace flowtest;

namespace {

struct Decision {
    const char* where;      // the fixture's component
    const char* device;     // the device language
    int stored;             // "Language" before the scene starts
    const char* code;       // the localisation afterwards
    int storedAfter;        // "Language" afterwards
};

const Decision DECISIONS[] = {
    // The menu: an English or Russian device decides and is written; any other keeps the store but reads English.
    {"MainMenu", "en", 1, "en", 0},
    {"MainMenu", "ru", 0, "ru", 1},
    {"MainMenu", "de", 1, "en", 1},
    {"MainMenu", "de", 0, "en", 0},
    // The house and LanguageController follow the device only; "Language" is not read or written.
    {"GameManager", "ru", 0, "ru", 0},
    {"GameManager", "en", 1, "en", 1},
    {"GameManager", "de", 1, "en", 1},
    {"LanguageController", "ru", 0, "ru", 0},
    {"LanguageController", "de", 1, "en", 1},
    // The intro follows the store only; a value other than 0 or 1 reads as English.
    {"ComicsController", "en", 1, "ru", 1},
    {"ComicsController", "ru", 0, "en", 0},
    {"ComicsController", "ru", 5, "en", 5},
    // The end scene follows the store, then wipes it.
    {"LevelLast", "en", 1, "ru", 0},
    {"LevelLast", "ru", 0, "en", 0},
    {"LevelLast", "ru", 2, "en", 0},
};

class LanguageDecisions : public FlowTest {};

TEST_F(LanguageDecisions, EachSceneDecidesFromItsOwnSource) {
    for (const Decision& d : DECISIONS) {
        SCOPED_TRACE(std::string(d.where) + " on a \"" + d.device + "\" device with Language " +
                     std::to_string(d.stored));
        world.Clear();
        store.DeleteAll();
        SetDeviceLanguage(d.device);
        // Start from the opposite of the expected result, so a scene that decides nothing is caught.
        engine::L10n::SetLanguage(std::string(d.code) == "ru" ? "en" : "ru");
        engine::Prefs::SetInt("Language", d.stored);
        Load(std::string("objects:\n  - name: MainCamera\n    tag: MainCamera\n    components:\n"
                         "      - Camera: {}\n      - ") +
             d.where + ": {}\n");
        Frames(1);
        EXPECT_EQ(engine::L10n::CurrentCode(), d.code);
        EXPECT_EQ(engine::Prefs::GetInt("Language"), d.storedAfter);
    }
}

// The captions pick their entry by the stored language, whatever the device says.
TEST_F(LanguageDecisions, CaptionsFollowTheStoredLanguage) {
    for (const int stored : {0, 1}) {
        world.Clear();
        store.DeleteAll();
        SetDeviceLanguage("de");
        engine::Prefs::SetInt("Language", stored);
        Load(R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [20, 0, -10]
    components:
      - Camera: {}
  - name: Effector
    components:
      - TextTimerController: {textUI: Canvas/Caption}
  - name: Canvas
    children:
      - name: Caption
        active: false
        components:
          - Text: {}
  - name: Bedroom
    position: [19.5, 0, 0]
    components:
      - UIText: {textUI: Canvas/Caption, languageText: ["Locked.", "Заперто."]}
)");
        Frames(1);
        EXPECT_EQ(Get<engine::Text>("Canvas/Caption")->text, stored == 1 ? "Заперто." : "Locked.");
    }
}

}  // namespace
