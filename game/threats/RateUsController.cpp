#include "game/threats/RateUsController.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/Progress.h"
#include "game/threats/MenuNotificationController.h"

#include <yaml-cpp/yaml.h>

HH_COMPONENT(RateUsController, engine::Method("YesRateWindow", &RateUsController::YesRateWindow),
             engine::Method("NoRateWindow", &RateUsController::NoRateWindow),
             engine::Method("DontRemainWindow", &RateUsController::DontRemainWindow));

namespace {
#if defined(__ANDROID__)
constexpr bool BUILT_FOR_ANDROID = true;
#else
constexpr bool BUILT_FOR_ANDROID = false;
#endif
}  // namespace

std::string RateUsController::StorePageAddress(bool android) {
    const char* entry = android ? "androidStoreUrl" : "otherStoreUrl";
    const engine::Resources resources(engine::Assets::Root());
    const auto asset = resources.LoadDataAsset(STORE_SETTINGS);
    if (!asset) {
        engine::Log::Error("RateUs: the setting {} is missing; no store page to open", STORE_SETTINGS);
        return {};
    }
    std::string address;
    try {
        address = YAML::Load(asset->text)[entry].as<std::string>("");
    } catch (const YAML::Exception& e) {
        engine::Log::Error("RateUs: {} cannot be read: {}", asset->file.string(), e.what());
        return {};
    }
    if (address.empty()) engine::Log::Error("RateUs: {} has no {}", asset->file.string(), entry);
    return address;
}

void RateUsController::YesRateWindow() {
    const std::string address = StorePageAddress(BUILT_FOR_ANDROID);
    if (!address.empty() && !engine::Platform::OpenUrl(address))
        engine::Log::Error("RateUs: the store page {} could not be opened", address);
    engine::Prefs::SetInt(Progress::RATE_DONT_REMAIN, 1);
    MenuNotificationController::rateShowed = true;
    Hide();
}

void RateUsController::NoRateWindow() {
    MenuNotificationController::rateShowed = true;
    Hide();
}

void RateUsController::DontRemainWindow() {
    engine::Prefs::SetInt(Progress::RATE_DONT_REMAIN, 1);
    MenuNotificationController::rateShowed = true;
    Hide();
}

void RateUsController::Hide() { Object().SetActive(false); }
