#pragma once
// The program's set-up, before any service exists: the run settings made the process's, the configuration record
// read and validated once (the start scene's container then binds this very instance), the automation script read
// and parsed once, and the ad sandbox. Broken set-up stops the program here, with one line and an exit code,
// before anything runs.
#include "app/Options.h"
#include "app/automation/AutomationScript.h"
#include "app/run/RunSettings.h"
#include "appframe/config/provider/AppConfigProvider.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct ProgramSetup {
    Options options;
    RunSettings settings;
    std::unique_ptr<RunSettings::Applied> applied;  // made right after `settings`, undone last
    std::optional<KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider> configProvider;
    std::optional<AutomationScript> script;
    sdk::SandboxConfig sandbox;
    std::filesystem::path dataFolder;

    // `scriptText`: the script file's text when the caller has read it already (for the flags on its first line);
    // nothing: it is read here. On broken set-up: null, with the line for standard error and the exit code
    // (2: a bad script or sandbox, 3: a bad configuration record).
    static std::unique_ptr<ProgramSetup> Make(const Options& options, std::optional<std::string> scriptText,
                                              std::string& error, int& exitCode);
};
