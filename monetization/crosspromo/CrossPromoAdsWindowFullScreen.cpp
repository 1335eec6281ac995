/*
 * Drives a full-screen house window from activation to the moment it can be closed. Each
 * activation fades in the background, writes the promoted game's name and fills a progress bar in
 * real time; when the bar is full, the close button grows into view. The handles of these
 * animations are collected in _animations, so that deactivating the window stops them and the next
 * activation starts afresh.
 */
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"

#include "appframe/animation/Animate.h"
#include "appframe/config/TargetStore.h"
#include "appframe/services/StringXts.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ads/ColorExtensions.h"
#include "monetization/crosspromo/CrossPromoAdsWindowBanner.h"

using Kesto_common::AdsService::AdsType;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;

HH_COMPONENT(CrossPromoAdsWindowFullScreen,
             engine::Field("_graphicsImageTypes", &CrossPromoAdsWindow::_graphicsImageTypes),
             engine::Field("_adsType", &CrossPromoAdsWindow::_adsType),
             engine::Field("_linkButton", &CrossPromoAdsWindow::_linkButton),
             engine::Field("_progressBar", &CrossPromoAdsWindowFullScreen::_progressBar),
             engine::Field("_closeButton", &CrossPromoAdsWindowFullScreen::_closeButton),
             engine::Field("_appNameText", &CrossPromoAdsWindowFullScreen::_appNameText),
             engine::Field("_bgImage", &CrossPromoAdsWindowFullScreen::_bgImage),
             engine::Method("Close", &CrossPromoAdsWindow::Close), engine::Method("Skip", &CrossPromoAdsWindow::Skip),
             engine::Method("OnLinkClick", &CrossPromoAdsWindow::OnLinkClick));

// The shared fields and methods are listed once for each window type, so a new scene field on
// CrossPromoAdsWindow has to be added to both lists.
HH_COMPONENT(CrossPromoAdsWindowBanner,
             engine::Field("_graphicsImageTypes", &CrossPromoAdsWindow::_graphicsImageTypes),
             engine::Field("_adsType", &CrossPromoAdsWindow::_adsType),
             engine::Field("_linkButton", &CrossPromoAdsWindow::_linkButton),
             engine::Method("Close", &CrossPromoAdsWindow::Close), engine::Method("Skip", &CrossPromoAdsWindow::Skip),
             engine::Method("OnLinkClick", &CrossPromoAdsWindow::OnLinkClick));

// Easing that overshoots before settling: 0 gives 0, 0.5 gives about 1.09, the peak near 0.58 is
// about 1.1, and 1 gives exactly 1.
float CrossPromoAdsWindowFullScreen::BackOut(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

// Only the two rewarded formats depend on the store's setting. With no provider or no entry for
// the store, the reward counts as not skippable and REWARD_TIME applies.
float CrossPromoAdsWindowFullScreen::ProgressTime() const {
    if (_adsType != AdsType::Reward && _adsType != AdsType::RewardedInterstitial) return INTERSTITIAL_TIME;
    bool skippable = false;
    if (appConfigProvider) {
        const auto& stores = appConfigProvider->AppConfig().MobileStoreConfigs;
        if (auto it = stores.find(TargetStore::StoreId()); it != stores.end()) skippable = it->second.BackFill_skippableReward;
    }
    return skippable ? CHILDRENS_REWARD_TIME : REWARD_TIME;
}

void CrossPromoAdsWindowFullScreen::OnEnable() {
    // Clears leftovers first, so two runs never animate the same bar and button together.
    StopAnimations();
    if (_bgImage) {
        // White is set here once; the fade reads the colour back and changes only its alpha, up to
        // BG_ALPHA.
        _bgImage->color = ColorExtensions::WithAlpha(engine::Color::White(), 0);
        _animations.push_back(StartSequence(Animate::DoRealTime(
            BG_FADE_TIME, [this](float, float p) { _bgImage->color = ColorExtensions::WithAlpha(_bgImage->color, BG_ALPHA * p); })));
    }
    ShowAppName();
    StartProgress();
}

void CrossPromoAdsWindowFullScreen::OnDisable() { StopAnimations(); }

void CrossPromoAdsWindowFullScreen::StopAnimations() {
    for (auto& h : _animations) h.Stop();
    _animations.clear();
}

void CrossPromoAdsWindowFullScreen::ShowAppName() {
    const std::string lang = _localizator.CurrentLangCode().value_or("");
    engine::Log::Info("CrossPomo - appname lang: '" + lang + "'");
    // The document behind the pictures is preferred, so the name belongs to the game shown. A
    // fresh load is the last resort, for a window activated without a successful Init.
    if (!_backFillCfg) _backFillCfg = crossPromoAppConfig ? crossPromoAppConfig : LoadPromotedConfig();
    LangTables tables;
    if (_backFillCfg) {
        const auto& stores = _backFillCfg->LocalizedAppNameStores;
        // The store's own names go in ahead of the general ones. The list holds pointers into
        // _backFillCfg, which must therefore stay unchanged until Localize returns.
        if (auto it = stores.find(TargetStore::StoreId()); it != stores.end()) tables.push_back(&it->second);
        tables.push_back(&_backFillCfg->LocalizedAppName);
    }
    std::string name;
    // With no document the list is empty, and the placeholder text takes the place of a name.
    if (!_localizator.Localize(tables, name)) {
        Kesto_common::General::Extentions::StringXts::LogEditor("Can't localize AppName", {1, 0, 1, 1});
        name = "Can't localize AppName";
    }
    if (_appNameText) _appNameText->text = name;
}

void CrossPromoAdsWindowFullScreen::StartProgress() {
    const float duration = ProgressTime();
    // Scaled to nothing, the button stays out of sight until the countdown ends.
    if (_closeButton) _closeButton->GetTransform().localScale = {0, 0, 1};
    if (_progressBar) {
        _progressBar->color = ColorExtensions::WithAlpha(_progressBar->color, 0.5f);
        _progressBar->fillAmount = 0;
    }
    _animations.push_back(StartSequence(Animate::DoRealTime(duration, [this, duration](float t, float p) {
        if (_progressBar) _progressBar->fillAmount = p;
        // Until the full duration has passed only the bar moves: at 5 of 10 seconds it is half
        // full. After that the two closing animations start side by side.
        if (t < duration) return;
        // The bar's alpha follows q from 0 to 1 over one second, replacing the 0.5 it had while
        // filling.
        _animations.push_back(StartSequence(Animate::DoRealTime(1.0f, [this](float, float q) {
            if (_progressBar) _progressBar->color = ColorExtensions::WithAlpha(_progressBar->color, q);
        })));
        _animations.push_back(StartSequence(Animate::DoRealTime(0.5f, [this](float, float q) {
            // The button briefly grows to about 1.1 times its size before it settles at full
            // scale, half a second after the countdown.
            const float k = BackOut(q);
            if (_closeButton) _closeButton->GetTransform().localScale = {k, k, 1};
        })));
    })));
}
