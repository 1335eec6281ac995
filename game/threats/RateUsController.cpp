/*
 * Handles the three answers of the rating window, each of which marks the prompt as handled for
 * this run and hides the window. Yes and DontRemain also store a preference that
 * MenuNotificationController checks when it starts; No sets only the static flag, so a later run
 * can ask again.
 */
#include "game/threats/RateUsController.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/Progress.h"
#include "game/threats/MenuNotificationController.h"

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

// The platform is a parameter, so either setting can be read in any build.
std::string RateUsController::StorePageAddress(bool android) {
    std::string address = engine::Settings::Text(STORE_SETTINGS, android ? "androidStoreUrl" : "otherStoreUrl");
    if (address.empty()) engine::Log::Error("RateUs: no store page to open");
    return address;
}

void RateUsController::YesRateWindow() {
    const std::string address = StorePageAddress(BUILT_FOR_ANDROID);
    // An empty address was already logged by StorePageAddress, so this error covers only a failed
    // opening.
    if (!address.empty() && !engine::Platform::OpenUrl(address))
        engine::Log::Error("RateUs: the store page {} could not be opened", address);
    // Stored whether or not the page opened, so a failure does not bring the prompt back.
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
