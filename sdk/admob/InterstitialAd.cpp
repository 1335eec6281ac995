/*
 * Loads interstitials through the shared AnswerLoad under the "interstitial" format key; the
 * request is not used.
 */
#include "sdk/admob/InterstitialAd.h"

namespace sdk::admob {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                 std::function<void(std::shared_ptr<InterstitialAd>, AdErrorPtr)> onLoaded) {
    AnswerLoad(
        adUnitId, "interstitial",
        [](std::weak_ptr<SdkCore> core, const FormatKnobs& knobs) -> std::shared_ptr<FullScreenAd> {
            // The ad holds the core weakly, so an ad kept by its owner does not keep the SDK's
            // core alive.
            return std::make_shared<InterstitialAd>(std::move(core), "Interstitial", knobs);
        },
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, AdErrorPtr error) {
            if (onLoaded) onLoaded(std::static_pointer_cast<InterstitialAd>(ad), std::move(error));
        });
}

}  // namespace sdk::admob
