/*
 * Filters a network's scripts by format anew on each query, so a duplicate script is logged again
 * every time.
 */
#include "monetization/ads/AdScriptSelection.h"

#include "appframe/services/StringXts.h"

#include <fmt/format.h>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

namespace {
const engine::Color RED{1, 0, 0, 1};
}  // namespace

BaseAdScriptList ScriptsOf(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText) {
    BaseAdScriptList selected;
    for (BaseAdScript* s : scripts)
        if (s->adsType == adsType) selected.push_back(s);
    // The message is a format string known only at run time, hence fmt::runtime.
    if (selected.size() > 1)
        Kesto_common::General::Extentions::StringXts::LogEditor(fmt::format(fmt::runtime(errorText), adsType), RED);
    return selected;
}

// Only the front script counts: a ready second script does not make up for an unready first one.
bool FirstIsReadyToShow(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText) {
    const auto selected = ScriptsOf(scripts, adsType, errorText);
    return !selected.empty() && selected.front()->IsReadyToShow();
}

// Here each script of the format is asked until one says yes, duplicates included.
bool AnyIsExecutingNow(const BaseAdScriptList& scripts, BaseAdScript::AdsType adsType, const char* errorText) {
    for (BaseAdScript* s : ScriptsOf(scripts, adsType, errorText))
        if (s->IsExecutingNow()) return true;
    return false;
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
