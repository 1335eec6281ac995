/*
 * Prints the ads service's request records to standard output and, when asked, has the waterfall
 * export them to the device's data folder. The argument is checked before the service is looked
 * up, and each failure returns its reason as text.
 */
#include "app/automation/AdsTimeline.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "monetization/ads/AdsService.h"

#include <cstdio>

std::string AdsTimeline(engine::World& world, const std::vector<std::string>& args) {
    using KestoSubmodules::KestoCommon::AdsService::AdsService;
    using KestoSubmodules::KestoCommon::AdsService::AdsWaterfall;
    const bool exporting = !args.empty() && args[0] == "export";
    if (!args.empty() && !exporting) return "ads-timeline takes nothing or \"export\", got \"" + args[0] + "\"";
    const auto* service = world.FindComponent<AdsService>(true);
    if (!service) return "there is no ads service in this run";
    const AdsWaterfall& waterfall = service->Waterfall();
    std::printf("ads timeline: %zu requests\n", waterfall.Records().size());
    for (const auto& record : waterfall.Records()) std::printf("ads timeline: %s\n", AdsWaterfall::ToLine(record).c_str());
    std::fflush(stdout);
    // The export comes after the printing, so a failed write still leaves the full list in the
    // output.
    if (exporting && !waterfall.Export(engine::Platform::GetDevice().Data())) return "the data folder cannot be written";
    return {};
}
