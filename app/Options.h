#pragma once
// The program's command line.
#include "engine/render/Screen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool headless = false;           // no window, no audio, fixed 1/60 s frames
    bool fullscreen = false;
    int width = 1280;                // pixels
    int height = 720;
    std::optional<engine::Rect> safeArea;  // pixels, origin bottom left; none: the whole screen
    std::string dataDir;             // empty: the XDG default
    std::string cacheDir;            // empty: the XDG cache default
    std::string lang;                // empty: from the locale
    std::string scene;               // empty: the start scene
    std::string script;              // automation script file, "-" for standard input
    std::string assets;              // empty: the shipped assets folder
    std::string sandbox;             // ad sandbox file (for the ads module)
    std::string configServer;        // empty: the configuration server of settings/app.yaml
    std::string crossLinks;          // the "More games" list's address, or "shipped"; empty: settings/crosslinks.yaml
    std::string store;               // the store served ("gp", "_yandex", "_gd", "_crazy"...); empty: settings/store.yaml
    bool offline = false;            // the device reports no network at all
    bool withAds = false;            // with --scene: through the start scene first, so the scene has the ads module
    bool adNetworks = false;         // start the consent service and the ad networks for the testers' `ad` command
    int64_t frames = -1;             // stop after this many frames; -1: run until quit
    uint64_t seed = 0;               // random source seed
    bool stats = false;              // print frames, game and wall seconds and peak memory at exit
    bool releaseBuild = false;       // act as a release build even when compiled as a developer one
    bool debugBuild = false;         // act as a developer build: developer toggles (the banner key B) answer
};

// Parses argv into options; false with a message on a bad flag or value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
// Flags an automation script asks for on its first line ("#! --scene Menu --lang ru"); the command line wins.
std::vector<std::string> ScriptFlags(const std::string& scriptText);
std::string Usage();
