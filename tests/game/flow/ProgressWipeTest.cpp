// The two full wipes of the progress store: a new game from the menu and the end scene.
#include "FlowFixture.h"

#include "game/flow/MainMenu.h"

#include <variant>

using namespace flowtest;

namespace {

const char* MENU = R"(
objects:
  - name: Menu
    components:
      - MainMenu: {}
)";

const char* END = R"(
objects:
  - name: End
    components:
      - LevelLast: {secondFromNextScene: 5}
)";

using Value = std::variant<int, float>;
// The type held by each value matters: Fill() and Expect() choose the int or float accessor from
// it. A float entry therefore needs 0.0f in its expected columns, since a plain 0 would be read
// back through GetInt.
struct Entry {
    const char* name;
    Value before;
    Value afterNewGame;
    Value afterEnd;
};

// Language 1 and Sound 1 on a Russian device: the menu's start keeps them, so the wipe sees the player's choice.
const Entry ENTRIES[] = {
    {"Language", 1, 1, 0},
    {"Sound", 1, 1, 0},
    {"NotFirstLaunch", 1, 1, 0},
    {"RateDontRemain", 1, 1, 0},
    {"AllowRateNextLaunch", 1, 1, 1},
    {"LanguageHasBeenChanged", 1, 0, 0},
    {"ScreamerShown", 1, 0, 0},
    {"StudyScreamerShown", 1, 0, 0},  // the smaller scares play again in a new game
    {"KitchenScreamerShown", 1, 0, 0},
    {"ExitScreamerShown", 1, 0, 0},
    {"SavedCameraPositionX", 139.5f, 0.0f, 0.0f},
    {"SavedCameraPositionY", 30.0f, 0.0f, 0.0f},
    {"Key1", 2, 0, 0},
    {"Stones", 2, 0, 0},
    {"TahoPartsNumber", 3, 0, 0},
    {"Someone has been waiting for you.", 1, 0, 0},  // a caption entry
    {"CheatsEnabled", 1, 0, 0},                      // another subsystem's entry
};

class Wipes : public FlowTest {
protected:
    void Fill() {
        for (const Entry& e : ENTRIES) {
            if (const int* i = std::get_if<int>(&e.before))
                engine::Prefs::SetInt(e.name, *i);
            else
                engine::Prefs::SetFloat(e.name, std::get<float>(e.before));
        }
    }
    // The member pointer selects which expected column to compare, so one loop serves both wipes;
    // the entry name in the message tells which row failed.
    void Expect(Value Entry::*column, const char* when) {
        for (const Entry& e : ENTRIES) {
            const Value& v = e.*column;
            if (const int* i = std::get_if<int>(&v))
                EXPECT_EQ(engine::Prefs::GetInt(e.name), *i) << when << ": " << e.name;
            else
                EXPECT_EQ(engine::Prefs::GetFloat(e.name), std::get<float>(v)) << when << ": " << e.name;
        }
    }
};

TEST_F(Wipes, NewGameKeepsTheFiveSettingsAndFlagsOnly) {
    // On the fixture's default English device the menu's start would overwrite the stored Language
    // 1 with 0, and the row expecting 1 would fail.
    SetDeviceLanguage("ru");
    Fill();
    Load(MENU);
    // Lets the menu's start run against the filled store before Play() is called.
    Frames(1);
    Get<MainMenu>("Menu")->Play();
    Expect(&Entry::afterNewGame, "after Play()");
    // No frame runs after Play(), so the scene change is still only a request here.
    EXPECT_EQ(engine.PendingScene(), "Level0");
}

TEST_F(Wipes, PlayTwiceWipesTheHouseBothTimes) {
    SetDeviceLanguage("ru");
    Fill();
    Load(MENU);
    Frames(1);
    auto* menu = Get<MainMenu>("Menu");
    menu->Play();
    // Puts the wiped entries back, Key1 to 2 for instance, so the second Play() on the same menu
    // has something to wipe.
    Fill();
    menu->Play();
    Expect(&Entry::afterNewGame, "after the second Play()");
}

TEST_F(Wipes, NewGameSavesTheMenuSettingsBeforeWiping) {
    Load(MENU);
    Frames(1);
    auto* menu = Get<MainMenu>("Menu");
    // The English device leaves Language at 0 after the start, so the 1 expected below must come
    // from Play() storing this field.
    menu->language = 1;
    menu->sound = 1;
    menu->Play();
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
}

TEST_F(Wipes, EndSceneClearsEverythingButAllowsTheRatingPromptAgain) {
    // Must precede Load(): the scene takes its language from the stored 1, while the device stays
    // English.
    Fill();
    Load(END);
    Frames(1);
    Expect(&Entry::afterEnd, "after the end scene started");
    EXPECT_EQ(engine::L10n::CurrentCode(), "ru") << "the end scene speaks the language stored before the wipe";
}

TEST_F(Wipes, EndSceneReturnsToTheMenuAfterItsTime) {
    Load(END);
    // 240 frames of 1/60 s make 4 s, short of the 5 s set in END; the next 70 bring it to about
    // 5.17 s, just past it.
    Frames(4 * 60);
    EXPECT_EQ(engine.SceneName(), "");
    Frames(70);
    EXPECT_EQ(engine.SceneName(), "Menu");
}

}  // namespace
