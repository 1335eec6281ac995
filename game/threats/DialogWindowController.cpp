#include "game/threats/DialogWindowController.h"

#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/HintController.h"
#include "game/threats/HintSteps.h"
#include "monetization/ads/AdvController.h"

HH_COMPONENT(DialogWindowController, engine::Field("dialogWindow", &DialogWindowController::dialogWindow),
             engine::Field("hintDialogActiveFrame", &DialogWindowController::hintDialogActiveFrame),
             engine::Field("hintImageObject", &DialogWindowController::hintImageObject),
             engine::Field("hintImage", &DialogWindowController::hintImage), engine::LookedUpField("dialogText"),
             engine::LookedUpField("hintImagePlace"), engine::LookedUpField("dialogYesButton"),
             engine::LookedUpField("dialogNoButton"), engine::LookedUpField("dialogOKButton"),
             engine::LookedUpField("hintLevelText"), engine::LookedUpField("hintStepText"),
             engine::LookedUpField("hintMoreButton"),
             engine::Method("OpenWindow", &DialogWindowController::OpenWindow),
             engine::Method("YesButton", &DialogWindowController::YesButton),
             engine::Method("NoButton", &DialogWindowController::NoButton),
             engine::Method("OKButton", &DialogWindowController::OKButton),
             engine::Method("CloseWindow", &DialogWindowController::CloseWindow),
             engine::Method("MoreButton", &DialogWindowController::MoreButton));

namespace {

// A missing object is skipped, so a scene can leave out parts of the dialog.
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

constexpr float OK_BESIDE_MORE = -170;  // canvas units: the hint's OK, left of the next level's button

engine::Text* TextOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Text>() : nullptr; }

// "Hint {0} of {1}" with both numbers.
std::string LevelLine(int level) {
    std::string line = engine::L10n::Get("HintLevel");
    for (const auto& [mark, value] : {std::pair{"{0}", level}, std::pair{"{1}", HintSteps::LEVELS}})
        if (const size_t at = line.find(mark); at != std::string::npos) line.replace(at, 3, std::to_string(value));
    return line;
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
    if (hintImageObject) {
        hintImagePlace = hintImageObject->GetComponent<engine::Image>();
        hintLevelText = TextOf(hintImageObject->FindChild("HintLevel"));
        hintStepText = TextOf(hintImageObject->FindChild("HintStepText"));
        hintMoreButton = hintImageObject->FindChild("HintMoreButton");
    }
}

void DialogWindowController::Update() {
    // The service holds the game muted from the ad's start to its end; the sound back without the answer means
    // the answer will never come.
    if (awaitingReward && !engine::Audio::Paused()) RewardMissed();
}

void DialogWindowController::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    if (current == this) current = nullptr;
}

void DialogWindowController::OpenWindow() {
    engine::Log::Info("OpenWindow");
    pendingHint.Stop();
    engine::SceneObject* room = hintRoom.empty() ? nullptr : engine::FindObject(hintRoom);
    const bool stepped = room && HintSteps::Knows(hintRoom);
    step = stepped ? HintSteps::Next(*room) : nullptr;
    SetShown(hintImageObject, false);
    SetShown(dialogWindow, true);
    if (step && HintSteps::Paid(*step) > 0) {
        // Paid for already: shown again at once, no ad.
        engine::Log::Info("Hint {} shown again at level {}", step->name, HintSteps::Paid(*step));
        ShowHint();
        return;
    }
    if (stepped && !step) {
        if (dialogText) dialogText->text = engine::L10n::Get("HintRoomDone");
        ResultMode();
    } else {
        SetShowHintText();
    }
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
    AskForReward();
}

void DialogWindowController::MoreButton() {
    pendingHint.Stop();
    SetShown(hintImageObject, false);
    AdvController* ads = AdvController::instance;
    if (!ads || !ads->RewardIsReady()) {
        ShowLoadingDialog();
        return;
    }
    AskForReward();
}

void DialogWindowController::AskForReward() {
    // Set before the hand-over: an answer may come before it returns.
    awaitingReward = true;
    AdvController::instance->SetRewardAndCloseAdsWindow();
}

void DialogWindowController::RewardMissed() {
    awaitingReward = false;
    engine::Log::Info("Hint: the video ended without a reward");
    if (HintController::instance) HintController::instance->ShowHint(engine::L10n::Get("HintVideoClosed"));
}

void DialogWindowController::ShowLoadingDialog() {
    if (dialogText) dialogText->text = engine::L10n::Get("TryLater");
    ResultMode();
    SetShown(hintImageObject, false);
    SetShown(hintDialogActiveFrame, true);
}

void DialogWindowController::NoButton() { CloseWindow(); }

void DialogWindowController::OKButton() { CloseWindow(); }

void DialogWindowController::CloseWindow() {
    engine::Log::Info("CloseWindow");
    // A hint still waiting for its delay must not pop up inside a dialog that was closed meanwhile.
    pendingHint.Stop();
    SetShown(hintImageObject, false);
    // The question frame was hidden if a hint was on its way or showing; it is turned back on
    // inside the window that goes dark next.
    SetShown(hintDialogActiveFrame, true);
    SetShown(dialogWindow, false);
}

void DialogWindowController::ReOpen() {
    // Only the answer the dialog is waiting for opens it: a reward reported after the dialog gave up changes nothing.
    if (!awaitingReward) return;
    SetShown(dialogWindow, true);
    SetShown(hintDialogActiveFrame, false);
}

void DialogWindowController::ShowHintInvoke() {
    if (!awaitingReward) return;
    awaitingReward = false;
    if (step) {
        HintSteps::PayNext(*step);
        engine::Log::Info("Hint {} paid up to level {}", step->name, HintSteps::Paid(*step));
    }
    SetShown(hintDialogActiveFrame, false);
    pendingHint.Stop();
    pendingHint = StartSequence(ShowHintLater());
}

engine::Sequence DialogWindowController::ShowHintLater() {
    co_await engine::WaitSeconds(HINT_DELAY);
    ShowHint();
}

void DialogWindowController::FillHintCard() {
    const int paid = step ? HintSteps::Paid(*step) : 0;
    std::string levels;
    for (int level = 1; level <= paid; ++level)
        levels += (level > 1 ? "\n\n" : "") + std::to_string(level) + ". " + HintSteps::Text(*step, level);
    if (hintLevelText) hintLevelText->text = paid > 0 ? LevelLine(paid) : "";
    if (hintStepText) hintStepText->text = levels;
    const bool more = step && paid < HintSteps::LEVELS;
    SetShown(hintMoreButton, more);
    // OK stands beside the next level's button, or alone in the middle.
    if (engine::SceneObject* ok = hintImageObject ? hintImageObject->FindChild("HintOKButton") : nullptr)
        if (auto* rect = ok->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x = more ? OK_BESIDE_MORE : 0;
}

void DialogWindowController::ShowHint() {
    FillHintCard();
    // A room's step is told in words on the bare card; a view without steps shows its picture.
    if (hintImagePlace) hintImagePlace->overrideSprite = step ? nullptr : hintImage;
    SetShown(hintImageObject, true);
    SetShown(hintDialogActiveFrame, false);
    Replay(hintImageObject);
}
