/*
 * Moves the object on the straight line between its two ends, at the eased factor the base tween
 * passes in.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HH_COMPONENT(TweenPosition, Field("from", &TweenPosition::from), Field("to", &TweenPosition::to), HH_TWEENER_MEMBERS);

void TweenPosition::Apply(float eased) {
    const Vector3 at = from + (to - from) * eased;
    // A rect takes precedence: z is dropped and the local position stays untouched.
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->anchoredPosition = at.XY();
        return;
    }
    GetTransform().localPosition = at;
}

}  // namespace engine
