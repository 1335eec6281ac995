#pragma once
// One prepared window of the house ad source: the pictures, store link and (full-screen) name of one of the maker's
// other games. The game is drawn once, the first time the window is prepared, and the window keeps advertising it
// for the rest of the run: its pictures, name and link always belong to the same game.
#include "appframe/config/AppConfig.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "engine/ui/Button.h"
#include "monetization/ads/AdsType.h"
#include "monetization/crosspromo/GraphicsImageType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CrossPromoAdsWindow : public engine::Component {
public:
    using AppConfig = KestoSubmodules::KestoCommon::App::AppConfig;
    using IAppConfigProvider = KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider;

    // The expected pixel size of a banner picture.
    static constexpr int BANNER_W = 1024;
    static constexpr int BANNER_H = 150;
    // Where the promoted games' documents and pictures are.
    static constexpr const char* RESOURCE_FOLDER = "AppConfig/BackFill/";

    IAppConfigProvider* appConfigProvider = nullptr;              // injected
    std::vector<GraphicsImageType> _graphicsImageTypes;           // the window's images and what each shows; scene
    Kesto_common::AdsService::AdsType _adsType = Kesto_common::AdsService::AdsType::Unknown;  // format served; scene
    engine::Button* _linkButton = nullptr;                         // opens the store page; may be absent; scene

    void Construct(IAppConfigProvider* provider);
    Kesto_common::AdsService::AdsType AdsType() const { return _adsType; }

    // Loads what is not loaded yet and remembers the handlers; `onClose` gets true for Close, false for Skip.
    void Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose);
    void Show();
    void Close();
    void Skip();
    void OnLinkClick();
    void SetBtnColor(engine::Color color);

    void LoadCrossPromoBackFillConfig();
    void LoadBackFillCfg();
    void LoadGraphics();
    // "_ru" on a Russian device: the pictures of the device's language are named "<AppId>_<Kind>_<language>";
    // empty for English (the plain pictures).
    static std::string PictureLanguageSuffix();

    // What the window loaded: the document its pictures come from, and the one its link comes from.
    const std::optional<AppConfig>& CrossPromoAppConfig() const { return crossPromoAppConfig; }
    const std::string& LinkUri() const { return _linkUri; }

protected:
    // The document of the game this window advertises, read afresh from its resource; none (with an error line)
    // when there is no game to promote or its document cannot be read.
    std::optional<AppConfig> LoadPromotedConfig();

    std::function<void()> _onLinkClick;
    std::function<void(bool)> _onClose;
    std::string _linkUri;
    std::optional<AppConfig> crossPromoAppConfig;
    std::optional<AppConfig> _backFillCfg;

private:
    std::optional<std::string> _promotedAppId;  // drawn once, the first time a document is needed
};
