/*
 * Turns dp into pixels using the SDK's screen scale: at scale 2.625, 50 dp gives 131.25, returned
 * as 131.
 */
#include "monetization/networks/yandex/ScreenUtilsExtensions.h"

#include "sdk/yandex/Banner.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

int ScreenUtilsExtensions::ConvertDpToPixels(int dp) {
    return static_cast<int>(sdk::yandex::ScreenUtils::GetScreenScale() * static_cast<float>(dp));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
