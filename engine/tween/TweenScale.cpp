/*
 * Blends the two scales per axis, z included, by the eased factor the base tween supplies.
 */
#include "engine/tween/TweenScale.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

HH_COMPONENT(TweenScale, Field("from", &TweenScale::from), Field("to", &TweenScale::to), HH_TWEENER_MEMBERS);

void TweenScale::Apply(float eased) { GetTransform().localScale = from + (to - from) * eased; }

}  // namespace engine
