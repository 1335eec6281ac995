#pragma once
// Keeps a UI panel out from under the banner (always at the top) and the screen's unsafe margins, refitting it
// whenever a banner comes up, goes down or changes while the panel is enabled.
#include "engine/container/Injectable.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "monetization/ads/Align.h"
#include "monetization/ads/CanvasInfo.h"
#include "monetization/ads/IAdsService.h"

namespace KestoSubmodules::KestoCommon::AdsService {

class UiSaveAreaAnchor : public engine::Component, public engine::Injectable {
public:
    Align _align = Align::Top;  // how the panel is fitted; default Top
    bool needToSaveY = true;    // keep the panel's own vertical offset as the base; default true
    CanvasInfo _canvasInfo;
    Kesto_common::AdsService::IAdsService* _adsService = nullptr;  // injected: banner size and banner event

    void Construct(Kesto_common::AdsService::IAdsService* adsService);
    void Inject(engine::Container& container) override;
    void UpdatePosition();

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

    // The base vertical offset in canvas units.
    float BaseY() const { return y; }

private:
    void Subscribe();
    void Unsubscribe();

    engine::RectTransform* _rt = nullptr;
    float y = 0;
    engine::Event<>::Token _subscription = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
