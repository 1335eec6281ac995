#include "engine/platform/UrlQuery.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlQueryTest, OnlyUnreservedBytesStandAsTheyAre) {
    struct Case {
        std::string value, escaped;
    };
    const Case cases[] = {
        {"com.maker.game_2-x~", "com.maker.game_2-x~"},
        {"", ""},
        {"a&store=ios", "a%26store%3Dios"},          // cannot add a parameter
        {"x#frag?y=1", "x%23frag%3Fy%3D1"},            // nor a fragment or a second query
        {"../up/ dir+", "..%2Fup%2F%20dir%2B"},
        {std::string("\x00\xff\xd0\xb4", 4), "%00%FF%D0%B4"},  // NUL and UTF-8 bytes, upper-case hex
    };
    for (const Case& c : cases) EXPECT_EQ(QueryEscaped(c.value), c.escaped) << c.value;
}

}  // namespace
}  // namespace engine
