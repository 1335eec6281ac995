#pragma once
// The hint dialog as the ads facade sees it: the facade closes it while a rewarded ad plays and, once the reward is
// earned, reopens it to show the hint. The game's dialog fills the slot while it lives; main thread only.
class IHintDialog {
public:
    // The dialog of the current scene; null when the scene has none.
    inline static IHintDialog* current = nullptr;

    virtual ~IHintDialog() = default;

    virtual void CloseWindow() = 0;
    virtual void ReOpen() = 0;
    // Shows the hint picture after the dialog's short delay.
    virtual void ShowHintInvoke() = 0;
};
