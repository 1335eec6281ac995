/*
 * Fits a panel by turning screen pixels into canvas units and writing the result to its
 * RectTransform. Creation, enabling, injection and the banner event all end in UpdatePosition,
 * which starts again from the stored base offset, so repeated calls do not add up. Injection and
 * enabling may come in either order, since both try to subscribe and a held token prevents a
 * second subscription.
 */
#include "monetization/ads/UiSaveAreaAnchor.h"

#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

namespace KestoSubmodules::KestoCommon::AdsService {

HH_COMPONENT(UiSaveAreaAnchor, engine::Field("_align", &UiSaveAreaAnchor::_align),
             engine::Field("needToSaveY", &UiSaveAreaAnchor::needToSaveY));

void UiSaveAreaAnchor::Construct(Kesto_common::AdsService::IAdsService* adsService) {
    // The old token belongs to the old service, so it is removed before the pointer changes.
    Unsubscribe();
    _adsService = adsService;
    // An OnEnable that ran before injection had no service to subscribe to; this catches up.
    if (IsActiveAndEnabled()) {
        Subscribe();
        UpdatePosition();
    }
}

void UiSaveAreaAnchor::OnCreated() {
    _rt = GetComponent<engine::RectTransform>();
    // The base is read before the first UpdatePosition overwrites the anchored position; read
    // later, it would already contain the margins.
    y = needToSaveY && _rt ? _rt->anchoredPosition.y : 0;
    _canvasInfo.Init(*this);
    UpdatePosition();
}

void UiSaveAreaAnchor::OnEnable() {
    Subscribe();
    UpdatePosition();
}

// Banner changes are missed while disabled; OnEnable refits the panel to make up for them.
void UiSaveAreaAnchor::OnDisable() { Unsubscribe(); }

// Without an ads service in the run (the developer tools' own tests, a scene played alone) the panel keeps out of
// the unsafe margins only.
void UiSaveAreaAnchor::Inject(engine::Container& container) {
    Construct(container.TryResolve<Kesto_common::AdsService::IAdsService>());
}

// The service may go first at the end of the run; the subscription goes with the anchor or the service.
void UiSaveAreaAnchor::Subscribe() {
    if (_adsService && !_subscription) _subscription = _adsService->OnBannerStateUpdated().Add([this] { UpdatePosition(); });
}

void UiSaveAreaAnchor::Unsubscribe() {
    if (_adsService && _subscription) _adsService->OnBannerStateUpdated().Remove(_subscription);
    _subscription = 0;
}

void UiSaveAreaAnchor::UpdatePosition() {
    // Calls that arrive before OnCreated end here, and OnCreated then does the first fit itself.
    if (!_rt || !_canvasInfo.IsInited()) return;
    const float p = _canvasInfo.pixels2canvas();
    const float H = static_cast<float>(engine::Screen::Height()), W = static_cast<float>(engine::Screen::Width());
    const engine::Rect safe = engine::Screen::SafeArea();
    const float banner = _adsService ? _adsService->GetBannerSize().y * p : 0;
    // The safe area is measured from the bottom of the screen. With H 2000, safe.y 60, safe.height
    // 1840 and p 0.5, top is (2000 - 1900) * 0.5 = 50 and bottom is 30.
    const float top = (H - (safe.y + safe.height)) * p;
    const float bottom = safe.y * p;
    const float left = safe.x * p;
    const float right = (W - (safe.x + safe.width)) * p;
    switch (_align) {
        // Top and Bottom set the horizontal offset to 0. With base -10, banner 50 and top 50 the
        // panel lands at -110.
        case Align::Top: _rt->anchoredPosition = {0, y - banner - top}; break;
        case Align::Bottom: _rt->anchoredPosition = {0, y + bottom}; break;
        // Full keeps the panel's own left and right offsets, while FullScreen replaces them with
        // the side margins; neither uses the base offset.
        case Align::Full:
            _rt->SetOffsetMax({_rt->OffsetMax().x, -(banner + top)});
            _rt->SetOffsetMin({_rt->OffsetMin().x, bottom});
            break;
        case Align::FullScreen:
            _rt->SetOffsetMax({-right, -(banner + top)});
            _rt->SetOffsetMin({left, bottom});
            break;
        case Align::None: engine::Log::Editor("Undefined case!"); break;
    }
}

}  // namespace KestoSubmodules::KestoCommon::AdsService
