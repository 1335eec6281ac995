#pragma once
// The Yandex banner (stand-in): made for a block id with a size in dp and a position; it shows by itself once
// loaded unless hidden. Its events are raised on the SDK's worker thread.
#include "sdk/core/BannerSession.h"
#include "sdk/core/SdkEvent.h"
#include "sdk/yandex/YandexSdk.h"

#include <memory>
#include <string>

namespace sdk::yandex {

enum class AdPosition { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct BannerAdSize {
    int widthDp = 320;
    int heightDp = 50;
    // A banner of exactly this size in dp.
    static BannerAdSize FlexibleSize(int widthDp, int heightDp) { return {widthDp, heightDp}; }
};

// The SDK's screen measures.
struct ScreenUtils {
    // Screen pixels per dp (the screen's dpi / 160).
    static float GetScreenScale();
    static int ConvertPixelsToDp(int pixels);
};

class Banner {
public:
    Banner(std::string blockId, BannerAdSize size, AdPosition position);
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

private:
    struct Events {
        SdkEvent<> loaded;
        SdkEvent<AdFailureEventArgs> failedToLoad;
    };
    std::shared_ptr<Events> events = std::make_shared<Events>();

public:
    SdkEvent<>& OnAdLoaded = events->loaded;
    SdkEvent<AdFailureEventArgs>& OnAdFailedToLoad = events->failedToLoad;

    // Main thread, as every call.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsVisible() const { return session && session->Visible(); }

private:
    std::string blockId;
    std::unique_ptr<BannerSession> session;
};

}  // namespace sdk::yandex
