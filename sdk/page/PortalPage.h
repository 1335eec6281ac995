#pragma once
// The stand-in of a web store's page for native runs: what the page and its portal's ad SDK answer to the game's
// page functions, on the SDK's own worker thread as a browser's events come between frames. It comes up
// (SdkInited) after the sandbox's page.initLatency, tells the device's language, and shows interstitial and
// rewarded ads as the stand-in networks do ("Portal" above the game, a countdown, a close button), with the
// sandbox's page knobs: fill rate, show failures, lost closes, late rewards, duration. web/portal-sdk.js is its
// twin in the browser.
#include "sdk/core/SdkCore.h"

#include <memory>
#include <string_view>

namespace engine {
class BackgroundWork;
class WebPage;
}  // namespace engine

namespace sdk::page {

class PortalPage {
public:
    static constexpr const char* NAME = "Portal";

    // Installs itself as `page`'s stand-in; `page` outlives it.
    PortalPage(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs, engine::WebPage& page);
    ~PortalPage();
    PortalPage(const PortalPage&) = delete;
    PortalPage& operator=(const PortalPage&) = delete;

    // Stops the worker; afterwards the page answers nothing more.
    void Shutdown();

private:
    // A page function the game called (main thread).
    void OnCall(std::string_view name);
    void ShowAd(const std::string& format);

    std::shared_ptr<SdkCore> core;
    engine::WebPage& page;
};

}  // namespace sdk::page
