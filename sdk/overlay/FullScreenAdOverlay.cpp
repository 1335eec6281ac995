/*
 * Counts an ad down in real time and reports to its owner through two callbacks. Update fires
 * onWatched when the time is up; the close button works from the start, so onClose may receive
 * false. Remove drops both callbacks, so taking the ad down that way reports nothing.
 */
#include "sdk/overlay/FullScreenAdOverlay.h"

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/OverlayUi.h"

#include <cmath>

namespace sdk::overlay {

namespace {
const engine::Color BACKDROP{0.05f, 0.05f, 0.07f, 0.96f};
const engine::Color CARD{0.16f, 0.17f, 0.22f, 1};
const engine::Color CLOSE{0.75f, 0.2f, 0.2f, 1};
}  // namespace

FullScreenAdOverlay* FullScreenAdOverlay::Create(Spec spec) {
    engine::SceneObject* root = MakeCanvas("AdOverlay", FULL_SCREEN_SORTING_ORDER);
    if (!root) return nullptr;
    engine::SceneObject* backdrop = MakePanel(root, "AdBackdrop", {0, 0}, {1, 1}, BACKDROP);
    engine::SceneObject* card = MakePanel(backdrop, "AdCard", {0.2f, 0.2f}, {0.8f, 0.8f}, CARD);
    MakeText(card, "AdNetwork", spec.network, 64, {0.5f, 0.5f}, {0, 70}, {700, 90})->bold = true;
    MakeText(card, "AdFormat", spec.format + " - test ad", 36, {0.5f, 0.5f}, {0, -10}, {700, 60});
    auto* overlay = root->AddComponent<FullScreenAdOverlay>();
    overlay->countdown = MakeText(card, "AdCountdown", "", 30, {0.5f, 0.5f}, {0, -80}, {700, 50});
    MakeButton(backdrop, "AdClose", "X", {1, 1}, {-60, -60}, {80, 80}, CLOSE, [overlay] { overlay->Close(); });
    overlay->spec = std::move(spec);
    overlay->ShowRemaining(overlay->spec.duration);
    return overlay;
}

void FullScreenAdOverlay::Update() {
    const double now = engine::Time::RealtimeSinceStartup();
    // The clock starts at the first update, not in Create, so time spent before that frame doesn't
    // shorten the ad.
    if (startedAt < 0) startedAt = now;
    const double left = spec.duration - (now - startedAt);
    ShowRemaining(left);
    if (left <= 0 && !watched) {
        watched = true;
        if (spec.onWatched) spec.onWatched();
    }
}

void FullScreenAdOverlay::ShowRemaining(double seconds) {
    if (!countdown) return;
    // Rounding up shows 4.2 seconds left as 5 and reaches 0 only when the time is really up, in
    // step with the watched test in Update.
    const int s = static_cast<int>(std::ceil(std::max(0.0, seconds)));
    if (s > 0) countdown->text = (spec.rewarded ? "Reward in " : "Ad ends in ") + std::to_string(s) + " s";
    else countdown->text = spec.rewarded ? "Reward granted - close the ad" : "Ad finished - close it";
}

void FullScreenAdOverlay::Close() {
    if (closed) return;
    closed = true;
    // Remove clears the callbacks, so this one is taken out first. It runs last, when the link
    // already reads nullptr.
    auto onClose = std::move(spec.onClose);
    Remove();
    if (onClose) onClose(watched);
}

void FullScreenAdOverlay::Remove() {
    closed = true;
    spec.onWatched = nullptr;
    spec.onClose = nullptr;
    *link = nullptr;
    Object().Destroy();
}

}  // namespace sdk::overlay
