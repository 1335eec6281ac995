#pragma once
// Screen measures the Yandex banner needs beyond the SDK's own.
namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

struct ScreenUtilsExtensions {
    // The SDK screen's scale factor times dp, truncated towards zero.
    static int ConvertDpToPixels(int dp);
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
