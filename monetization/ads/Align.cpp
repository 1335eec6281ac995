/*
 * Turns the name in a scene node into an Align through engine::ReadNamed; a new enum member needs
 * its own row here before scene files can use it.
 */
#include "monetization/ads/Align.h"

#include "engine/scene/FieldReader.h"

namespace KestoSubmodules::KestoCommon::AdsService {

void ReadValue(const YAML::Node& n, Align& out, engine::LoadContext& ctx) {
    engine::ReadNamed(n, out, ctx, "alignment",
                      {{"None", Align::None},
                       {"Top", Align::Top},
                       {"Bottom", Align::Bottom},
                       {"Full", Align::Full},
                       {"FullScreen", Align::FullScreen}});
}

}  // namespace KestoSubmodules::KestoCommon::AdsService
