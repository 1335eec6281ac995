// The developer tools' settings document: a well-formed one is read whole; each broken entry is dropped with a line
// naming the file, and the rest is kept, so that one typo does not open the tools to everyone or lock them for all.
#include "devtools/CheatSettings.h"
#include "devtools/core/SwypeType.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace Kesto_common::Cheats {
namespace {

constexpr const char* GOOD_ID = "11276e3266677349e21be6613ec85aa0";

TEST(CheatSettings, EachEntryIsReadOrDroppedWithALine) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        std::vector<std::string> trusted;
        size_t gestureStrokes;
        const char* error;  // "" when the document is clean
    };
    const std::string gesture = "gesture: [Up, Up, Down, Down, Left, Right, Left, Right, Tap, Tap]\n";
    const std::string trusted = std::string("trustedDevices: [\"") + GOOD_ID + "\"]\n";
    const Case cases[] = {
        {"well formed", "prefsKey: q7Rk2LmX9vTa4ZpE1\n" + trusted + gesture, "q7Rk2LmX9vTa4ZpE1", {GOOD_ID}, 10, ""},
        {"key one short", "prefsKey: q7Rk2LmX9vTa4ZpE\n" + trusted + gesture, "", {GOOD_ID}, 10,
         "prefsKey must be 17 letters and digits"},
        {"key with a symbol", "prefsKey: q7Rk2LmX9vTa4Zp-1\n" + trusted + gesture, "", {GOOD_ID}, 10,
         "prefsKey must be 17 letters and digits"},
        {"no key", trusted + gesture, "", {GOOD_ID}, 10, "prefsKey must be 17 letters and digits"},
        {"upper-case, short and foreign ids dropped, the good one kept",
         "prefsKey: q7Rk2LmX9vTa4ZpE1\ntrustedDevices: [\"11276E3266677349E21BE6613EC85AA0\", \"abc\", \"" +
             std::string(GOOD_ID) + "\", \"g1276e3266677349e21be6613ec85aa0\", [1, 2]]\n" + gesture,
         "q7Rk2LmX9vTa4ZpE1", {GOOD_ID}, 10, "is not 32 lower-case hexadecimal characters"},
        {"trusted devices not a list", "prefsKey: q7Rk2LmX9vTa4ZpE1\ntrustedDevices: " + std::string(GOOD_ID) + "\n" + gesture,
         "q7Rk2LmX9vTa4ZpE1", {}, 10, "has no list trustedDevices"},
        {"not yaml", "prefsKey: [unclosed\n", "", {}, 0, "cannot be read"},
        {"not a mapping", "- a\n- b\n", "", {}, 0, "is not a mapping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const CheatSettings s = CheatSettings::Parse(c.text, "cheats.yaml");
        EXPECT_EQ(s.prefsKey, c.key);
        EXPECT_EQ(s.trustedDevices, c.trusted);
        EXPECT_EQ(s.gesture.size(), c.gestureStrokes);
        if (*c.error) {
            EXPECT_TRUE(log.Contains(c.error));
            EXPECT_TRUE(log.Contains("cheats.yaml"));
        } else {
            EXPECT_FALSE(log.Contains("cheats.yaml"));
        }
    }
}

TEST(CheatSettings, OnlyTheFiveStrokesNameAGestureStroke) {
    using Core::SwypeType;
    const struct {
        const char* name;
        std::optional<SwypeType> stroke;
    } cases[] = {{"Up", SwypeType::Up},     {"Down", SwypeType::Down}, {"Left", SwypeType::Left},
                 {"Right", SwypeType::Right}, {"Tap", SwypeType::Tap},  {"None", std::nullopt},
                 {"up", std::nullopt},      {"", std::nullopt},        {"Tap ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Core::SwypeTypeFromName(c.name), c.stroke) << "\"" << c.name << "\"";
}

// The shipped gesture: ten strokes the catcher knows (a typo would leave the gesture matching nothing).
TEST(CheatSettings, TheShippedGestureIsTenKnownStrokes) {
    const CheatSettings& s = CheatSettings::Get();
    ASSERT_EQ(s.gesture.size(), 10u);
    for (const auto& name : s.gesture) EXPECT_TRUE(Core::SwypeTypeFromName(name)) << name;
}

}  // namespace
}  // namespace Kesto_common::Cheats
