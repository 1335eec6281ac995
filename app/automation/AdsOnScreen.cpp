/*
 * Answers what ads are on screen by walking the live scene afresh on each call; nothing is
 * remembered between calls. A shared helper gathers the active components of one kind, and the two
 * queries go through network overlays or strips first, then the cross-promotion windows, then the
 * editor windows. The full-screen query stops at the first match, so that order is its priority,
 * while the banner query collects a name from each source that shows one. Both turn what they find
 * into the plain source and format names that scripts compare against.
 */
#include "app/automation/AdsOnScreen.h"

#include "monetization/ads/editor/EditorAdsWindow.h"
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "sdk/overlay/BannerStrip.h"
#include "sdk/overlay/FullScreenAdOverlay.h"

#include <map>

namespace {

using Kesto_common::AdsService::AdsType;

constexpr const char* HOUSE_SOURCE = "BackFill";
constexpr const char* EDITOR_SOURCE = "Editor";  // the stand-in ads of developer builds
constexpr const char* STRIP_CANVAS_SUFFIX = "BannerCanvas";

// The overlays' format captions, as the stand-in networks write them.
const std::map<std::string, std::string> OVERLAY_FORMATS = {
    {"Interstitial", "interstitial"},
    {"Rewarded", "reward"},
    {"Rewarded interstitial", "rewardedInterstitial"},
    {"App open", "appOpen"},
};

// Names an ad type in the words of IsScriptAdFormat; the two must agree, or a script could wait
// for a format that is never reported.
std::string ScriptFormat(AdsType t) {
    switch (t) {
        case AdsType::Interstitial: return "interstitial";
        case AdsType::Reward: return "reward";
        case AdsType::RewardedInterstitial: return "rewardedInterstitial";
        case AdsType::AppOpen: return "appOpen";
        case AdsType::Banner: return "banner";
        case AdsType::Unknown: break;
    }
    return "unknown";
}

// Results come in root order, so a component under a later root stands later in the list.
// Destroyed roots and objects are skipped because they can still be listed in the world.
template <typename T>
std::vector<T*> ActiveComponents(engine::World& world) {
    std::vector<T*> found;
    for (size_t i = 0; i < world.RootCount(); ++i) {
        engine::SceneObject* root = world.Root(i);
        if (root->IsDestroyed()) continue;
        for (T* c : root->GetComponentsInChildren<T>(false))
            if (!c->Object().IsDestroyed() && c->Object().ActiveInHierarchy()) found.push_back(c);
    }
    return found;
}

}  // namespace

std::optional<OnScreenAd> FullScreenAdOnScreen(engine::World& world) {
    // A network's overlay sits above every window of the game, the house windows included.
    const auto overlays = ActiveComponents<sdk::overlay::FullScreenAdOverlay>(world);
    if (!overlays.empty()) {
        // With several overlays up, the last one found counts as the topmost.
        const sdk::overlay::FullScreenAdOverlay* o = overlays.back();
        OnScreenAd ad;
        ad.source = o->Network();
        const auto f = OVERLAY_FORMATS.find(o->Format());
        // A caption that is not in the table is passed on unchanged, so the ad is still reported
        // under the network's own wording.
        ad.format = f != OVERLAY_FORMATS.end() ? f->second : o->Format();
        ad.close = o->Object().FindChild("AdBackdrop/AdClose");
        ad.closeOffered = o->Watched() && ad.close && ad.close->ActiveInHierarchy();
        return ad;
    }
    for (auto* w : ActiveComponents<CrossPromoAdsWindowFullScreen>(world)) {
        // The same window class also serves banners, which must not count as full-screen ads.
        if (!Kesto_common::AdsService::IsFullscreen(w->AdsType())) continue;
        OnScreenAd ad;
        ad.source = HOUSE_SOURCE;
        ad.format = ScriptFormat(w->AdsType());
        // Without a close button the pointer stays null and closeOffered ends up false, so callers
        // must test close before using it.
        ad.close = w->_closeButton ? &w->_closeButton->Object() : nullptr;
        ad.closeOffered = ad.close && ad.close->ActiveInHierarchy();
        return ad;
    }
    for (auto* w : ActiveComponents<Kesto_common::AdsService::EditorAdsWindow>(world)) {
        if (!Kesto_common::AdsService::IsFullscreen(w->AdsType())) continue;
        OnScreenAd ad;
        ad.source = EDITOR_SOURCE;
        ad.format = ScriptFormat(w->AdsType());
        ad.close = w->_closeButton ? &w->_closeButton->Object() : nullptr;
        // Its close shows at once but answers only once the bar has filled.
        ad.closeOffered = ad.close && ad.close->ActiveInHierarchy() && w->_closeButton->interactable;
        return ad;
    }
    return std::nullopt;
}

std::vector<std::string> BannersOnScreen(engine::World& world) {
    std::vector<std::string> sources;
    for (auto* strip : ActiveComponents<sdk::overlay::BannerStrip>(world)) {
        const std::string& canvas = strip->Object().name;
        const size_t suffix = canvas.rfind(STRIP_CANVAS_SUFFIX);
        // The network's name is what precedes the suffix: a canvas "AdmobBannerCanvas" gives
        // "Admob", and the strip counts only while its child "AdmobBanner" is active. A canvas
        // named otherwise is ignored.
        if (suffix == std::string::npos) continue;
        const std::string network = canvas.substr(0, suffix);
        const engine::SceneObject* shown = strip->Object().FindChild(network + "Banner");
        if (shown && shown->ActiveInHierarchy()) sources.push_back(network);
    }
    for (auto* w : ActiveComponents<CrossPromoAdsWindow>(world))
        if (w->AdsType() == AdsType::Banner) {
            sources.push_back(HOUSE_SOURCE);
            // One entry is enough per source: a top and a bottom banner together still add the
            // name once.
            break;
        }
    for (auto* w : ActiveComponents<Kesto_common::AdsService::EditorAdsWindow>(world))
        if (w->AdsType() == AdsType::Banner) {
            sources.push_back(EDITOR_SOURCE);
            break;
        }
    return sources;
}

bool IsScriptAdFormat(const std::string& format) {
    return format == "interstitial" || format == "reward" || format == "rewardedInterstitial" || format == "appOpen" ||
           format == "banner";
}
