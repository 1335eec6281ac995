/*
 * Builds a set of buttons from the injected implementation list and forces single ads past the
 * service's own choice. Construct has to run before Start, which copies the templates for whatever
 * was injected, hides them and begins the refresh sequence. A tap travels from the button through
 * AdsBtnClickHandler to Force, which opens a waterfall record and puts a show that was ready into
 * _forced. Each refresh then recolours the buttons, ends the records of forced shows that are over
 * and rewrites the texts.
 */
#include "devtools/panels/ads/AdsCheatPanel.h"

#include "devtools/panels/ads/AdsBtn.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"

#include <fmt/format.h>
#include "engine/ui/Text.h"
#include "monetization/ads/AdsService.h"
#include "monetization/ads/IAdsDebugInfo.h"
#include "monetization/ads/IAdsImplementation.h"

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads {

HH_COMPONENT(AdsCheatPanel, engine::Field("_adsBtn", &AdsCheatPanel::_adsBtn),
             engine::Field("_separator", &AdsCheatPanel::_separator),
             engine::Field("_implInfo", &AdsCheatPanel::_implInfo), engine::Field("_timeline", &AdsCheatPanel::_timeline),
             engine::Field("_exportStatus", &AdsCheatPanel::_exportStatus),
             engine::Field("_serviceState", &AdsCheatPanel::_serviceState),
             engine::Method("ExportTimeline", &AdsCheatPanel::ExportTimeline),
             engine::Method("Open", &AdsCheatPanel::Open), engine::Method("Close", &AdsCheatPanel::Close));

namespace {
enum State { READY = 0, EXECUTING = 1, NOT_READY = 2 };
}

// UpdateButtons reads the colours with at(), which throws on a missing key, so every State needs
// an entry here. The keys of _buttons decide which formats get a heading and buttons, and the
// map's key order decides their sequence.
AdsCheatPanel::AdsCheatPanel()
    : _stateColors{{READY, {0.7f, 1, 0.7f, 1}}, {EXECUTING, {0.7f, 0.7f, 1, 1}}, {NOT_READY, {1, 0.7f, 0.7f, 1}}},
      _buttons{{AdsType::Banner, {}},
               {AdsType::Interstitial, {}},
               {AdsType::Reward, {}},
               {AdsType::RewardedInterstitial, {}},
               {AdsType::AppOpen, {}}} {}

void AdsCheatPanel::Construct(engine::Container* container) {
    if (!container) return;
    _adsDebugInfo = container->TryResolve<AdsService::IAdsDebugInfo>();
    _adsService = container->TryResolve<AdsService::AdsService>();
    // The service itself serves as the list when no separate debug info is registered, so
    // _adsDebugInfo is set whenever _adsService is.
    if (!_adsDebugInfo) _adsDebugInfo = _adsService;
}

void AdsCheatPanel::Start() {
    // The copies are made before the templates are hidden, so they are taken from objects this
    // method has not yet switched off.
    CreateButtons();
    if (_adsBtn) _adsBtn->Object().SetActive(false);
    if (_separator) _separator->Object().SetActive(false);
    if (_implInfo) {
        _implInfo->text.clear();
        if (!_adsDebugInfo) _implInfo->text = "There is no ads service in this run.";
        else
            for (const auto& implementation : _adsDebugInfo->Implementations())
                _implInfo->text += "\n" + implementation->ImplId() + " " + implementation->Description();
    }
    UpdateTimeline();
    StartSequence(Refresh());
}

engine::Sequence AdsCheatPanel::Refresh() {
    for (;;) {
        // Real time keeps the panel refreshing while the game's time scale is 0. The wait comes
        // first, so the buttons keep their template colour until the first pass.
        co_await engine::WaitSecondsRealtime(UPDATE_SECONDS);
        UpdateButtons();
        // Runs before UpdateTimeline so that a record closed in this pass already reads as closed
        // in the text written next.
        FollowForcedShows();
        UpdateTimeline();
    }
}

void AdsCheatPanel::CreateButtons() {
    for (const auto& [format, buttons] : _buttons) {
        (void)buttons;
        CreateSeparator(std::string(Kesto_common::AdsService::AdsTypeName(format)));
        if (!_adsDebugInfo) continue;
        for (const auto& implementation : _adsDebugInfo->Implementations()) CreateBtn(format, implementation->ImplId());
    }
}

void AdsCheatPanel::CreateSeparator(const std::string& text) {
    if (!_separator) return;
    engine::SceneObject& original = _separator->Object();
    engine::SceneObject* copy = engine::SceneLoader::Copy(original.GetWorld(), original, original.Parent());
    copy->name = original.name + "_" + text;
    if (auto* label = copy->GetComponent<engine::Text>()) label->text = text;
}

void AdsCheatPanel::CreateBtn(AdsType adsType, const std::string& implId) {
    if (!_adsBtn) return;
    engine::SceneObject& original = _adsBtn->Object();
    engine::SceneObject* copy = engine::SceneLoader::Copy(original.GetWorld(), original, original.Parent());
    // Named for the pair ("AdsBtn_Interstitial_Admob"), so that scripts and testers tell the buttons apart.
    copy->name = original.name + "_" + std::string(Kesto_common::AdsService::AdsTypeName(adsType)) + "_" + implId;
    auto* button = copy->GetComponent<AdsBtn>();
    if (!button) return;
    button->Init(adsType, implId, [this](AdsType t, const std::string& id) { AdsBtnClickHandler(t, id); });
    _buttons[adsType].push_back(button);
}

// Searches the list afresh on each call. Buttons and forced shows keep only the id, so an
// implementation that is no longer listed gives null here instead of a stale pointer.
IAdsImplementation* AdsCheatPanel::Find(const std::string& implId) const {
    if (!_adsDebugInfo) return nullptr;
    for (const auto& implementation : _adsDebugInfo->Implementations())
        if (implementation->ImplId() == implId) return implementation.get();
    return nullptr;
}

void AdsCheatPanel::AdsBtnClickHandler(AdsType adsType, const std::string& implId) {
    IAdsImplementation* implementation = Find(implId);
    if (!implementation) return;
    switch (adsType) {
        case AdsType::Banner:
            // The banner button is a toggle. Hiding does not touch the waterfall here; the next
            // FollowForcedShows finds the banner off screen and closes a forced record as
            // "hidden".
            if (implementation->IsExecutionNow(AdsType::Banner)) implementation->HideBanner();
            else Force(adsType, *implementation);
            break;
        case AdsType::Interstitial:
        case AdsType::Reward:
        case AdsType::RewardedInterstitial: Force(adsType, *implementation); break;
        // App-open buttons only show their state by colour; a tap on one just writes this line.
        case AdsType::AppOpen: engine::Log::Info("You can't call AppOpen from AdsService"); break;
        case AdsType::Unknown: break;
    }
}

void AdsCheatPanel::Force(AdsType adsType, IAdsImplementation& implementation) {
    // Read before the show call, because showing an ad can change its readiness, and the record,
    // the log line and the decision to follow the show must agree. An ad that is not ready is
    // still asked to show.
    const bool ready = implementation.IsReadyForShow(adsType);
    // Request 0 means there is no record. It is also the result without a service, so the checks
    // of request below keep _adsService from being used when it is null.
    const int request = _adsService ? _adsService->Waterfall().Forced(adsType, implementation, ready) : 0;
    // A network that does not serve a format says so by an error; a tester's tap never ends the app for it.
    try {
        switch (adsType) {
            case AdsType::Banner: implementation.ShowBanner(); break;
            case AdsType::Interstitial: implementation.ShowInterstitial(nullptr); break;
            case AdsType::Reward: implementation.ShowReward(nullptr); break;
            case AdsType::RewardedInterstitial: implementation.ShowRewardedInterstitial(nullptr); break;
            default: break;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Cheats: {} cannot show {}: {}", implementation.ImplId(),
                           Kesto_common::AdsService::AdsTypeName(adsType), e.what());
        // The record ends here because the return below keeps this show out of _forced, where
        // nothing would close it later.
        if (request) _adsService->Waterfall().Closed(request, "not available");
        for (AdsBtn* button : _buttons[adsType])
            if (button->ImplId() == implementation.ImplId()) button->SetNotAvailable();
        return;
    }
    engine::Log::Info("Cheats: {} forced to show {} ({})", implementation.ImplId(),
                      Kesto_common::AdsService::AdsTypeName(adsType), ready ? "ready" : "not ready");
    // Only a show that was ready is followed. For any other, the waterfall was already told so
    // through the ready argument of Forced.
    if (request && ready) _forced.push_back({request, adsType, implementation.ImplId(), engine::Time::RealtimeSinceStartup()});
}

// The forced calls carry no callback, so the panel watches each forced show and ends its record when the
// implementation no longer has it on screen.
void AdsCheatPanel::FollowForcedShows() {
    if (!_adsService) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // The predicate does the work as well as the filtering: it marks shows seen on screen, closes
    // finished records and returns true to drop them. A show tapped at 10.0 s and never seen is
    // kept at 11.9 s and closed as "did not open" from 12.0 s on. Once seen, it is closed at the
    // first pass that finds it off screen, whatever its age. An implementation that Find no longer
    // returns counts as off screen.
    std::erase_if(_forced, [&](ForcedShow& show) {
        IAdsImplementation* implementation = Find(show.implId);
        const bool onScreen = implementation && implementation->IsExecutionNow(show.format);
        if (onScreen) {
            show.seen = true;
            return false;
        }
        if (show.seen) _adsService->Waterfall().Closed(show.request, show.format == AdsType::Banner ? "hidden" : "closed");
        else if (now - show.since >= OPEN_SECONDS) _adsService->Waterfall().Closed(show.request, "did not open");
        else return false;
        return true;
    });
}

void AdsCheatPanel::UpdateButtons() {
    for (const auto& [format, buttons] : _buttons)
        for (AdsBtn* button : buttons) {
            IAdsImplementation* implementation = Find(button->ImplId());
            if (!implementation) continue;
            // Being on screen outranks readiness, so a pair that is showing while another ad is
            // already loaded is coloured as executing.
            const int state = implementation->IsExecutionNow(format)  ? EXECUTING
                              : implementation->IsReadyForShow(format) ? READY
                                                                       : NOT_READY;
            button->SetColor(_stateColors.at(state));
        }
}

// Without a service the result is empty, which blanks the field. The buttons' map serves only as
// the list of formats to ask about.
std::string AdsCheatPanel::ServiceState() const {
    if (!_adsService) return "";
    std::string order;
    for (const IAdsImplementation* implementation : _adsService->UsedImplementations())
        order += (order.empty() ? "" : " > ") + implementation->ImplId();
    std::string text = "Order: " + (order.empty() ? std::string("none yet") : order) + "\n";
    const float cooldown = _adsService->InterstitialCooldownLeft();
    text += cooldown > 0 ? fmt::format("Interstitial cooldown: {:.1f} s", cooldown) : "Interstitial cooldown: none";
    std::string paused;
    for (const auto& [format, buttons] : _buttons) {
        (void)buttons;
        // Formats that nobody holds are left out; Interstitial with two suspenders adds
        // "Interstitial x2".
        if (const size_t n = _adsService->Suspenders(format))
            paused += fmt::format("{}{} x{}", paused.empty() ? "" : ", ", Kesto_common::AdsService::AdsTypeName(format), n);
    }
    text += " | held down: " + (paused.empty() ? std::string("none") : paused);
    std::string banner;
    // The pointer needs no check here because Construct sets it whenever the service exists.
    // Several banners can be listed, since a forced one does not go through the service's choice.
    for (const auto& implementation : _adsDebugInfo->Implementations())
        if (implementation->IsExecutionNow(AdsType::Banner)) banner += (banner.empty() ? "" : ", ") + implementation->ImplId();
    text += "\nBanner up: " + (banner.empty() ? std::string("none") : banner);
    return text;
}

void AdsCheatPanel::UpdateTimeline() {
    if (_serviceState) _serviceState->text = ServiceState();
    if (!_timeline) return;
    if (!_adsService) {
        _timeline->text = "No waterfall: there is no ads service in this run.";
        return;
    }
    const auto lines = _adsService->Waterfall().ToLines(TIMELINE_LINES);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    _timeline->text = text.empty() ? "No requests yet." : text;
}

void AdsCheatPanel::ExportTimeline() {
    if (!_adsService) return;
    const engine::DataFolder& folder = engine::Platform::GetDevice().Data();
    const bool written = _adsService->Waterfall().Export(folder);
    // The export is done whether or not the template has a status field; only the message depends
    // on it.
    if (_exportStatus)
        _exportStatus->text = written ? "Written to " + folder.Resolve(AdsService::AdsWaterfall::EXPORT_FILE).string()
                                      : "The data folder cannot be written.";
}

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads
