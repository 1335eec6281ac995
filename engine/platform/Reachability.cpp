/*
 * Answers from the set value when there is one, otherwise from the probe, whose last result is
 * kept in mutable members so that the const query can refresh it.
 */
#include "engine/platform/Reachability.h"

namespace engine {

std::string_view NetworkReachabilityName(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

void Reachability::SetProbe(Probe newProbe) {
    probe = std::move(newProbe);
    // Without this, Current() could repeat the old probe's answer for up to a second.
    lastProbe.reset();
}

NetworkReachability Reachability::Current() const {
    if (overrideValue) return *overrideValue;
    // Waiting code asks every frame; the interfaces are looked at only once per interval.
    const auto now = std::chrono::steady_clock::now();
    // The first call finds lastProbe empty and looks, so the dereference below has a value; an
    // empty probe counts as not reachable.
    if (!lastProbe || now - lastProbeTime >= std::chrono::duration<double>(PROBE_INTERVAL_SECONDS)) {
        lastProbe = probe && probe();
        lastProbeTime = now;
    }
    return *lastProbe ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
