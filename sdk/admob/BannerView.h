#pragma once
// Admob's banner view (stand-in): made on the game's thread at a position with a size, loaded with a request,
// shown and hidden; it shows by itself once loaded unless hidden. Its events are raised on the SDK's worker thread.
#include "sdk/admob/AdError.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/AdSize.h"
#include "sdk/core/SdkEvent.h"
#include "sdk/core/BannerSession.h"

#include <memory>
#include <string>

namespace sdk {
class SdkCore;
}

namespace sdk::admob {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdValue {
    long long Value = 0;  // micros
    std::string CurrencyCode = "USD";
};

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

private:
    struct Events {
        SdkEvent<> loaded;
        SdkEvent<AdErrorPtr> loadFailed;
        SdkEvent<> opened;
        SdkEvent<> closed;
        SdkEvent<AdValue> paid;
    };
    std::shared_ptr<Events> events = std::make_shared<Events>();  // what the worker's jobs reach

public:
    SdkEvent<>& OnBannerAdLoaded = events->loaded;
    SdkEvent<AdErrorPtr>& OnBannerAdLoadFailed = events->loadFailed;
    SdkEvent<>& OnAdFullScreenContentOpened = events->opened;
    SdkEvent<>& OnAdFullScreenContentClosed = events->closed;
    SdkEvent<AdValue>& OnAdPaid = events->paid;

    // Main thread, as every call below.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

private:
    std::string adUnitId;
    AdSize size;
    std::unique_ptr<BannerSession> session;
};

}  // namespace sdk::admob
