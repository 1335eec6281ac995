#pragma once
// The hint dialog of a house scene, on "MainCamera": asks whether the player wants a hint for a rewarded ad, says
// "try later" when none is ready, and after the reward shows the current view's hint picture.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "monetization/ads/IHintDialog.h"

#include <memory>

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

    void OnCreated() override {
        Instance = this;
        current = this;
    }
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Sequence ShowHintLater();

    engine::SequenceHandle pendingHint;
};
