#pragma once
// The ads developer panel: one button per format and implementation of the ads service's full list, which makes
// that implementation show that format at once (past the service's priority, cooldown, muting and pauses), coloured
// ten times a second by whether the pair is on screen, ready or not; the list of implementations; and the waterfall
// of the service's latest requests, which a tester can export as JSON lines to the data folder.
#include "devtools/panels/BaseCheatPanel.h"
#include "engine/core/Vector.h"
#include "monetization/ads/AdsType.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Text;
}
class IAdsImplementation;

namespace KestoSubmodules::KestoCommon::AdsService {
class AdsService;
class IAdsDebugInfo;
}  // namespace KestoSubmodules::KestoCommon::AdsService

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads {

class AdsBtn;

class AdsCheatPanel : public Kesto_common::Cheats::Panels::BaseCheatPanel {
public:
    using AdsType = Kesto_common::AdsService::AdsType;
    static constexpr double UPDATE_SECONDS = 0.1;  // real time between two colourings
    static constexpr size_t TIMELINE_LINES = 12;    // requests the panel lists, newest first
    // Real seconds a forced full-screen show may take to come up before the waterfall says it did not open.
    static constexpr double OPEN_SECONDS = 2;

    AdsCheatPanel();

    // Takes the ads service's implementation list (and its waterfall) from the container.
    void Construct(engine::Container* container) override;
    void Start() override;

    void CreateButtons();
    void CreateSeparator(const std::string& text);
    void CreateBtn(AdsType adsType, const std::string& implId);
    void AdsBtnClickHandler(AdsType adsType, const std::string& implId);
    void UpdateButtons();
    // Writes the waterfall to the data folder (bound to a button).
    void ExportTimeline();
    void UpdateTimeline();
    // Three lines on the service as it decides now: the order it asks the implementations in; the interstitial
    // cooldown and the formats held down (with how many suspenders hold each); the banners up.
    std::string ServiceState() const;

    const std::map<AdsType, std::vector<AdsBtn*>>& Buttons() const { return _buttons; }
    const std::map<int, engine::Color>& StateColors() const { return _stateColors; }

    // Set in the template.
    AdsBtn* _adsBtn = nullptr;            // the button copied for every format and implementation
    engine::Text* _separator = nullptr;   // the heading copied for every format
    engine::Text* _implInfo = nullptr;    // the implementations, one line each
    engine::Text* _timeline = nullptr;    // the latest requests; may be none
    engine::Text* _exportStatus = nullptr;  // where the last export went; may be none
    engine::Text* _serviceState = nullptr;  // the service's order, cooldown, pauses and banner; may be none

private:
    // A show this panel forced, followed in the waterfall until it leaves the screen.
    struct ForcedShow {
        int request;
        AdsType format;
        std::string implId;
        double since;       // real time of the tap
        bool seen = false;  // it has been on screen
    };

    IAdsImplementation* Find(const std::string& implId) const;
    void Force(AdsType adsType, IAdsImplementation& implementation);
    void FollowForcedShows();
    engine::Sequence Refresh();

    AdsService::IAdsDebugInfo* _adsDebugInfo = nullptr;  // injected
    AdsService::AdsService* _adsService = nullptr;       // injected with it: the waterfall
    std::map<int, engine::Color> _stateColors;
    std::map<AdsType, std::vector<AdsBtn*>> _buttons;
    std::vector<ForcedShow> _forced;
};

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads
