/*
 * Passes Admob's static calls to the current AdmobSdk; when there is none, the call logs an error
 * and its completion does not run. Initialize answers on the worker after a delay, while
 * OpenAdInspector builds its panel at once and answers after the panel is closed.
 */
#include "sdk/admob/MobileAds.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/overlay/OverlayUi.h"

#include <fmt/format.h>

namespace sdk::admob {

namespace {
AdmobSdk* Sdk(const char* call) {
    AdmobSdk* sdk = AdmobSdk::Current();
    if (!sdk) engine::Log::Error("Admob SDK is not running: {} ignored", call);
    return sdk;
}
}  // namespace

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    if (AdmobSdk* sdk = Sdk("SetRequestConfiguration")) sdk->SetRequestConfiguration(configuration);
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdmobSdk* sdk = Sdk("Initialize");
    if (!sdk) return;
    sdk->CountInitializeCall();
    // The delay has a floor: a configured latency of 0 still waits MIN_ANSWER_SECONDS.
    const double latency = std::max(SdkCore::MIN_ANSWER_SECONDS, sdk->Core()->Knobs().initLatency);
    sdk->Core()->Post(latency, [sdk, onComplete = std::move(onComplete)] {
        // Marked before the completion runs, so code inside it already sees Initialized() as true.
        sdk->MarkInitialized();
        InitializationStatus status;
        status.adapterReady["GADMobileAds"] = true;
        if (onComplete) onComplete(status);
    });
}

void MobileAds::OpenAdInspector(std::function<void(AdErrorPtr)> onComplete) {
    AdmobSdk* sdk = Sdk("OpenAdInspector");
    if (!sdk) return;
    engine::SceneObject* root = overlay::MakeCanvas("AdInspector", overlay::FULL_SCREEN_SORTING_ORDER);
    // Without a canvas no panel appears and the completion is not run.
    if (!root) return;
    engine::SceneObject* panel = overlay::MakePanel(root, "AdInspectorPanel", {0, 0}, {1, 1}, {0.1f, 0.12f, 0.16f, 0.97f});
    // A copy taken at opening; the report text is built once and does not follow later changes.
    const RequestConfiguration config = sdk->GetRequestConfiguration();
    const std::string tag = config.tagForChildDirectedTreatment == TagForChildDirectedTreatment::True ? "true" : "unset";
    const std::string report = fmt::format(
        "Ad inspector\n\nSDK initialised: {}\nChild-directed treatment: {}\nTest devices: {}",
        sdk->Initialized() ? "yes" : "no", tag, config.testDeviceIds.size());
    overlay::MakeText(panel, "AdInspectorReport", report, 34, {0.5f, 0.5f}, {0, 40}, {900, 400});
    // The panel may outlive the SDK's core. The weak pointer lets the close button still remove
    // the panel then, and only the completion is skipped.
    std::weak_ptr<SdkCore> weak = sdk->Core();
    overlay::MakeButton(panel, "AdInspectorClose", "X", {1, 1}, {-60, -60}, {80, 80}, {0.75f, 0.2f, 0.2f, 1},
                        [root, weak, onComplete = std::move(onComplete)] {
                            root->Destroy();
                            // The completion is posted to the worker, as in Initialize; null means
                            // that there was no error.
                            if (auto core = weak.lock()) core->Post(0, [onComplete] {
                                if (onComplete) onComplete(nullptr);
                            });
                        });
}

}  // namespace sdk::admob
