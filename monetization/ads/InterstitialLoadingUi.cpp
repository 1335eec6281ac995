/*
 * Drives the overlay shown around an interstitial on top of the base class's bar. A start first
 * takes away any earlier close button, then hands the base a wrapped continuation that schedules
 * the button and runs the caller's own. Pressing the button leads to Close, which hides the object
 * before OnClosed runs. Instance keeps the overlay it found in a static pointer that the
 * destructor clears.
 */
#include "monetization/ads/InterstitialLoadingUi.h"

#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

HH_COMPONENT(InterstitialLoadingUi, engine::Field("progress", &InterstitialLoadingUi::progress),
             engine::Field("closeButton", &InterstitialLoadingUi::closeButton),
             engine::Field("defaultLoadingTime", &InterstitialLoadingUi::defaultLoadingTime),
             engine::Method("OnCloseBtn", &InterstitialLoadingUi::OnCloseBtn));

InterstitialLoadingUi* InterstitialLoadingUi::Instance() {
    // The tree is searched only while nothing is cached, so a run without an overlay searches
    // again on each call.
    if (_inst) return _inst;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (size_t i = 0; i < world->RootCount() && !_inst; ++i)
        _inst = world->Root(i)->GetComponentInChildren<InterstitialLoadingUi>(true);
    return _inst;
}

bool InterstitialLoadingUi::StartLoadingAnim(std::function<void()> onLoadingEnd) {
    return StartLoadingAnim(std::move(onLoadingEnd), defaultLoadingTime);
}

bool InterstitialLoadingUi::StartLoadingAnim(std::function<void()> onLoadingEnd, float waitTime) {
    showCloseBtnSequence.Stop();
    showCloseBtnSequence = {};
    if (closeButton) closeButton->SetActive(false);
    return LoadingUi::StartLoadingAnim(
        [this, onLoadingEnd = std::move(onLoadingEnd)] {
            // The handle is stored before the caller's continuation runs, so the pending button
            // can already be stopped through it.
            showCloseBtnSequence = StartSequence(ShowCloseButton(CLOSE_BUTTON_DELAY));
            if (onLoadingEnd) onLoadingEnd();
        },
        waitTime);
}

void InterstitialLoadingUi::Close() {
    Object().SetActive(false);
    if (OnClosed) OnClosed();
}

void InterstitialLoadingUi::ResetToDefaults() {
    // Only this overlay's own hold is dropped; other requesters keep the bar still.
    Unpause(this);
    OnClosed = nullptr;
}

// The cache must not outlive the overlay it points to (a scene change destroys it, awake or not).
InterstitialLoadingUi::~InterstitialLoadingUi() {
    if (_inst == this) _inst = nullptr;
}

engine::Sequence InterstitialLoadingUi::ShowCloseButton(float delay) {
    co_await engine::WaitSecondsRealtime(delay);
    if (closeButton) closeButton->SetActive(true);
}
