/*
 * Divides one by the real time of the last frame and writes the result, as text with size and
 * placement, into the text component of the same object on each update. Sizes come from the screen
 * width in pixels and are then divided by the canvas scale, so the label keeps its share of the
 * screen whatever that scale is.
 */
#include "game/threats/SimpleFpsMeter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

HH_COMPONENT(SimpleFpsMeter);

engine::Rect SimpleFpsMeter::LabelRect(int w) {
    // Integer division runs before the cast: widths 1080 and 1084 both give a side of 135.
    const float side = static_cast<float>(w / 8);
    return {0, 0, side, side};
}

int SimpleFpsMeter::LabelFontSize(int w) { return w / 18; }

void SimpleFpsMeter::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    // The cast drops the fraction, so a frame of 0.0167 s gives 59. A frame of zero length gives 0
    // instead of dividing by zero.
    _fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
    DrawLabel();
}

void SimpleFpsMeter::DrawLabel() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const int w = engine::Screen::Width();
    // The label is laid out in screen pixels; the canvas may count in its own units.
    const auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    const float k = canvas ? canvas->ScaleFactor() : 1.0f;
    label->text = std::to_string(_fps);
    label->fontSize = static_cast<int>(static_cast<float>(LabelFontSize(w)) / k);
    label->alignment = engine::TextAlign::MiddleLeft;
    label->bold = true;
    label->wrap = false;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Rect r = LabelRect(w);
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {r.x / k, -r.y / k};
        rect->sizeDelta = {r.width / k, r.height / k};
    }
}
