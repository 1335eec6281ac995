// Which addresses name the reserved "invalid" domain: those fail at once in every web client, with one text.
#include "engine/platform/ReservedHost.h"

#include <gtest/gtest.h>

namespace {

TEST(ReservedHostTest, OnlyTheInvalidDomainsHostsAreReserved) {
    struct Case {
        const char* url;
        const char* host;  // "" when the address is not reserved
    };
    const Case cases[] = {
        {"https://games.hollowhouse.invalid/crosslinks/list.txt", "games.hollowhouse.invalid"},
        {"http://invalid/", "invalid"},
        {"https://user@Config.INVALID.:8443/ads/ads.php?id=1", "Config.INVALID."},
        {"https://example.invalid?x=1", "example.invalid"},
        {"https://invalid.example.com/", ""},   // the domain must end the name
        {"https://notinvalid/", ""},
        {"https://[::1]:80/x.invalid", ""},     // an IP address, never a name
        {"file:///tmp/a.invalid", ""},
        {"no address at all", ""},
        {"://host.invalid/", ""},
        {"ht tp://host.invalid/", ""},          // not a scheme
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ReservedInvalidHost(c.url), c.host) << c.url;
    EXPECT_EQ(engine::ReservedHostError("a.invalid"), "Could not resolve host: a.invalid (a reserved name, never looked up)");
}

}  // namespace
