// Code keypad: digits, enter, the seven-digit limit and the setting.
#include "HouseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/house/ButtonGame.h"
#include "game/house/Manager.h"

namespace {

using housetest::HouseTest;

// The tree holds only the digit 4 and enter buttons, so the tests press the other digits by
// calling PushButton directly. Button4 also carries a sound, which lets a test count its plays.
class KeypadTest : public HouseTest {
protected:
    Manager* pad = nullptr;
    void SetUp() override {
        Load(R"(
  - name: Keypad
    position: [-0.5, 0, 0]
    children:
      - {name: KeypadText, components: [{WorldText: {}}]}
      - {name: KeypadManager, components: [{Manager: {text: Keypad/KeypadText}}]}
      - {name: Button4, components: [{ButtonGame: {manager: Keypad/KeypadManager, i: 4}}, {AudioSource: {}}]}
      - {name: ButtonEnter, components: [{ButtonGame: {manager: Keypad/KeypadManager, i: 10}}]}
)");
        Frames(1);
        pad = Get<Manager>("Keypad/KeypadManager");
        ASSERT_NE(pad, nullptr);
    }
    // Takes digit characters only: '7' - '0' gives 7, but ':' would give 10, which the pad takes
    // as enter.
    void Enter(const std::string& digits) {
        for (char c : digits) pad->PushButton(c - '0');
    }
    // Runs one frame before reading, so the text checked is what the player would see after the
    // last button.
    std::string Display() {
        Frames(1);
        return Get<engine::WorldText>("Keypad/KeypadText")->text;
    }
};

TEST_F(KeypadTest, CodeIsTheSevenDigitSetting) {
    const std::string& code = Manager::KeypadCode();
    ASSERT_EQ(code.size(), 7u);
    for (char c : code) EXPECT_TRUE(c >= '0' && c <= '9') << code;
}

TEST_F(KeypadTest, DigitsShowOnTheDisplayAndButtonsPushThem) {
    Enter("73");
    Tap("Keypad/Button4");
    EXPECT_EQ(pad->_text, "734");
    EXPECT_EQ(pad->lenght, 3);
    EXPECT_EQ(Display(), "734");
    EXPECT_EQ(Get<engine::AudioSource>("Keypad/Button4")->playCount, 1);
}

// The six digits are a correct prefix of the code, so this shows that enter does not accept a
// partial match. An empty pending scene means no level change was requested.
TEST_F(KeypadTest, SixDigitsAndEnterClearTheEntry) {
    Enter(Manager::KeypadCode().substr(0, 6));
    Tap("Keypad/ButtonEnter");
    EXPECT_EQ(pad->_text, "");
    EXPECT_EQ(pad->lenght, 0);
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(engine.PendingScene(), "");
}

TEST_F(KeypadTest, EighthDigitIsIgnored) {
    const std::string code = Manager::KeypadCode();
    Enter(code);
    Enter("9");
    EXPECT_EQ(pad->_text, code);
    EXPECT_EQ(pad->lenght, 7);
    // The extra digit did not spoil the entry: enter still opens.
    pad->PushButton(10);
    EXPECT_EQ(engine.PendingScene(), "Level2");
}

TEST_F(KeypadTest, WrongSevenDigitsClearAndTheCodeAfterwardsLoadsLevel2) {
    const std::string code = Manager::KeypadCode();
    std::string wrong = code;
    // Alters just the last digit and makes sure it differs: a final 0 becomes 1 and anything else
    // becomes 0. The entry keeps its full length, so it is rejected for its value.
    wrong[6] = code[6] == '0' ? '1' : '0';
    Enter(wrong);
    pad->PushButton(10);
    EXPECT_EQ(engine.PendingScene(), "");
    EXPECT_EQ(pad->_text, "");
    Enter(code);
    pad->PushButton(11);  // any button of 10 or more is enter
    EXPECT_EQ(engine.PendingScene(), "Level2");
}

}  // namespace
