#pragma once
// The loading overlay around an interstitial: like any loading overlay, and once its bar has run out it offers a
// close button two seconds of real time later. Closing it hides the overlay and tells whoever listens.
#include "monetization/ads/LoadingUi.h"

class InterstitialLoadingUi : public LoadingUi {
public:
    static constexpr float CLOSE_BUTTON_DELAY = 2;  // seconds of real time from the continuation to the close button

    engine::SceneObject* closeButton = nullptr;  // the close button; set in the scene
    float defaultLoadingTime = 3;                 // seconds of real time of the bar; default 3
    std::function<void()> OnClosed;               // run when the overlay is closed; default none
    engine::SequenceHandle showCloseBtnSequence;  // the pending close-button sequence, if any

    // The first overlay of this kind in the active scene (inactive ones included), or null.
    static InterstitialLoadingUi* Instance();

    bool StartLoadingAnim(std::function<void()> onLoadingEnd);
    bool StartLoadingAnim(std::function<void()> onLoadingEnd, float waitTime) override;
    void OnCloseBtn() { Close(); }
    virtual void Close();
    void ResetToDefaults() override;

    ~InterstitialLoadingUi() override;

private:
    engine::Sequence ShowCloseButton(float delay);

    inline static InterstitialLoadingUi* _inst = nullptr;
};
