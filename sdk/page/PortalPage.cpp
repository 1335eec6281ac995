/*
 * Plays the web page's side of the conversation with the game: a page function called by name
 * comes in through the handler set on the WebPage, and the answer goes back as a posted message
 * with an optional text. Plain questions are answered inside the call itself. Start-up and ads go
 * through the shared SdkCore, whose knobs and draws decide the outcome.
 */
#include "sdk/page/PortalPage.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebPage.h"
#include "sdk/core/FullScreenShow.h"

#include <string>

namespace sdk::page {

namespace {
constexpr const char* DOMAIN = "localhost";  // the host a native run's page is served from
}  // namespace

PortalPage::PortalPage(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs, engine::WebPage& page_)
    : core(std::make_shared<SdkCore>(work, NAME, seed, std::move(knobs))), page(page_) {
    // The handler holds this object's address, so the destructor has to take it off the page
    // again.
    page.SetStandIn([this](std::string_view name) { OnCall(name); });
    // The delayed task captures the page and not this object; the page is the one that outlives
    // both.
    engine::WebPage* target = &page;
    core->Post(core->Knobs().initLatency, [target] { target->Post({"SdkInited", std::nullopt}); });
}

PortalPage::~PortalPage() {
    // Unhooking comes first, so a later page call can't reach a destroyed object or a core that is
    // shutting down.
    page.SetStandIn({});
    Shutdown();
}

void PortalPage::Shutdown() { core->Shutdown(); }

// Three known names are accepted with neither an answer nor a log line; a name outside the chain
// is logged and gets no answer.
void PortalPage::OnCall(std::string_view name) {
    // Answers that need no SDK come at once (the page's own script knows them); ads take the SDK's time.
    if (name == "GetCurrentLanguage") page.Post({"SetCurrentLanguage", engine::Platform::DeviceLanguage()});
    else if (name == "GetCurrentDomain") page.Post({"SetDomain", DOMAIN});
    else if (name == "GetAutentificationState") page.Post({"SetUserAutentificatedState", "false"});
    else if (name == "ShowAutentification") page.Post({"OnAutentificationClose", "false"});
    else if (name == "GetRateAvailiableState") page.Post({"SetRateAvailiableState", "false"});
    else if (name == "ShowAdsInterstitial") ShowAd("interstitial");
    else if (name == "ShowAdsReward") ShowAd("reward");
    else if (name == "ExecuteFocusWatcher" || name == "ShowRateNative" || name == "ShowBanner") return;
    else engine::Log::Info("sandbox: the portal page has no function {}", name);
}

void PortalPage::ShowAd(const std::string& format) {
    const bool rewarded = format == "reward";
    const std::string prefix = rewarded ? "OnAdsReward" : "OnAdsInterstitial";
    engine::WebPage* target = &page;
    const auto post = [target](std::string method, std::optional<std::string> text = std::nullopt) {
        target->Post({std::move(method), std::move(text)});
    };
    const FormatKnobs& knobs = core->Knobs().Format(format);
    // The fill is drawn first, then the show's own draws, as web/portal-sdk.js does.
    if (!core->Chance(knobs.fillRate)) {
        engine::Log::Info("sandbox: {} {} has no fill", NAME, format);
        // A missing fill is reported through the core after its shortest delay, not from within
        // the game's call. The rewarded message carries a reason, the interstitial one has no
        // text.
        core->Post(SdkCore::MIN_ANSWER_SECONDS, [post, prefix, rewarded] {
            post(prefix + "Failed", rewarded ? std::optional<std::string>("No fill (sandbox)") : std::nullopt);
        });
        return;
    }
    FullScreenEvents events;
    events.opened = [post, prefix] { post(prefix + "Open"); };
    events.failedToShow = [post, prefix, rewarded](std::string message) {
        post(prefix + "Failed", rewarded ? std::optional<std::string>(std::move(message)) : std::nullopt);
    };
    // The flag passed on closing is dropped: the page sends the same close message either way, and
    // a reward travels in its own message.
    events.closed = [post, prefix](bool) { post(prefix + "Close"); };
    if (rewarded) events.rewarded = [post] { post("OnAdsRewardRecieved"); };
    ShowFullScreen(core, rewarded ? "Rewarded" : "Interstitial", knobs, std::move(events));
}

}  // namespace sdk::page
