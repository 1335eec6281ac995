#pragma once
// A full-screen window of the house ad source: the promoted game's picture, icon and name over a dimmed screen,
// and a progress bar; the close button pops up only once the bar has filled.
#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"
#include "monetization/crosspromo/CrossPromoAdsWindow.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

class CrossPromoAdsWindowFullScreen : public CrossPromoAdsWindow {
public:
    // Seconds of real time until the close button appears.
    static constexpr float REWARD_TIME = 10.0f;
    static constexpr float CHILDRENS_REWARD_TIME = 5.0f;
    static constexpr float INTERSTITIAL_TIME = 3.0f;
    // Seconds of real time of the background fade, and the alpha it ends at.
    static constexpr float BG_FADE_TIME = 0.2f;
    static constexpr float BG_ALPHA = 0.92f;

    engine::Image* _progressBar = nullptr;  // fills from the left; set in the scene
    engine::Button* _closeButton = nullptr;  // Close or Skip is bound to it in the scene
    engine::Text* _appNameText = nullptr;    // the promoted game's name; set in the scene
    engine::Image* _bgImage = nullptr;       // the dimmed background; set in the scene

    CrossPromoLocalizator _localizator;

    void OnEnable() override;
    void OnDisable() override;

    // Seconds the bar takes to fill for this window's format and the build's store settings.
    float ProgressTime() const;
    // The standard overshooting ease-out (overshoot 1.70158): 0 at 0, 1 at 1, about 1.1 on the way.
    static float BackOut(float t);

private:
    void ShowAppName();
    void StartProgress();
    void StopAnimations();

    std::optional<AppConfig> _backFillCfg;  // the document the name comes from (the same game as the pictures)
    std::vector<engine::SequenceHandle> _animations;
};
