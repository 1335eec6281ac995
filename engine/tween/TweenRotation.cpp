/*
 * Blends the two angles as plain numbers, so 0 to 720 makes two full turns rather than none.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

HH_COMPONENT(TweenRotation, Field("from", &TweenRotation::from), Field("to", &TweenRotation::to), HH_TWEENER_MEMBERS);

void TweenRotation::Apply(float eased) { GetTransform().SetLocalRotation(from + (to - from) * eased); }

}  // namespace engine
