/*
 * Draws a banner on its own canvas and, each frame, copies the shared BannerState into the strip's
 * active flag. The component sits on the canvas root, so switching the strip off leaves the
 * component's own object active.
 */
#include "sdk/overlay/BannerStrip.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/OverlayUi.h"

namespace sdk::overlay {

BannerStrip* BannerStrip::Create(const std::string& network, int width, int height, Place place,
                                 std::shared_ptr<BannerState> state) {
    engine::SceneObject* root = MakeCanvas(network + "BannerCanvas", BANNER_SORTING_ORDER, true);
    if (!root) return nullptr;
    engine::SceneObject* strip = MakePanel(root, network + "Banner", {place.x, place.y}, {place.x, place.y},
                                           {0.93f, 0.86f, 0.35f, 1});
    auto* rect = strip->GetComponent<engine::RectTransform>();
    // The pivot equals the anchor, which keeps the strip inside the edge it touches: at (0.5, 1)
    // its top centre meets the screen's top centre.
    rect->pivot = {place.x, place.y};
    rect->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
    const std::string label = network + " test banner " + std::to_string(width) + "x" + std::to_string(height);
    auto* text = MakeText(strip, "BannerLabel", label, std::max(10, height / 3), {0.5f, 0.5f}, {0, 0},
                          {static_cast<float>(width), static_cast<float>(height)});
    text->color = {0.1f, 0.1f, 0.1f, 1};
    auto* self = root->AddComponent<BannerStrip>();
    self->state = std::move(state);
    self->strip = strip;
    strip->SetActive(self->state->Visible());
    return self;
}

void BannerStrip::LateUpdate() {
    if (!strip) return;
    const bool visible = state->Visible();
    if (strip->ActiveSelf() != visible) strip->SetActive(visible);
}

void BannerStrip::Remove() {
    // Clearing strip makes LateUpdate return early should it still run before the object is gone.
    strip = nullptr;
    *link = nullptr;
    Object().Destroy();
}

}  // namespace sdk::overlay
