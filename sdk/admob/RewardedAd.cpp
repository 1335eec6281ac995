/*
 * Starts a rewarded load: AnswerLoad gets the ad unit, a factory for the concrete ad and a wrapper
 * that turns the general answer back into the caller's type.
 */
#include "sdk/admob/RewardedAd.h"

namespace sdk::admob {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&,
                 std::function<void(std::shared_ptr<RewardedAd>, AdErrorPtr)> onLoaded) {
    AnswerLoad(
        adUnitId, "reward",
        [](std::weak_ptr<SdkCore> core, const FormatKnobs& knobs) -> std::shared_ptr<FullScreenAd> {
            return std::make_shared<RewardedAd>(std::move(core), "Rewarded", knobs);
        },
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, AdErrorPtr error) {
            // The cast is unchecked and relies on the ad coming from the factory above; a null ad
            // stays null.
            if (onLoaded) onLoaded(std::static_pointer_cast<RewardedAd>(ad), std::move(error));
        });
}

}  // namespace sdk::admob
