// Sandbox files: any text either gives knobs that all lie in their ranges or fails with a sandbox error naming the
// file; nothing else escapes.
#include "fuzz/support/FuzzSupport.h"

#include "sdk/sandbox/SandboxConfig.h"

#include <cmath>
#include <cstdlib>

namespace {

// Written as a negated range so that NaN fails too: every comparison with NaN is false, and
// testing v < 0 || v > 1 would let it pass.
void ExpectRate(double v) {
    if (!(v >= 0 && v <= 1)) std::abort();
}

// Zero passes and there is no upper limit, but infinity and NaN abort.
void ExpectSeconds(double v) {
    if (!std::isfinite(v) || v < 0) std::abort();
}

void Check(const sdk::NetworkKnobs& n) {
    ExpectSeconds(n.initLatency);
    for (const auto& [name, k] : n.formats) {
        ExpectRate(k.fillRate);
        ExpectRate(k.showFailureRate);
        ExpectRate(k.lostCloseRate);
        ExpectRate(k.lateRewardRate);
        ExpectSeconds(k.loadLatency);
        ExpectSeconds(k.lateRewardDelay);
        ExpectSeconds(k.duration);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    try {
        const sdk::SandboxConfig config = sdk::SandboxConfig::Parse(fuzz::Text(data, size), "fuzz.yaml");
        Check(config.admob);
        Check(config.yandex);
        Check(config.engineads);
        ExpectSeconds(config.consent.refreshLatency);
        ExpectSeconds(config.consent.formLoadLatency);
        // The lowest count allowed is -1, so -2 aborts.
        if (config.consent.refreshFailures < -1 || config.consent.formLoadFailures < -1) std::abort();
    } catch (const sdk::SandboxError& e) {
        // rfind from position 0 can match only at the start, so the message has to begin with the
        // file name. An exception of another type is not caught and ends the run.
        if (std::string(e.what()).rfind("fuzz.yaml", 0) != 0) std::abort();
    }
    return 0;
}
