// The focus relay follows the window's focus events; the connectivity query follows the device's reachability.
#include "appframe/services/ApplicationEventService.h"
#include "appframe/services/SignalService.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "../../engine/platform/TempDir.h"

#include <gtest/gtest.h>

using KestoSubmodules::KestoCommon::General::Scripts::ApplicationEventService;
using KestoSubmodules::KestoCommon::Signal::SignalService;

TEST(ApplicationEventService, RelaysFocusGainedAndLostWhileItLives) {
    engine::Engine engine;
    std::vector<bool> seen;
    // OnAppFocus is static and outlives both the relay and this test's locals. The token is kept
    // so that the handler, which refers to seen, can be removed at the end.
    const auto token = ApplicationEventService::OnAppFocus().Add([&](bool focused) { seen.push_back(focused); });
    auto* object = engine.GetWorld().CreateObject("ApplicationEventService");
    object->AddComponent<ApplicationEventService>();
    engine.NotifyFocusLost();
    engine.NotifyFocusGained();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    object->Destroy();
    // Runs a frame after Destroy so the world can finish removing the object before the next focus
    // event is sent.
    engine.Frame(1.0 / 60);
    engine.NotifyFocusLost();
    EXPECT_EQ(seen.size(), 2u) << "a destroyed relay relays nothing";
    ApplicationEventService::OnAppFocus().Remove(token);
}

TEST(SignalService, ThereIsASignalUnlessTheDeviceReportsNoNetworkAtAll) {
    engine::testing::TempDir data;
    engine::Device device{engine::DataFolder(data.Path())};
    // The platform keeps a pointer to this local device, so it has to be reset before the device
    // goes out of scope.
    engine::Platform::Use(&device);
    const SignalService signal;
    using R = engine::NetworkReachability;
    for (const auto& [value, expected] :
         {std::pair{R::NotReachable, false}, {R::ReachableViaCarrierDataNetwork, true},
          {R::ReachableViaLocalAreaNetwork, true}}) {
        // The same SignalService object is asked after each change, so the answer must come from
        // the current reachability and not from a value kept at construction.
        device.Network().SetOverride(value);
        EXPECT_EQ(signal.IsSignalExists(), expected) << engine::NetworkReachabilityName(value);
    }
    engine::Platform::Use(nullptr);
}
