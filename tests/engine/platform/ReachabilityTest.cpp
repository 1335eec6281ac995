/*
 * Checks how Reachability answers from its probe or from an override. The probes count their
 * calls, which shows when an answer is reused and when the interfaces are looked at again.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ReachabilityTest, TheInterfacesDecideUnlessAValueIsSet) {
    Reachability reachability;
    bool interfacesUp = false;
    int looks = 0;
    reachability.SetProbe([&] {
        ++looks;
        return interfacesUp;
    });
    // This question makes the first look, and the one on the next line reuses its answer.
    EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
    EXPECT_FALSE(reachability.IsReachable());

    reachability.SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(reachability.IsReachable());
    EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaCarrierDataNetwork);

    interfacesUp = true;
    // Setting the probe anew drops the remembered answer; otherwise the false from before could
    // still be served once the override is cleared.
    reachability.SetProbe([&] {
        ++looks;
        return interfacesUp;
    });
    reachability.SetOverride(NetworkReachability::NotReachable);  // offline although the machine is online
    EXPECT_FALSE(reachability.IsReachable());

    reachability.SetOverride(std::nullopt);
    EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(looks, 2);  // an override never looks at the interfaces
}

// The real clock runs here, so the bound allows for an interval ending during the loop.
TEST(ReachabilityTest, RepeatedQuestionsWithinAnIntervalLookOnce) {
    Reachability reachability;
    int looks = 0;
    reachability.SetProbe([&] {
        ++looks;
        return true;
    });
    for (int frame = 0; frame < 30; ++frame) EXPECT_TRUE(reachability.IsReachable());
    EXPECT_LE(looks, 2);  // at most one more if the interval happened to pass
}

}  // namespace
}  // namespace engine
