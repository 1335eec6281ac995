/*
 * Builds the objects that the overlays are made of. MakeCanvas comes first and yields the root;
 * the other builders create their object under a parent and find the world through it, so they
 * need a non-null parent. Panels stretch with their parent, while texts and buttons keep a fixed
 * size around one anchor point.
 */
#include "sdk/overlay/OverlayUi.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::overlay {

using engine::Vector2;

engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder, bool pixelUnits) {
    engine::World* world = engine::World::Current();
    // Callers test for this null and give up before building any children.
    if (!world) return nullptr;
    engine::SceneObject* root = world->CreateObject(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    // Without the scaler, sizes stay in screen pixels, as the banner strip needs.
    if (!pixelUnits) {
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 0.5f;
    }
    world->KeepAlive(*root);
    return root;
}

engine::SceneObject* MakePanel(engine::SceneObject* parent, const std::string& name, Vector2 anchorMin,
                               Vector2 anchorMax, engine::Color color, bool takesTaps) {
    engine::SceneObject* o = parent->GetWorld().CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // Nothing is added to the anchors' span: anchors (0.2, 0.2) and (0.8, 0.8) give 60% of the
    // parent's width and height.
    rect->sizeDelta = {0, 0};
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesTaps;
    return o;
}

engine::Text* MakeText(engine::SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 anchor, Vector2 position, Vector2 size, engine::TextAlign align) {
    engine::SceneObject* o = parent->GetWorld().CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the whole size. The position is an offset from
    // that point: (0, -60) at (0.5, 1) lies 60 units below the parent's top edge.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name, const std::string& label,
                           Vector2 anchor, Vector2 position, Vector2 size, engine::Color color,
                           std::function<void()> onClick) {
    engine::SceneObject* o = parent->GetWorld().CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    o->AddComponent<engine::Image>()->color = color;
    auto* button = o->AddComponent<engine::Button>();
    button->listeners.push_back(std::move(onClick));
    // The consent form looks this child up by the name "Label" to change its text. The font
    // follows the height: 70 gives 31.
    MakeText(o, "Label", label, static_cast<int>(size.y * 0.45f), {0.5f, 0.5f}, {0, 0}, size)->bold = true;
    return button;
}

}  // namespace sdk::overlay
