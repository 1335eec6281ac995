// Outside text in a log line: one line, escaped where it is not plain, cut short with the count left out.
#include "engine/log/LogExcerpt.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogExcerpt, KeepsPlainTextAndEscapesTheRest) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {R"({"ads_priority": ["admob"]})", R"({"ads_priority": ["admob"]})"},
        {"two\nlines\r\n\tand a tab", R"(two\nlines\r\n\tand a tab)"},
        {"nul\0junk"s, R"(nul\x00junk)"},
        {"back\\slash", R"(back\\slash)"},
        {"не ASCII, 玩 and 🎮", "не ASCII, 玩 and 🎮"},
        {"bad \xff\xfe bytes", R"(bad \xff\xfe bytes)"},
        {"cut \xd0", R"(cut \xd0)"},                 // a sequence cut short
        {"overlong \xc0\xaf", R"(overlong \xc0\xaf)"},  // "/" written in two bytes
        {"surrogate \xed\xa0\x80", R"(surrogate \xed\xa0\x80)"},
        {"bell \x07 and del \x7f", R"(bell \x07 and del \x7f)"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogExcerpt(c.text), c.shown) << c.shown;
}

TEST(LogExcerpt, StopsAtTheLimitAndSaysHowMuchWasLeftOut) {
    EXPECT_EQ(LogExcerpt(std::string(LOG_EXCERPT_BYTES, 'a')), std::string(LOG_EXCERPT_BYTES, 'a'));
    EXPECT_EQ(LogExcerpt(std::string(64 * 1024, 'a')), std::string(LOG_EXCERPT_BYTES, 'a') + "... (65336 more bytes)");
    EXPECT_EQ(LogExcerpt("line\nline\nline", 6), R"(line\nl... (8 more bytes))");
    // A multi-byte letter cut by the limit shows as escaped bytes, never as broken UTF-8.
    EXPECT_EQ(LogExcerpt("ab\xd0\xb9", 3), R"(ab\xd0... (1 more bytes))");
}

}  // namespace
}  // namespace engine
