/*
 * Translates picture kinds to and from their names, which scene files use and which become part of
 * a picture's resource name.
 */
#include "monetization/crosspromo/CrossPromoGraphicsType.h"

#include "engine/scene/FieldReader.h"

std::string_view ToString(CrossPromoGraphicsType type) {
    switch (type) {
        case CrossPromoGraphicsType::Splash: return "Splash";
        case CrossPromoGraphicsType::Banner: return "Banner";
        case CrossPromoGraphicsType::Icon: return "Icon";
    }
    // Reached only by a value outside the enum, such as 0. Leaving out a default case lets
    // compilers warn when a new kind has no name.
    return {};
}

void ReadValue(const YAML::Node& n, CrossPromoGraphicsType& out, engine::LoadContext& ctx) {
    using T = CrossPromoGraphicsType;
    engine::ReadNamed(n, out, ctx, "graphics type", {{"Splash", T::Splash}, {"Banner", T::Banner}, {"Icon", T::Icon}});
}
