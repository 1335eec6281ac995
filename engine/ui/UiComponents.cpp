/*
 * Connects the UI components to scene data: readers turn names into enum values, and registrations
 * tie field names to members. Button::Click is here too and runs the handlers of a button that
 * accepts the tap.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The quoted names are the spelling scenes use, so changing one affects scenes that contain it;
// the enumerators can be renamed freely.
void ReadValue(const YAML::Node& n, TextAlign& out, LoadContext& ctx) {
    using A = TextAlign;
    ReadNamed(n, out, ctx, "alignment",
              {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
               {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
               {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});
}

void ReadValue(const YAML::Node& n, CanvasScaler::ScreenMatchMode& out, LoadContext& ctx) {
    using M = CanvasScaler::ScreenMatchMode;
    ReadNamed(n, out, ctx, "screen match mode",
              {{"MatchWidthOrHeight", M::MatchWidthOrHeight}, {"Expand", M::Expand}, {"Shrink", M::Shrink}});
}

void ReadValue(const YAML::Node& n, FontFace& out, LoadContext& ctx) {
    ReadNamed(n, out, ctx, "font face", {{"Body", FontFace::Body}, {"Display", FontFace::Display}});
}

// The five stored values are registered; the corner offsets are derived from them and are set from
// code.
HH_COMPONENT(RectTransform, Field("anchorMin", &RectTransform::anchorMin), Field("anchorMax", &RectTransform::anchorMax),
             Field("pivot", &RectTransform::pivot), Field("anchoredPosition", &RectTransform::anchoredPosition),
             Field("sizeDelta", &RectTransform::sizeDelta));
HH_COMPONENT(Canvas, Field("sortingOrder", &Canvas::sortingOrder));
HH_COMPONENT(CanvasScaler, Field("referenceResolution", &CanvasScaler::referenceResolution),
             Field("screenMatchMode", &CanvasScaler::screenMatchMode),
             Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight));
// ShownSprite prefers overrideSprite, so when a scene sets both, that one shows until it is
// cleared.
HH_COMPONENT(Image, Field("sprite", &Image::sprite), Field("overrideSprite", &Image::overrideSprite),
             Field("color", &Image::color), Field("fillAmount", &Image::fillAmount),
             Field("preserveAspect", &Image::preserveAspect), Field("raycastTarget", &Image::raycastTarget),
             Field("sliceBorder", &Image::sliceBorder));
HH_COMPONENT(Text, Field("text", &Text::text), Field("fontSize", &Text::fontSize), Field("color", &Text::color),
             Field("alignment", &Text::alignment), Field("wrap", &Text::wrap), Field("bold", &Text::bold),
             Field("font", &Text::font), Field("raycastTarget", &Text::raycastTarget));
// Line height is a float in world units here, whereas Text takes a whole number of canvas units.
HH_COMPONENT(WorldText, Field("text", &WorldText::text), Field("characterSize", &WorldText::characterSize),
             Field("color", &WorldText::color), Field("alignment", &WorldText::alignment),
             Field("sortingOrder", &WorldText::sortingOrder));
// The code listeners are not registered; they are added at run time, while onClick can come from
// the scene.
HH_COMPONENT(Button, Field("interactable", &Button::interactable), Field("onClick", &Button::onClick),
             Field("pressedColor", &Button::pressedColor), Field("disabledColor", &Button::disabledColor));
// The layout walk clamps alpha to 0..1 and multiplies nested groups, so a value of 2 acts as 1.
HH_COMPONENT(CanvasGroup, Field("alpha", &CanvasGroup::alpha), Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
             Field("interactable", &CanvasGroup::interactable));

// Checks the button's own flag alone; the groups above it are tested in UiLayout::Activate before
// it calls this.
void Button::Click() {
    if (!interactable) return;
    for (const auto& b : onClick) b.Invoke();
    // This loop starts after the bindings have finished, so a listener added by a binding already
    // runs in the same click.
    for (const auto& l : listeners) l();
}

}  // namespace engine
