/*
 * Builds a text report on the application, the device and the screen and shows it in one or two
 * columns. OnEnable rebuilds it, so battery, network and screen size are those of the moment the
 * panel was enabled. CopyReport sends that stored text, so the clipboard matches what was last
 * shown. Both button actions write their result to the log and to the status text.
 */
#include "devtools/panels/general/GeneralCheatPanel.h"

#include "appframe/config/BuildSettings.h"
#include "devtools/panels/general/PlatformFacts.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>


namespace Kesto_common::Cheats::Panels::General {

HH_COMPONENT(GeneralCheatPanel, engine::Field("_appInfo", &GeneralCheatPanel::_appInfo),
             engine::Field("_status", &GeneralCheatPanel::_status),
             engine::Field("_appInfoSecondColumn", &GeneralCheatPanel::_appInfoSecondColumn),
             engine::Method("KillPrefs", &GeneralCheatPanel::KillPrefs),
             engine::Method("CopyReport", &GeneralCheatPanel::CopyReport),
             engine::Method("Open", &GeneralCheatPanel::Open), engine::Method("Close", &GeneralCheatPanel::Close));

namespace {

// The device language by its English name, as platforms name system languages.
std::string LanguageName(const std::string& code) {
    // Codes are compared whole: "en" gives "English", while "en-US" would give "Unknown".
    static const std::pair<const char*, const char*> NAMES[] = {
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},    {"fr", "French"},  {"it", "Italian"},
        {"es", "Spanish"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"}, {"tr", "Turkish"}, {"pl", "Polish"},
        {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"}};
    for (const auto& [c, name] : NAMES)
        if (code == c) return name;
    return "Unknown";
}

}  // namespace

void GeneralCheatPanel::OnEnable() {
    report = BuildReport();
    // If the heading starts at position 900, characters 0 to 899 go to the first column and the
    // rest, heading included, to the second. Without a second column the split is npos, and
    // substr(0, npos) keeps the whole report in the first.
    const size_t split = _appInfoSecondColumn ? report.find(">>>VIDEO INFO:") : std::string::npos;
    if (_appInfo) _appInfo->text = report.substr(0, split);
    // The test for npos is needed, because substr throws when its start lies past the end of the
    // text.
    if (_appInfoSecondColumn) _appInfoSecondColumn->text = split == std::string::npos ? "" : report.substr(split);
}

int GeneralCheatPanel::GetSDKLevel() { return 0; }  // no Java bridge off Android

std::string GeneralCheatPanel::BuildReport() {
    using KestoSubmodules::KestoCommon::App::BuildSettings;
    engine::Device& device = engine::Platform::GetDevice();
    const engine::DeviceInfo info = device.Info();
    const PlatformFacts facts = PlatformFacts::Read();
    std::string deviceId;
    // A device without an id must not cost the whole report, so the failure is caught here and
    // only that line reads "n/a".
    try {
        deviceId = device.DeviceId();
    } catch (const std::exception&) {
        deviceId = "n/a";
    }
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    // Derived from the size alone, so the direction of rotation is not known. A square screen such
    // as 1080x1080 counts as landscape.
    const char* orientation = width >= height ? "LandscapeLeft" : "Portrait";

    std::string r;
    auto line = [&r](const std::string& text) { r += text + "\n"; };
    line(">>>APPLICATION INFO:");
    line("AppId = " + BuildSettings::ApplicationId());
    line("version = " + engine::Settings::Text(BuildSettings::RESOURCE, "version"));
    line("engineVersion =" + facts.engineVersion);
    line(fmt::format("systemLanguage = {0}", LanguageName(device.LanguageCode())));
    line(fmt::format("OS = {0}", info.platform));
    line("companyName = " + engine::Settings::Text(BuildSettings::RESOURCE, "companyName"));
    line("productName = " + engine::Settings::Text(BuildSettings::RESOURCE, "productName"));
    line(fmt::format("InternetActive = {0}", engine::NetworkReachabilityName(device.Network().Current())));
    line("buildGUID = " + facts.buildGuid);
    // Only debug builds are told apart; any other flavour reads "Unknown".
    line(fmt::format("installMode = {0}", engine::BuildFlavour::IsDebug() ? "DeveloperBuild" : "Unknown"));
    line("installerName = ");
    line("");
    line(">>>SYSTEM INFO:");
    line(fmt::format("batteryLevel = {0}", facts.batteryLevel));
    line(fmt::format("batteryStatus = {0}", facts.batteryStatus));
    line("deviceModel = " + info.deviceModel);
    line(fmt::format("deviceType = {0}", info.deviceType));
    line("deviceName = " + info.deviceName);
    line("operatingSystem = " + info.operatingSystem);
    line(fmt::format("processorCount = {0}", info.processorCount));
    // Fixed text and not a measurement, like the unsupported identifier, the UV origin and the
    // graphics device type, memory size and ID further down.
    line(fmt::format("npotSupport = {0}", "Full"));
    line(fmt::format("processorFrequency = {0}", info.processorFrequencyMHz));
    line("deviceUniqueIdentifier = " + deviceId);
    line("unsupportedIdentifier = n/a");
    line(fmt::format("Android SDK level = {0}", GetSDKLevel()));
    line("");
    // OnEnable searches for this exact text to split the columns. If it is changed only here, the
    // whole report lands in the first column and the second stays empty.
    line(">>>VIDEO INFO:");
    line(fmt::format("ScreenResolution = {0}x{1}", width, height));
    // The casts keep the fraction: 1920x1080 gives about 1.78, where integer division would give
    // 1. A height of zero gives 0 and avoids the division.
    line(fmt::format("AspectRatio = {0}", height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f));
    line(fmt::format("ScreenOrientation = {0}", orientation));
    line(fmt::format("graphicsUVStartsAtTop = {0}", "True"));
    line("graphicsDeviceName = " + facts.graphicsDeviceName);
    line(fmt::format("graphicsDeviceType = {0}", "SDLRenderer"));
    line(fmt::format("graphicsMemorySize = {0}", 0));
    line(fmt::format("graphicsDeviceID = {0}", 0));
    return r;
}

void GeneralCheatPanel::KillPrefs() {
    // Deletes at once, with no question asked here, and covers all preferences, not just those of
    // the developer tools.
    engine::Prefs::DeleteAll();
    engine::Log::Info("Cheats: every preference entry is deleted");
    SetStatus("Every preference entry is deleted.");
}

void GeneralCheatPanel::CopyReport() {
    // The report is empty until OnEnable has run, so an earlier copy builds it first. Otherwise
    // the stored text is used, even if the values have changed since.
    if (report.empty()) report = BuildReport();
    const bool copied = PlatformFacts::CopyToClipboard(report);
    engine::Log::Info(copied ? "Cheats: the report is on the clipboard" : "Cheats: there is no clipboard to copy to");
    SetStatus(copied ? "The report is on the clipboard." : "There is no clipboard on this device.");
}

void GeneralCheatPanel::SetStatus(const std::string& text) {
    // The text is optional; without it, the log line written by the caller is the only sign of the
    // result.
    if (_status) _status->text = text;
}

}  // namespace Kesto_common::Cheats::Panels::General
