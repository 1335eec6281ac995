#pragma once
// The hint dialog of a house scene, on "MainCamera": asks whether the player wants a hint for a rewarded ad, says
// "try later" when none is ready, and after the reward shows the hint. A room with steps (HintSteps) gets the hint
// for its next step not yet done, one level per watched ad; the levels paid for come back for free, and a room
// with every step done says so without an ad. A view without steps shows its hint picture.
// While the ad the dialog asked for plays, the game is held muted; once the sound is back without a reward (closed
// early, or released by a touch when the network never reported the close) the dialog says so in the hint line and
// stops waiting, and an answer arriving after that changes nothing.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "monetization/ads/IHintDialog.h"

#include <memory>
#include <string>

struct HintStep;

namespace engine {
class Image;
class Text;
}  // namespace engine

class DialogWindowController : public engine::Component, public IHintDialog {
public:
    static constexpr float HINT_DELAY = 0.5f;  // seconds of game time between reopening and the hint picture

    // The dialog of the current scene; the ads facade reaches it here. Null when the scene has none.
    inline static DialogWindowController* Instance = nullptr;

    engine::SceneObject* dialogWindow = nullptr;           // the whole dialog (dim, question frame, hint)
    engine::SceneObject* hintDialogActiveFrame = nullptr;  // the question frame, with its rotation and scale tweens
    engine::SceneObject* hintImageObject = nullptr;        // shows the hint picture, with its two tweens
    std::shared_ptr<engine::Picture> hintImage;            // the current view's hint, set by its hint button; default none
    engine::Text* dialogText = nullptr;                    // "DialogBack/Text" under the dialog; found on the first frame
    engine::Image* hintImagePlace = nullptr;               // the image on hintImageObject; found on the first frame
    engine::SceneObject* dialogYesButton = nullptr;        // "DialogBack/YesButton"; found on the first frame
    engine::SceneObject* dialogNoButton = nullptr;         // "DialogBack/NoButton"; found on the first frame
    engine::SceneObject* dialogOKButton = nullptr;         // "DialogBack/OKButton"; found on the first frame
    engine::Text* hintLevelText = nullptr;                 // "HintLevel" under the hint: "Hint 2 of 3"; first frame
    engine::Text* hintStepText = nullptr;                  // "HintStepText" under the hint: the levels paid; first frame
    engine::SceneObject* hintMoreButton = nullptr;         // "HintMoreButton" under the hint: the next level; first frame
    std::string hintRoom;                                  // the view whose hint button opened the dialog

    void OpenWindow();
    void SetShowHintText();
    void AskMode();
    void ResultMode();
    void YesButton();
    void ShowLoadingDialog();
    void NoButton();
    void OKButton();
    void CloseWindow() override;
    void ReOpen() override;
    void ShowHintInvoke() override;
    void ShowHint();
    // The hint card's "next level" button: another rewarded ad for the step's next level.
    void MoreButton();
    // The step the dialog shows or asks for (null: the room has no steps, or none left).
    const HintStep* CurrentStep() const { return step; }
    // Waiting for the answer to the rewarded ad it asked for.
    bool AwaitingReward() const { return awaitingReward; }

    void OnCreated() override {
        Instance = this;
        current = this;
    }
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    engine::Sequence ShowHintLater();
    void AskForReward();
    void RewardMissed();
    void FillHintCard();

    engine::SequenceHandle pendingHint;
    const HintStep* step = nullptr;  // chosen when the dialog opens
    bool awaitingReward = false;
};
