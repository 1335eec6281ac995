#pragma once
// One stand-in banner, shared by the networks: loaded after the sandbox's latency (filled or not by one seeded draw
// at the call), visible once loaded unless hidden, drawn as a strip of its pixel size at its place. Calls come on
// the game's thread; the load's answer runs on the SDK's worker thread.
#include "sdk/overlay/BannerStrip.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

class SdkCore;

class BannerSession {
public:
    BannerSession(std::weak_ptr<SdkCore> core, overlay::BannerStrip::Place place, int widthPx, int heightPx);
    ~BannerSession();
    BannerSession(const BannerSession&) = delete;
    BannerSession& operator=(const BannerSession&) = delete;

    // Answers on the worker thread after the latency: onLoaded, or onFailed with a message.
    void Load(std::function<void()> onLoaded, std::function<void(std::string)> onFailed);
    void Show();
    void Hide();
    // Off screen for good; no answer of a pending load arrives afterwards.
    void Destroy();
    bool Visible() const { return state->Visible(); }
    int WidthPx() const { return width; }
    int HeightPx() const { return height; }

private:
    std::weak_ptr<SdkCore> core;
    overlay::BannerStrip::Place place;
    int width, height;
    std::shared_ptr<overlay::BannerState> state = std::make_shared<overlay::BannerState>();
    std::shared_ptr<overlay::BannerStrip*> strip;
};

}  // namespace sdk
