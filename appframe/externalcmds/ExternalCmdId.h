#pragma once
// The commands the game sends to an embedding web page and the notifications the page sends back, with the member
// names that travel as page function names and command texts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace KestoSubmodules::KestoCommon::ExternalCmds {

enum class ExternalSendingCmdId : int32_t {
    None = 0,
    GetCurrentLanguage = 1,
    GetCurrentDomain = 2,
    ExecuteFocusWatcher = 3,
    GetAutentificationState = 4,
    ShowAutentification = 5,
    ShowAdsInterstitial = 6,
    ShowAdsReward = 7,
    ShowBanner = 8,
    GetRateAvailiableState = 9,
    ShowRateNative = 10,
};

enum class ExternalRecieveCmdId : int32_t {
    None = 0,
    Inited = 1,
    SetCurrentLanguage = 2,
    SetDomain = 3,
    Focused = 4,
    UnFocus = 5,
    SetUserAutentificatedState = 6,
    OnAutentificationClose = 7,
    OnAdsInterstitialOpen = 8,
    OnAdsInterstitialClose = 9,
    OnAdsInterstitialFailed = 10,
    OnAdsRewardOpen = 11,
    OnAdsRewardClose = 12,
    OnAdsRewardRecieved = 13,
    OnAdsRewardFailed = 14,
    OnRateState = 15,
    UserLogined = 16,
};

// The member's name ("ShowBanner"); empty for a value that is no member.
std::string_view Name(ExternalSendingCmdId id);
std::string_view Name(ExternalRecieveCmdId id);
// The member of exactly this name (case counts); nothing for any other text, numbers included.
std::optional<ExternalRecieveCmdId> ParseRecieveCmd(std::string_view name);

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds
