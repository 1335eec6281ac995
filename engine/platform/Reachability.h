#pragma once
// Whether the network can be reached, as the platform reports it: a set value (settings, headless runs, tests) or
// the machine's own interfaces (reachable while any interface other than loopback is up and running); in a
// browser, the page's online state, which follows the browser's online and offline events.
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

std::string_view NetworkReachabilityName(NetworkReachability value);

class Reachability {
public:
    static constexpr double PROBE_INTERVAL_SECONDS = 1.0;  // real seconds one look at the interfaces stays valid

    using Probe = std::function<bool()>;

    NetworkReachability Current() const;
    bool IsReachable() const { return Current() != NetworkReachability::NotReachable; }

    // A set value wins over the interfaces until it is cleared with nullopt.
    void SetOverride(std::optional<NetworkReachability> value) { overrideValue = value; }
    std::optional<NetworkReachability> Override() const { return overrideValue; }
    // Replaces the look at the interfaces (tests).
    void SetProbe(Probe probe);

    // The platform's own look (ReachabilityInterfaces.cpp; in a browser ReachabilityInterfacesBrowser.cpp).
    static bool AnyNonLoopbackInterfaceUp();

private:
    std::optional<NetworkReachability> overrideValue;
    Probe probe = AnyNonLoopbackInterfaceUp;
    mutable std::optional<bool> lastProbe;
    mutable std::chrono::steady_clock::time_point lastProbeTime;
};

}  // namespace engine
