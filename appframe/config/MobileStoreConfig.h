#pragma once
// The ad settings of one store: ad unit ids, reload delays, banner and interstitial timing, content flags.
// A member absent from the document keeps the value given here.
#include "appframe/config/AccountId.h"
#include "engine/json/JsonReader.h"
#include "engine/render/ScreenOrientation.h"

#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::App {

struct MobileStoreConfig {
    int BannerCheckDelaySeconds = 0;        // seconds of game time between banner re-selections
    int InterstitialColdownSeconds = 0;     // seconds of real time between interstitials; 0 = no cooldown
    KestoMonetization::WebLinks::AccountId Account{};  // publisher account; read by nothing

    std::string Admob_appIdKey;             // empty = none
    std::string Admob_idInterstitial;
    std::string Admob_idReward;
    std::string Admob_idRewardInterstitial;
    std::string Admob_idBanner;
    std::string Admob_idAppopen;
    bool Admob_useAppOpen = false;
    bool Admob_useSetTagForChildDirectedTreatmentTrue = false;
    bool Admob_useNpa = false;
    bool Admob_useMaxContentRatingG = false;
    int Admob_waitLoadAfterNormalSeconds = 1;  // seconds of real time before the next load after a shown ad
    int Admob_waitLoadAfterErrorSeconds = 15;  // seconds of real time before the next load after a failure
    engine::ScreenOrientation Admob_appOpenOrientation = engine::ScreenOrientation::Portrait;
    std::vector<std::string> Admob_testDevices;

    std::string EngineAds_gameId;
    std::string EngineAds_idInterstitial;
    std::string EngineAds_idReward;
    std::string EngineAds_idBanner;
    bool EngineAds_useTestMode = false;
    int EngineAds_waitLoadAfterNormalSeconds = 1;
    int EngineAds_waitLoadAfterErrorSeconds = 15;

    // Networks this game does not carry; kept so that the maker's shared documents read unchanged.
    std::string Kidoz_publisherId;
    std::string Kidoz_securityToken;
    int Kidoz_waitLoadAfterNormalSeconds = 1;
    int Kidoz_waitLoadAfterErrorSeconds = 15;
    std::string Huawei_idInterstitial;
    std::string Huawei_idReward;
    std::string Huawei_idBanner;
    std::string Huawei_idSplash;
    std::string Huawei_splashOrientation;
    std::string Huawei_splashTitle;
    std::string Huawei_splashSubText;
    bool Huawei_useTestMode = false;
    int Huawei_waitLoadAfterNormalSeconds = 1;
    int Huawei_waitLoadAfterErrorSeconds = 15;

    std::string Yandex_idInterstitial;
    std::string Yandex_idReward;
    std::string Yandex_idBanner;
    int Yandex_waitLoadAfterNormalSeconds = 1;
    int Yandex_waitLoadAfterErrorSeconds = 15;

    bool BackFill_skippableReward = false;  // true: the house rewarded windows use their shorter progress time
    std::string DISTRIBUTIONAppId;          // app id at the web distribution store; read by nothing
};
HH_JSON_RECORD(MobileStoreConfig, BannerCheckDelaySeconds, InterstitialColdownSeconds, Account, Admob_appIdKey,
               Admob_idInterstitial, Admob_idReward, Admob_idRewardInterstitial, Admob_idBanner, Admob_idAppopen,
               Admob_useAppOpen, Admob_useSetTagForChildDirectedTreatmentTrue, Admob_useNpa,
               Admob_useMaxContentRatingG, Admob_waitLoadAfterNormalSeconds, Admob_waitLoadAfterErrorSeconds,
               Admob_appOpenOrientation, Admob_testDevices, EngineAds_gameId, EngineAds_idInterstitial,
               EngineAds_idReward, EngineAds_idBanner, EngineAds_useTestMode, EngineAds_waitLoadAfterNormalSeconds,
               EngineAds_waitLoadAfterErrorSeconds, Kidoz_publisherId, Kidoz_securityToken,
               Kidoz_waitLoadAfterNormalSeconds, Kidoz_waitLoadAfterErrorSeconds, Huawei_idInterstitial,
               Huawei_idReward, Huawei_idBanner, Huawei_idSplash, Huawei_splashOrientation, Huawei_splashTitle,
               Huawei_splashSubText, Huawei_useTestMode, Huawei_waitLoadAfterNormalSeconds,
               Huawei_waitLoadAfterErrorSeconds, Yandex_idInterstitial, Yandex_idReward, Yandex_idBanner,
               Yandex_waitLoadAfterNormalSeconds, Yandex_waitLoadAfterErrorSeconds, BackFill_skippableReward,
               DISTRIBUTIONAppId)

}  // namespace KestoSubmodules::KestoCommon::App
