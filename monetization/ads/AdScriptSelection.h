#pragma once
// How a network answers the two readiness queries of the contract from its started per-format scripts. A network
// has one script per format; more than one is its set-up error, written in red to the editor-only log with the
// network's own message ({0}: the format's name), and the first of them answers.
#include "monetization/ads/BaseAdScript.h"

#include <vector>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

using BaseAdScriptList = std::vector<BaseAdScript*>;

// The scripts of `scripts` that serve `adsType`, in their order.
BaseAdScriptList ScriptsOf(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText);
// The first script of the format has an ad loaded; false when there is none.
bool FirstIsReadyToShow(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText);
// Some script of the format has its ad on screen.
bool AnyIsExecutingNow(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText);

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
