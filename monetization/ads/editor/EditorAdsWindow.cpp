/*
 * Imitates a full-screen ad with a timed bar and reports how it ended. Activating the object runs
 * OnEnable, which locks the close button and starts the bar; the button unlocks when the format's
 * time is up. Close and Skip both hide the window and differ only in the value handed to the close
 * callback. A link click runs separately from this: it colours the label, opens the address and
 * then tells the owner.
 */
#include "monetization/ads/editor/EditorAdsWindow.h"

#include "appframe/animation/Animate.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Kesto_common::AdsService {

HH_COMPONENT(EditorAdsWindow, engine::Field("_adsType", &EditorAdsWindow::_adsType),
             engine::Field("_progressBar", &EditorAdsWindow::_progressBar),
             engine::Field("_closeButton", &EditorAdsWindow::_closeButton),
             engine::Field("_linkText", &EditorAdsWindow::_linkText), engine::Field("_url", &EditorAdsWindow::_url),
             engine::Method("Close", &EditorAdsWindow::Close), engine::Method("Skip", &EditorAdsWindow::Skip),
             engine::Method("OnLinkClick", &EditorAdsWindow::OnLinkClick));

namespace {
constexpr engine::Color BLUE{0, 0, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void EditorAdsWindow::Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose) {
    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);
}

void EditorAdsWindow::Show() { Object().SetActive(true); }

void EditorAdsWindow::Hide() { Object().SetActive(false); }

void EditorAdsWindow::Close() {
    // Hiding comes before the callback, so a callback that shows the window again is not undone.
    Hide();
    if (_onClose) _onClose(true);
}

void EditorAdsWindow::Skip() {
    Hide();
    if (_onClose) _onClose(false);
}

float EditorAdsWindow::ProgressTime() const {
    if (_adsType == AdsType::Reward) return REWARD_TIME;
    if (_adsType == AdsType::Interstitial) return INTERSTITIAL_TIME;
    return 0;
}

std::string EditorAdsWindow::LinkAddress() const {
    return _url.empty() ? engine::Settings::Text(SETTINGS, "linkUrl") : _url;
}

void EditorAdsWindow::OnEnable() {
    // A run left over from an earlier showing would go on moving the bar and could unlock the
    // button too early.
    _progress.Stop();
    const float duration = ProgressTime();
    if (duration <= 0) return;  // other formats show with the button as the scene set it
    if (_closeButton) _closeButton->interactable = false;
    if (_progressBar) _progressBar->GetTransform().localScale.x = 0;
    // The duration is captured by value because the steps run after OnEnable has returned. For an
    // interstitial the button unlocks once t reaches 0.75.
    _progress = StartSequence(Animate::DoRealTime(duration, [this, duration](float t, float p) {
        if (_progressBar) _progressBar->GetTransform().localScale.x = p;
        if (t >= duration && _closeButton) _closeButton->interactable = true;
    }));
}

void EditorAdsWindow::OnDisable() { _progress.Stop(); }

void EditorAdsWindow::OnLinkClick() {
    if (_linkText) _linkText->color = BLUE;
    // Handles of finished fades are dropped at each click, so the list does not grow with the
    // number of clicks.
    _linkFades.erase(std::remove_if(_linkFades.begin(), _linkFades.end(), [](const auto& h) { return !h.IsRunning(); }),
                     _linkFades.end());
    // The window is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement although the sequence is still running.
    _linkFades.push_back(StartSequence([](EditorAdsWindow* self) -> engine::Sequence {
        const engine::Color from = self->_linkText ? self->_linkText->color : BLUE;
        co_await engine::WaitSecondsRealtime(LINK_BLUE_TIME);
        float t = 0;
        while (true) {
            t += engine::Time::UnscaledDeltaTime();
            // The clamp makes the last step land exactly on black. With frames of 0.04 s, p goes
            // 0.4, 0.8 and then 1.2 cut to 1, which ends the sequence.
            const float p = std::clamp(t / LINK_FADE_TIME, 0.0f, 1.0f);
            if (self->_linkText) self->_linkText->color = Lerp(from, BLACK, p);
            if (p >= 1) co_return;
            co_await engine::NextFrame();
        }
    }(this)));
    const std::string address = LinkAddress();
    engine::Log::Info("EditorAdsWindow - open {}", address);
    engine::Platform::OpenUrl(address);
    if (_onLinkClick) _onLinkClick();
}

}  // namespace Kesto_common::AdsService
