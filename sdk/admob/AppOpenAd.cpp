/*
 * Loads app-open ads through the shared AnswerLoad, adding the format key, the factory and a typed
 * completion; the orientation and the request are not used.
 */
#include "sdk/admob/AppOpenAd.h"

namespace sdk::admob {

void AppOpenAd::Load(const std::string& adUnitId, engine::ScreenOrientation, const AdRequest&,
                     std::function<void(std::shared_ptr<AppOpenAd>, AdErrorPtr)> onLoaded) {
    AnswerLoad(
        adUnitId, "appOpen",
        [](std::weak_ptr<SdkCore> core, const FormatKnobs& knobs) -> std::shared_ptr<FullScreenAd> {
            return std::make_shared<AppOpenAd>(std::move(core), "App open", knobs);
        },
        [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad, AdErrorPtr error) {
            // The cast holds because the factory above makes only AppOpenAd; after a failed load
            // the null pointer stays null.
            if (onLoaded) onLoaded(std::static_pointer_cast<AppOpenAd>(ad), std::move(error));
        });
}

}  // namespace sdk::admob
