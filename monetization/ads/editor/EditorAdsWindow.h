#pragma once
// A stand-in full-screen ad drawn by the app itself, for runs without any ad network (developer builds): a progress
// bar, a close button that answers only once the bar has filled, a skip action and a link. Whoever shows it learns
// through the close callback whether the "ad" was watched to the end.
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetization/ads/AdsType.h"

#include <functional>
#include <string>
#include <vector>

namespace Kesto_common::AdsService {

class EditorAdsWindow : public engine::Component {
public:
    // Seconds of real time the bar takes to fill, by format.
    static constexpr float REWARD_TIME = 2.0f;
    static constexpr float INTERSTITIAL_TIME = 0.75f;
    // The link's label: blue for LINK_BLUE_TIME seconds of real time, then back to black over LINK_FADE_TIME.
    static constexpr float LINK_BLUE_TIME = 0.25f;
    static constexpr float LINK_FADE_TIME = 0.1f;
    // settings/editorads.yaml, linkUrl: where the link goes unless the scene names an address.
    static constexpr const char* SETTINGS = "editorads";

    Kesto_common::AdsService::AdsType _adsType = Kesto_common::AdsService::AdsType::Unknown;  // format imitated; scene
    engine::RectTransform* _progressBar = nullptr;  // the bar; its horizontal scale 0..1 shows progress; scene
    engine::Button* _closeButton = nullptr;         // locked until the bar has filled (full-screen formats); scene
    engine::Text* _linkText = nullptr;              // the link's label; scene
    std::string _url;                               // the link's address; empty: the setting linkUrl; scene
    std::function<void()> _onLinkClick;             // runs after the link opened
    std::function<void(bool)> _onClose;             // true: closed after the bar filled; false: skipped

    Kesto_common::AdsService::AdsType AdsType() const { return _adsType; }

    void Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose);
    void Show();
    // Bound to the close button.
    void Close();
    void Skip();
    // Bound to the link.
    void OnLinkClick();

    // Seconds of real time until the close button unlocks for this format; 0 for a format without progress.
    float ProgressTime() const;
    // The address the link opens.
    std::string LinkAddress() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();

    engine::SequenceHandle _progress;
    std::vector<engine::SequenceHandle> _linkFades;
};

}  // namespace Kesto_common::AdsService
