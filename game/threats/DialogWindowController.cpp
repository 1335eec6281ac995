#include "game/threats/DialogWindowController.h"

#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetization/ads/AdvController.h"

HH_COMPONENT(DialogWindowController, engine::Field("dialogWindow", &DialogWindowController::dialogWindow),
             engine::Field("hintDialogActiveFrame", &DialogWindowController::hintDialogActiveFrame),
             engine::Field("hintImageObject", &DialogWindowController::hintImageObject),
             engine::Field("hintImage", &DialogWindowController::hintImage), engine::LookedUpField("dialogText"),
             engine::LookedUpField("hintImagePlace"), engine::LookedUpField("dialogYesButton"),
             engine::LookedUpField("dialogNoButton"), engine::LookedUpField("dialogOKButton"),
             engine::Method("OpenWindow", &DialogWindowController::OpenWindow),
             engine::Method("YesButton", &DialogWindowController::YesButton),
             engine::Method("NoButton", &DialogWindowController::NoButton),
             engine::Method("OKButton", &DialogWindowController::OKButton),
             engine::Method("CloseWindow", &DialogWindowController::CloseWindow));

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Both entry animations start over from their first pose, so a second opening pops in like the first.
void Replay(engine::SceneObject* o) {
    if (!o) return;
    if (auto* turn = o->GetComponent<engine::TweenRotation>()) {
        turn->ResetToBeginning();
        turn->PlayForward();
    }
    if (auto* grow = o->GetComponent<engine::TweenScale>()) {
        grow->ResetToBeginning();
        grow->PlayForward();
    }
}

}  // namespace

void DialogWindowController::Start() {
    engine::SceneObject* back = dialogWindow ? dialogWindow->FindChild("DialogBack") : nullptr;
    if (back) {
        if (engine::SceneObject* text = back->FindChild("Text")) dialogText = text->GetComponent<engine::Text>();
        dialogYesButton = back->FindChild("YesButton");
        dialogNoButton = back->FindChild("NoButton");
        dialogOKButton = back->FindChild("OKButton");
    }
    if (hintImageObject) hintImagePlace = hintImageObject->GetComponent<engine::Image>();
}

void DialogWindowController::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    if (current == this) current = nullptr;
}

void DialogWindowController::OpenWindow() {
    engine::Log::Info("OpenWindow");
    SetShowHintText();
    SetShown(dialogWindow, true);
    SetShown(hintDialogActiveFrame, true);
    Replay(hintDialogActiveFrame);
}

void DialogWindowController::SetShowHintText() {
    if (dialogText) dialogText->text = engine::L10n::Get("HintText");
    AskMode();
}

void DialogWindowController::AskMode() {
    SetShown(dialogOKButton, false);
    SetShown(dialogYesButton, true);
    SetShown(dialogNoButton, true);
}

void DialogWindowController::ResultMode() {
    SetShown(dialogOKButton, true);
    SetShown(dialogYesButton, false);
    SetShown(dialogNoButton, false);
}

void DialogWindowController::YesButton() {
    // Without a facade (no ads module in this build) no rewarded ad can ever be ready.
    AdvController* ads = AdvController::instance;
    if (!ads || !ads->RewardIsReady()) {
        ShowLoadingDialog();
        return;
    }
    SetShown(hintDialogActiveFrame, false);
    ads->SetRewardAndCloseAdsWindow();
}

void DialogWindowController::ShowLoadingDialog() {
    if (dialogText) dialogText->text = engine::L10n::Get("TryLater");
    ResultMode();
}

void DialogWindowController::NoButton() { CloseWindow(); }

void DialogWindowController::OKButton() { CloseWindow(); }

void DialogWindowController::CloseWindow() {
    engine::Log::Info("CloseWindow");
    // A hint still waiting for its delay must not pop up inside a dialog that was closed meanwhile.
    pendingHint.Stop();
    SetShown(hintImageObject, false);
    SetShown(hintDialogActiveFrame, true);
    SetShown(dialogWindow, false);
}

void DialogWindowController::ReOpen() {
    SetShown(dialogWindow, true);
    SetShown(hintDialogActiveFrame, false);
}

void DialogWindowController::ShowHintInvoke() {
    SetShown(hintDialogActiveFrame, false);
    pendingHint.Stop();
    pendingHint = StartSequence(ShowHintLater());
}

engine::Sequence DialogWindowController::ShowHintLater() {
    co_await engine::WaitSeconds(HINT_DELAY);
    ShowHint();
}

void DialogWindowController::ShowHint() {
    if (hintImagePlace) hintImagePlace->overrideSprite = hintImage;
    SetShown(hintImageObject, true);
    SetShown(hintDialogActiveFrame, false);
    Replay(hintImageObject);
}
