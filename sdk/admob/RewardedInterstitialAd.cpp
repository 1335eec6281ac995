/*
 * Starts a rewarded interstitial load through AnswerLoad, differing from other formats only in the
 * format name, the factory's type and the wrapper that casts the answer back.
 */
#include "sdk/admob/RewardedInterstitialAd.h"

namespace sdk::admob {

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                 std::function<void(std::shared_ptr<RewardedInterstitialAd>, AdErrorPtr)> onLoaded) {
    AnswerLoad(
        adUnitId, "rewardedInterstitial",
        [](std::weak_ptr<SdkCore> core, const FormatKnobs& knobs) -> std::shared_ptr<FullScreenAd> {
            return std::make_shared<RewardedInterstitialAd>(std::move(core), "Rewarded interstitial", knobs);
        },
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, AdErrorPtr error) {
            // The cast does no run-time check, so the factory above must keep making this type; on
            // a null ad it yields null.
            if (onLoaded) onLoaded(std::static_pointer_cast<RewardedInterstitialAd>(ad), std::move(error));
        });
}

}  // namespace sdk::admob
