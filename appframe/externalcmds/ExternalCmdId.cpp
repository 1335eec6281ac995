/*
 * Maps the two command enumerations to their member names, and received names back to members. A
 * name's position in its array is the member's number, so both tables must keep the order of the
 * enumerations.
 */
#include "appframe/externalcmds/ExternalCmdId.h"

#include <array>


namespace KestoSubmodules::KestoCommon::ExternalCmds {

namespace {

// ShowBanner is 8 and so stands ninth. A new member needs its name at the matching place and a
// larger size; a name left off the end would read as empty.
constexpr std::array<std::string_view, 11> SENDING_NAMES = {
    "None", "GetCurrentLanguage", "GetCurrentDomain", "ExecuteFocusWatcher", "GetAutentificationState",
    "ShowAutentification", "ShowAdsInterstitial", "ShowAdsReward", "ShowBanner", "GetRateAvailiableState",
    "ShowRateNative",
};

constexpr std::array<std::string_view, 17> RECIEVE_NAMES = {
    "None", "Inited", "SetCurrentLanguage", "SetDomain", "Focused", "UnFocus", "SetUserAutentificatedState",
    "OnAutentificationClose", "OnAdsInterstitialOpen", "OnAdsInterstitialClose", "OnAdsInterstitialFailed",
    "OnAdsRewardOpen", "OnAdsRewardClose", "OnAdsRewardRecieved", "OnAdsRewardFailed", "OnRateState", "UserLogined",
};

template <size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, int32_t value) {
    // For the 17 received names, 16 gives "UserLogined", while 17 or -1 gives an empty view
    // instead of reading outside the array.
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : std::string_view{};
}

}  // namespace

std::string_view Name(ExternalSendingCmdId id) { return NameIn(SENDING_NAMES, static_cast<int32_t>(id)); }
std::string_view Name(ExternalRecieveCmdId id) { return NameIn(RECIEVE_NAMES, static_cast<int32_t>(id)); }

std::optional<ExternalRecieveCmdId> ParseRecieveCmd(std::string_view name) {
    // The index found becomes the member: "Focused" is at 4. "None" matches too and gives the
    // member None, which differs from nullopt.
    for (size_t i = 0; i < RECIEVE_NAMES.size(); ++i)
        if (RECIEVE_NAMES[i] == name) return static_cast<ExternalRecieveCmdId>(i);
    return std::nullopt;
}

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds
