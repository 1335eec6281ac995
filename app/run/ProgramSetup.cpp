/*
 * Builds the set-up in dependent steps: process settings, configuration record, target store,
 * script, sandbox, data folder. Each failing step sets an exit code and returns null, and dropping
 * the half-made set-up undoes the applied settings through their guard.
 */
#include "app/run/ProgramSetup.h"

#include "app/automation/ScriptFile.h"
#include "appframe/config/TargetStore.h"
#include "engine/core/Assets.h"
#include "engine/platform/DataFolder.h"

std::unique_ptr<ProgramSetup> ProgramSetup::Make(const Options& options, std::optional<std::string> scriptText,
                                                 std::string& error, int& exitCode) {
    // Made on the heap because the process-wide settings pointer and the configuration pointer
    // below both point into this object, which must not move.
    auto setup = std::make_unique<ProgramSetup>();
    setup->options = options;
    setup->settings = RunSettings::Of(options);
    // Comes before anything looks up an asset, since the sandbox paths below depend on the assets
    // folder set here.
    setup->applied = setup->settings.Apply();

    try {
        setup->configProvider.emplace();
    } catch (const KestoSubmodules::KestoCommon::App::Provider::AppConfigError& e) {
        error = e.what();
        exitCode = 3;
        return nullptr;
    }
    // Set after Apply, yet still seen by readers of the current settings, because Apply keeps the
    // record's address and not a copy.
    setup->settings.configProvider = &*setup->configProvider;

    // The store this run serves: the command line's, else the build's setting; fixed before any service reads it.
    {
        using namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores;
        const auto store = options.store.empty() ? TargetStore::FromSetting(error) : StoreFromName(options.store);
        if (!store) {
            exitCode = 2;
            return nullptr;
        }
        TargetStore::Choose(*store);
    }

    if (!options.script.empty()) {
        // The caller reads a named file beforehand, but leaves "-" to be read here.
        if (!scriptText) scriptText = ScriptFile::Read(options.script, error);
        if (!scriptText) {
            exitCode = 2;
            return nullptr;
        }
        setup->script = AutomationScript::Parse(*scriptText, options.script == "-" ? "stdin" : options.script, error);
        if (!setup->script) {
            exitCode = 2;
            return nullptr;
        }
    }

    // The ad sandbox: the named file, else the shipped default (built-in defaults when an assets folder has none).
    try {
        const std::string shipped = engine::Assets::PathOf("sandbox/default.yaml");
        if (!options.sandbox.empty()) {
            // A file, or the name of a preset next to the shipped default.
            std::string path = options.sandbox;
            // Both candidates are built before the loop changes the path. For "slow" with no such
            // file, it tries sandbox/slow, then sandbox/slow.yaml, and keeps the first that
            // exists. An existing file of the given name wins over a preset, and with no match the
            // name goes to Load unchanged.
            for (const std::string& preset : {"sandbox/" + path, "sandbox/" + path + ".yaml"})
                if (!std::filesystem::exists(path) && std::filesystem::exists(engine::Assets::PathOf(preset)))
                    path = engine::Assets::PathOf(preset);
            setup->sandbox = sdk::SandboxConfig::Load(path);
        } else if (std::filesystem::exists(shipped)) {
            setup->sandbox = sdk::SandboxConfig::Load(shipped);
        }
    } catch (const sdk::SandboxError& e) {
        error = std::string("bad sandbox file: ") + e.what();
        exitCode = 2;
        return nullptr;
    }

    setup->dataFolder = options.dataDir.empty() ? engine::DataFolder::DefaultPath() : std::filesystem::path(options.dataDir);
    return setup;
}
