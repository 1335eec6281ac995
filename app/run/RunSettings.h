#pragma once
// What one run of the program sets for the whole process, in one record with defaults, built once from the command
// line: the assets folder, the random seed, the server and list addresses testers point elsewhere, the build
// flavour, the scene the start scene goes on to, lockstep, and the configuration record the container binds.
// Apply hands each value to the layer that reads it; the returned guard puts back the assets folder and the build
// flavour it found and clears the addresses, so a run leaves nothing behind for the next one in the same process.
// The app's own components (the start scene's installer and scene loader) read the record itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct Options;

namespace KestoSubmodules::KestoCommon::App::Provider {
class AppConfigProvider;
}

struct RunSettings {
    std::string assetsRoot;                   // empty: the shipped assets folder
    uint64_t seed = 0;                        // seed of the shared random source
    std::optional<std::string> configServer;  // none: the configuration server of settings/app.yaml
    std::optional<std::string> crossLinks;    // the "More games" list's address; none: settings/crosslinks.yaml
    std::optional<bool> debugBuild;           // none: as compiled
    std::string nextSceneOfRun;               // where the start scene goes on to; empty: its own choice (the menu)
    bool lockstep = false;                    // background jobs run in step with the frames (headless runs)
    // The run's one configuration record, validated before anything runs; null: the container reads its own.
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider* configProvider = nullptr;

    // The record a command line asks for (configProvider left null: the program makes it once it can).
    static RunSettings Of(const Options& options);

    // The settings of the running program, or null outside one (tests that build scenes themselves).
    static const RunSettings* Current();

    class Applied {
    public:
        ~Applied();
        Applied(const Applied&) = delete;
        Applied& operator=(const Applied&) = delete;

    private:
        friend struct RunSettings;
        struct Previous;
        explicit Applied(std::unique_ptr<Previous> p);
        std::unique_ptr<Previous> previous;
    };
    // Makes this record the process's for as long as the guard lives; the record must outlive it.
    [[nodiscard]] std::unique_ptr<Applied> Apply() const;
};
