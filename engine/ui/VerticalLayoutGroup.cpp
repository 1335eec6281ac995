#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HH_COMPONENT(VerticalLayoutGroup, Field("spacing", &VerticalLayoutGroup::spacing),
             Field("paddingTop", &VerticalLayoutGroup::paddingTop),
             Field("paddingBottom", &VerticalLayoutGroup::paddingBottom),
             Field("fitHeight", &VerticalLayoutGroup::fitHeight));

namespace {
template <typename F>
void ForEachStacked(const SceneObject& o, F&& f) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject* child = o.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) f(*rt);
    }
}
}  // namespace

float VerticalLayoutGroup::ContentHeight() const {
    float height = paddingTop + paddingBottom;
    int count = 0;
    ForEachStacked(Object(), [&](RectTransform& rt) {
        height += rt.sizeDelta.y;
        ++count;
    });
    if (count > 1) height += spacing * static_cast<float>(count - 1);
    return height;
}

void VerticalLayoutGroup::Rebuild() {
    float top = paddingTop;
    ForEachStacked(Object(), [&](RectTransform& rt) {
        // The child's top edge sits `top` below the top of this element.
        rt.anchorMin.y = rt.anchorMax.y = 1;
        rt.anchoredPosition.y = -top - rt.sizeDelta.y * (1 - rt.pivot.y);
        top += rt.sizeDelta.y + spacing;
    });
    if (!fitHeight) return;
    if (auto* own = GetComponent<RectTransform>(); own && own->anchorMin.y == own->anchorMax.y) {
        // Grow or shrink about the pivot's edge: a list hanging from its top keeps its top where it is.
        const float height = ContentHeight();
        const float topEdge = own->OffsetMax().y;
        own->sizeDelta.y = height;
        own->anchoredPosition.y = topEdge - height * (1 - own->pivot.y);
    }
}

}  // namespace engine
