#pragma once
// What of the ads the player sees right now, whichever source put it there: a stand-in network's full-screen
// overlay ("AdOverlay") or banner strip ("<Network>Banner"), or a window of the house ad source (the
// cross-promotion view's "Interstitial", "Reward", "RewardedInterstitial", "Banner_Top", "Banner_Bottom"), or a
// stand-in ad of developer builds (EditorAdsWindow).
#include "engine/scene/World.h"

#include <optional>
#include <string>
#include <vector>

struct OnScreenAd {
    std::string source;  // "Admob", "Yandex", "EngineAds", "BackFill" (the house windows) or "Editor"
    std::string format;  // as scripts name it: interstitial, reward, rewardedInterstitial, appOpen
    engine::SceneObject* close = nullptr;  // the button a player taps to close it
    // A player who lets the ad run closes it now: a network's ad has played its whole countdown (a rewarded one
    // has paid), a house window shows its close button.
    bool closeOffered = false;
};

// The topmost full-screen ad on screen, if any.
std::optional<OnScreenAd> FullScreenAdOnScreen(engine::World& world);
// The sources whose banner is on screen, in the order found.
std::vector<std::string> BannersOnScreen(engine::World& world);
// The scripts' names of the formats: "interstitial", "reward", "rewardedInterstitial", "appOpen", "banner".
bool IsScriptAdFormat(const std::string& format);
