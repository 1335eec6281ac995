#pragma once
// The ad sandbox: how the stand-in networks and the consent SDK behave in this run (fill rate, latencies, failures,
// lost events, late rewards, the consent region). Read from a YAML file (assets/sandbox/default.yaml unless the
// command line names another); a bad file fails at start naming the file, the line and the key.
#include <map>
#include <stdexcept>
#include <string>

namespace sdk {

class SandboxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One format of one network.
struct FormatKnobs {
    double fillRate = 1;           // 0..1: share of loads that bring an ad; default 1
    double loadLatency = 1;        // real seconds from a load request to its answer; default 1
    double latencySpikeRate = 0;   // 0..1: share of loads answered after latencySpike instead; default 0
    double latencySpike = 10;      // real seconds a load takes in a latency spike; default 10
    double showFailureRate = 0;    // 0..1: share of shows that fail to open; default 0
    double lostCloseRate = 0;      // 0..1: share of shows whose close event never arrives; default 0
    double lateRewardRate = 0;     // 0..1: share of watched rewarded shows whose reward comes after the close; default 0
    double lateRewardDelay = 0.1;  // real seconds between the close and a late reward; default 0.1
    double duration = 5;           // real seconds a full-screen ad plays (its countdown); default 5
};

struct NetworkKnobs {
    double initLatency = 0.5;      // real seconds the SDK takes to initialise; default 0.5
    bool initFailure = false;      // the SDK reports a failed initialisation first (engineads only); default false
    std::map<std::string, FormatKnobs> formats;  // by format name: interstitial, reward, rewardedInterstitial, appOpen, banner

    // The knobs of a format (defaults for a format the file does not name).
    const FormatKnobs& Format(const std::string& name) const;
};

struct ConsentKnobs {
    bool consentRequired = true;   // region: "eea" (consent required, the default) or "other" (not required)
    int refreshFailures = 0;       // how many consent refreshes fail before one succeeds; -1 = every one; default 0
    double refreshLatency = 0.5;   // real seconds a refresh takes; default 0.5
    int formLoadFailures = 0;      // how many form loads fail before one succeeds; -1 = every one; default 0
    double formLoadLatency = 0.5;  // real seconds a form load takes; default 0.5
};

struct SandboxConfig {
    NetworkKnobs admob, yandex, engineads;
    NetworkKnobs page;  // the stand-in of a web store's page, with its portal's ad SDK (interstitial, reward)
    ConsentKnobs consent;

    // Parses a sandbox document; `label` names it in error messages. Throws SandboxError ("FILE:LINE: KEY: why").
    static SandboxConfig Parse(const std::string& text, const std::string& label);
    // Reads and parses a file; a missing file, a folder, a device and a file over 1 MiB are errors too.
    static SandboxConfig Load(const std::string& path);
};

}  // namespace sdk
