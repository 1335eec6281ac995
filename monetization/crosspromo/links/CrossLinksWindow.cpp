#include "monetization/crosspromo/links/CrossLinksWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/crosspromo/links/CrossElementController.h"

namespace KestoCrossLinks {

HH_COMPONENT(CrossLinksWindow, engine::Field("window", &CrossLinksWindow::window),
             engine::Field("head", &CrossLinksWindow::head),
             engine::Field("loadingNote", &CrossLinksWindow::loadingNote),
             engine::Field("failedNote", &CrossLinksWindow::failedNote),
             engine::Method("Open", &CrossLinksWindow::Open), engine::Method("Close", &CrossLinksWindow::Close));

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

void CrossLinksWindow::Update() {
    using State = CrossHeadController::State;
    const State state = head ? head->GetState() : State::Failed;
    const bool loading = state == State::Waiting || state == State::Downloading;
    const bool showLoading = loading && head && head->ElementCount() == 0;
    if (loadingNote && loadingNote->ActiveSelf() != showLoading) loadingNote->SetActive(showLoading);
    const bool failed = state == State::Failed || (state == State::Done && head->ElementCount() == 0);
    if (failedNote && failedNote->ActiveSelf() != failed) failedNote->SetActive(failed);
}

}  // namespace KestoCrossLinks
