// The ads service as a scene component: its template in the start scene names the cross-promotion view it hands
// to its sources. A scene reference must know the view's type, which lives above the ads layer, so the service's
// scene fields are registered here, where the program is wired.
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ads/AdsService.h"
#include "monetization/crosspromo/CrossPromoAdsView.h"

namespace KestoSubmodules::KestoCommon::AdsService {

HH_COMPONENT(AdsService, engine::Field("_crossPromoAdsView", &AdsService::_crossPromoAdsView));

}  // namespace KestoSubmodules::KestoCommon::AdsService
