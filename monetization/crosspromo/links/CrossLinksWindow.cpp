#include "monetization/crosspromo/links/CrossLinksWindow.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include "engine/scene/ComponentRegistry.h"
#include "monetization/crosspromo/links/CrossElementController.h"

namespace KestoCrossLinks {

HH_COMPONENT(CrossLinksWindow, engine::Field("window", &CrossLinksWindow::window),
             engine::Field("head", &CrossLinksWindow::head),
             engine::Field("loadingNote", &CrossLinksWindow::loadingNote),
             engine::Field("failedNote", &CrossLinksWindow::failedNote),
             engine::Field("bottomMargin", &CrossLinksWindow::bottomMargin),
             engine::Method("Open", &CrossLinksWindow::Open), engine::Method("Close", &CrossLinksWindow::Close),
             engine::Method("CloseUnlessDragged", &CrossLinksWindow::CloseUnlessDragged));

void CrossLinksWindow::Open() {
    if (!window) return;
    window->SetActive(true);
    Update();
    engine::Log::Info("CrossLinks - window opened ({} games)", head ? head->ElementCount() : 0);
}

void CrossLinksWindow::Close() {
    if (!window) return;
    // An open info panel is closed with the window, so the list opens again as it first looked.
    if (head && head->activeElement && !head->activeElement->IsDestroyed())
        if (auto* open = head->activeElement->GetComponent<CrossElementController>(); open && open->isActive)
            open->IconPress();
    window->SetActive(false);
}

void CrossLinksWindow::CloseUnlessDragged() {
    // Taps come before this frame's Update: the drag that just ended is still on record.
    if (_dragLength <= DRAG_SLOP) Close();
}

void CrossLinksWindow::Update() {
    using State = CrossHeadController::State;
    const State state = head ? head->GetState() : State::Failed;
    const bool loading = state == State::Waiting || state == State::Downloading;
    const bool showLoading = loading && head && head->ElementCount() == 0;
    if (loadingNote && loadingNote->ActiveSelf() != showLoading) loadingNote->SetActive(showLoading);
    const bool failed = state == State::Failed || (state == State::Done && head->ElementCount() == 0);
    if (failedNote && failedNote->ActiveSelf() != failed) failedNote->SetActive(failed);
    FollowDrag();
}

void CrossLinksWindow::FollowDrag() {
    const bool down = window && window->ActiveInHierarchy() && engine::Input::PointerDown();
    const engine::Vector2 at = engine::Input::PointerPosition();
    if (down && _dragging) {
        _dragLength += std::abs(_lastPointer.y - at.y) + std::abs(_lastPointer.x - at.x);
        if (const auto element = engine::UiLayout::Find(*window); element && element->canvasScale > 0)
            ScrollBy((_lastPointer.y - at.y) / element->canvasScale);  // screen y grows downward
    }
    _dragging = down;
    if (!down) _dragLength = 0;  // the release's tap has been dispatched by now
    _lastPointer = at;
}

void CrossLinksWindow::ScrollBy(float units) {
    if (!head || !head->scrollRect || !head->contentList || !window) return;
    const auto* content = head->contentList->GetComponent<engine::RectTransform>();
    const auto element = engine::UiLayout::Find(*window);
    if (!content || !element || element->canvasScale <= 0) return;
    // The room below the list's first resting place, down to the bottom margin.
    const float windowHeight = element->screen.height / element->canvasScale;
    const float top = -(head->startMaxOffsetY - _scrolled);
    const float room = windowHeight - top - bottomMargin;
    const float most = std::max(0.0f, content->sizeDelta.y - room);
    const float by = std::clamp(_scrolled + units, 0.0f, most) - _scrolled;
    // The list follows the finger at once; its resting place moves with it, so the slide does not pull it back.
    head->startMaxOffsetY += by;
    head->startMinOffsetY += by;
    const engine::Vector2 max = head->scrollRect->OffsetMax(), min = head->scrollRect->OffsetMin();
    head->scrollRect->SetOffsetMax({max.x, max.y + by});
    head->scrollRect->SetOffsetMin({min.x, min.y + by});
    _scrolled += by;
}

}  // namespace KestoCrossLinks
