/*
 * Prepares and runs one house ad window. Init draws a promoted game from the configuration, reads
 * its document, works out the link for the build's store and fills the window's images; Show then
 * activates the object. Close and Skip both hide it and differ only in the result they report. The
 * drawn game id and the parsed documents are kept, so preparing the window again reuses them and
 * replaces only the handlers and the link.
 */
#include "monetization/crosspromo/CrossPromoAdsWindow.h"

#include "appframe/config/TargetStore.h"
#include "appframe/services/StringXts.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

#include <cctype>
#include <fmt/format.h>

using Kesto_common::General::Extentions::StringXts;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;

namespace {
constexpr engine::Color BLUE{0, 0, 1, 1};
constexpr engine::Color CYAN{0, 1, 1, 1};
}  // namespace

void CrossPromoAdsWindow::Construct(IAppConfigProvider* provider) { appConfigProvider = provider; }

std::optional<CrossPromoAdsWindow::AppConfig> CrossPromoAdsWindow::LoadPromotedConfig() {
    // The id outlives the call, so both documents are read for the same game; a new draw happens
    // only while no id is held.
    if (!_promotedAppId) {
        if (!appConfigProvider) {
            engine::Log::Error("BackFill - no configuration to draw a promoted game from");
            return std::nullopt;
        }
        _promotedAppId = appConfigProvider->AppConfig().CrossPromoConfig.BackFillAppId();
        if (!_promotedAppId) {
            engine::Log::Error("BackFill - no promoted game for this store");
            return std::nullopt;
        }
    }
    const std::string path = RESOURCE_FOLDER + *_promotedAppId;
    const auto text = engine::Resources(engine::Assets::Root()).LoadText(path);
    StringXts::LogEditor(path, BLUE);
    AppConfig config;
    std::string error;
    // A missing resource is tested first, so the parser never sees an empty optional, and the
    // message below tells the two failures apart.
    if (!text || !AppConfig::TryRead(*text, config, &error)) {
        engine::Log::Error("BackFill - cannot read \"{}\": {}", path, text ? error : "no such resource");
        _promotedAppId.reset();  // a later preparation draws again
        return std::nullopt;
    }
    StringXts::LogEditor(*text, CYAN);
    return config;
}

void CrossPromoAdsWindow::LoadCrossPromoBackFillConfig() {
    // A failed load leaves the optional empty, so the next Init tries again.
    if (!crossPromoAppConfig) crossPromoAppConfig = LoadPromotedConfig();
}

void CrossPromoAdsWindow::LoadBackFillCfg() {
    if (!_backFillCfg) _backFillCfg = LoadPromotedConfig();
}

// May be called again on the same window: the new handlers replace the old ones, and either may be
// null.
void CrossPromoAdsWindow::Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose) {
    LoadCrossPromoBackFillConfig();
    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);
    LoadBackFillCfg();
    // Cleared first, so a store without an entry and a store with an empty entry both end up with
    // the fallback link instead of one from an earlier call.
    _linkUri.clear();
    if (_backFillCfg)
        if (auto it = _backFillCfg->Links.find(TargetStore::StoreId()); it != _backFillCfg->Links.end()) _linkUri = it->second;
    // A game without a page on this store is promoted through the maker's web site.
    if (_linkUri.empty()) _linkUri = engine::Settings::Text("crosspromo", "fallbackLinkUrl");
    LoadGraphics();
}

std::string CrossPromoAdsWindow::PictureLanguageSuffix() {
    const std::string code = CrossPromoLocalizator().CurrentLangCode().value_or("");
    // Only the part before the hyphen counts: "pt-BR" becomes "pt" and gives "_pt". Without a
    // hyphen the whole code is taken.
    const std::string language = code.substr(0, code.find('-'));
    // English is the plain picture; a code of anything but letters names no picture.
    if (language.empty() || language == CrossPromoLocalizator::DEFAULT_LANG_CODE) return "";
    // The unsigned type matters, since isalpha is undefined for negative char values.
    for (const unsigned char c : language)
        if (!std::isalpha(c)) return "";
    return "_" + language;
}

void CrossPromoAdsWindow::LoadGraphics() {
    // Picture names are built from the document's AppId, so without a document there is nothing to
    // look for.
    if (!crossPromoAppConfig) return;
    const engine::Resources resources(engine::Assets::Root());
    const std::string language = PictureLanguageSuffix();
    for (const GraphicsImageType& entry : _graphicsImageTypes) {
        engine::Image* image = entry.Image();
        // An image that already has a sprite is left as it is, which keeps repeated Init calls
        // from loading the pictures again.
        if (!image || image->sprite) continue;
        std::string path =
            RESOURCE_FOLDER + fmt::format("{0}_{1}", crossPromoAppConfig->AppId, ToString(entry.GraphicsType()));
        // A picture drawn with the taglines of the device's language, where there is one, before the plain one.
        auto file = resources.Find(path + language, engine::Resources::BYTES_EXTENSIONS);
        // The suffix is added to path only when that file exists, because the byte loading and the
        // error message below must name the file that was found.
        if (file) path += language;
        else file = resources.Find(path, engine::Resources::BYTES_EXTENSIONS);
        if (!file) return;
        std::shared_ptr<engine::Picture> picture;
        if (file->extension() == ".png") {
            // Drawn from its file, so the renderer keeps its pixels for the next start as it keeps the house's.
            picture = engine::Picture::OfFile(file->lexically_relative(resources.AssetsRoot()).generic_string());
            // A picture without a width counts as unreadable and is reported below like a failed
            // decode.
            if (picture && picture->width <= 0) picture = nullptr;
        } else if (const auto bytes = resources.LoadBytes(path)) {
            picture = engine::Picture::Decode(*bytes, path);
        }
        if (!picture) {
            engine::Log::Error("BackFill - \"{}\" is no picture", path);
            return;
        }
        image->sprite = picture;
        image->preserveAspect = true;
        // The scene's colour is the empty frame's; the picture shows as drawn.
        image->color = engine::Color(1, 1, 1, image->color.a);
        const int w = static_cast<int>(picture->width), h = static_cast<int>(picture->height);
        // A wrong size is logged but the picture is still shown. The test is on exact pixels, so
        // 512x75 is reported even though its proportions match.
        if (entry.GraphicsType() == CrossPromoGraphicsType::Banner && (w != BANNER_W || h != BANNER_H))
            engine::Log::Error("BackFill Banner loaded with wrong size({0}x{1}) use ({2}x{3})!", w, h, BANNER_W, BANNER_H);
    }
}

void CrossPromoAdsWindow::Show() { Object().SetActive(true); }

void CrossPromoAdsWindow::Close() {
    // The object is hidden before the handler runs, so IsWindowActive no longer counts this window
    // when the caller is answered.
    Object().SetActive(false);
    if (_onClose) _onClose(true);
}

// The false reported here travels through the view to the reward callback, where it stands for an
// ad that was not completed.
void CrossPromoAdsWindow::Skip() {
    Object().SetActive(false);
    if (_onClose) _onClose(false);
}

// Following the link does not close the window; the close handler still waits for Close or Skip.
void CrossPromoAdsWindow::OnLinkClick() {
    engine::Log::Info(_linkUri);
    engine::Platform::OpenUrl(_linkUri);
    if (_onLinkClick) _onLinkClick();
}

void CrossPromoAdsWindow::SetBtnColor(engine::Color color) {
    if (!_linkButton) return;
    if (auto* image = _linkButton->GetComponent<engine::Image>()) image->color = color;
}
