/*
 * Turns the command line into one record and makes that record the process's. Apply notes the
 * state it finds, pushes each value to its layer and publishes the record; the guard's destructor
 * reverses this. Guards must end in the reverse order of their making, as each restores what it
 * found.
 */
#include "app/run/RunSettings.h"

#include "app/Options.h"
#include "appframe/config/BuildSettings.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/platform/BuildFlavour.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

namespace {
const RunSettings* current = nullptr;
}  // namespace

struct RunSettings::Applied::Previous {
    const RunSettings* current = nullptr;
    std::string assetsRoot;
    bool debugBuild = false;
};

RunSettings RunSettings::Of(const Options& options) {
    RunSettings s;
    s.assetsRoot = options.assets;
    s.seed = options.seed;
    if (!options.configServer.empty()) s.configServer = options.configServer;
    // The word "shipped" stands for the built-in list address; other text is taken as the address
    // itself.
    if (!options.crossLinks.empty())
        s.crossLinks = options.crossLinks == "shipped" ? KestoCrossLinks::CrossHeadController::ShippedListAddress()
                                                       : options.crossLinks;
    if (options.debugBuild) s.debugBuild = true;
    // Checked second, so release wins when both flags are set.
    if (options.releaseBuild) s.debugBuild = false;
    // --scene alone starts there without the module; with --with-ads the start scene sets it up and goes on there.
    if (!options.scene.empty() && options.withAds && !options.adNetworks) s.nextSceneOfRun = options.scene;
    s.lockstep = options.headless;
    return s;
}

const RunSettings* RunSettings::Current() { return current; }

RunSettings::Applied::Applied(std::unique_ptr<Previous> p) : previous(std::move(p)) {}

RunSettings::Applied::~Applied() {
    engine::Assets::SetRoot(previous->assetsRoot);
    engine::BuildFlavour::SetDebug(previous->debugBuild);
    KestoSubmodules::KestoCommon::App::BuildSettings::OverrideConfigServer(std::nullopt);
    KestoCrossLinks::CrossHeadController::OverrideListUrl(std::nullopt);
    current = previous->current;
}

std::unique_ptr<RunSettings::Applied> RunSettings::Apply() const {
    // Taken before the first change below, or the guard would restore the new values.
    auto previous = std::make_unique<Applied::Previous>(
        Applied::Previous{current, engine::Assets::Root(), engine::BuildFlavour::IsDebug()});
    // An empty folder leaves the present root alone, as an unset build flavour does below.
    if (!assetsRoot.empty()) engine::Assets::SetRoot(assetsRoot);
    engine::Random::Seed(seed);
    if (debugBuild) engine::BuildFlavour::SetDebug(*debugBuild);
    KestoSubmodules::KestoCommon::App::BuildSettings::OverrideConfigServer(configServer);
    KestoCrossLinks::CrossHeadController::OverrideListUrl(crossLinks);
    // Keeps the address, so later changes to the record show through Current.
    current = this;
    // The constructor is private and open to RunSettings as a friend, which make_unique is not.
    return std::unique_ptr<Applied>(new Applied(std::move(previous)));
}
