// Start-up to the first drawn menu frame, the game against a bare SDL program (bench/bare/BareDraw) that makes the
// very same frame: the menu's pictures rasterised at the same sizes, its texts rendered with the same fonts, the
// same copies and fills. Each side is a whole process, timed from launch to exit, and ends by writing its frame as
// a PNG with the same writer; the pictures are compared pixel by pixel, and a difference fails the run. The sides
// alternate round by round: a first start (nothing kept: the game on an empty picture cache, the bare program
// rasterising, and rasterising and keeping its pictures as the game does), and a start with kept pictures (both
// reading the same cache files). Then the same start
// with the whole ads module (the start scene's installers, the stand-in networks, a banner on the menu, consent
// given in an earlier run) against the game without it, both with their pictures kept.
//
//   StartupBench [--rounds N] [--program GAME] [--bare BAREDRAW]
#include "bench/ColourDifferences.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The CPU seconds (user and system) of each process TimeProcess ran, in order.
std::vector<double> cpuSeconds;

// Seconds from launch to exit, or -1 when the process fails.
double TimeProcess(const std::vector<std::string>& argv, const fs::path& dir) {
    const double t0 = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const double wall = Now() - t0;
    cpuSeconds.push_back(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    return wall;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "min / median / max" of the ratios a[i] / b[i], round by round.
std::string RatioRange(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] / b[i]);
    std::sort(r.begin(), r.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.3f / %.3f / %.3f", r.front(), Median(r), r.back());
    return text;
}

std::string MsRange(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f ms", 1000 * v.front(), 1000 * Median(v), 1000 * v.back());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    std::string program = HH_PROGRAM, bare = HH_BARE;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--program")) program = argv[++i];
        else if (!std::strcmp(argv[i], "--bare")) bare = argv[++i];
    }
    const fs::path dir = fs::temp_directory_path() / ("hollowhouse-startup-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "list.hhs") << "wait 1\ndraw-list menu.txt\nquit\n";
    std::ofstream(dir / "first.hhs") << "wait 1\nscreenshot game.png\nquit\n";
    std::ofstream(dir / "kept.hhs") << "wait 1\nscreenshot game-kept.png\nquit\n";
    const std::string cache = (dir / "cache").string();
    auto gameRun = [&](const char* script) {
        return std::vector<std::string>{program, "--headless", "--data-dir", (dir / "data").string(), "--cache-dir",
                                        cache, "--scene", "Menu", "--lang", "en", "--script", script};
    };
    const std::vector<std::string> game = gameRun("first.hhs"), gameKept = gameRun("kept.hhs"),
                                   list = gameRun("list.hhs");
    const std::vector<std::string> hand = {bare, "menu.txt", "--png", "bare.png"};
    const std::vector<std::string> handKept = {bare, "menu.txt", "--png", "bare-kept.png", "--kept",
                                               (dir / "cache" / "pictures").string()};
    // A first start that also keeps what it rasterised, in a cache folder of its own, as the game's does.
    const std::vector<std::string> handKeeping = {bare, "menu.txt", "--png", "bare-keeping.png", "--kept",
                                                  (dir / "bare-cache").string()};
    if (TimeProcess(list, dir) < 0) {
        std::fprintf(stderr, "the game could not write the menu's draw list\n");
        return 1;
    }
    // The module's side: the program's own first scene (the start scene), to the menu's first frame.
    std::ofstream(dir / "module.hhs") << "until-scene Menu\nscreenshot module.png\nquit\n";
    fs::create_directories(dir / "mdata");
    std::ofstream(dir / "mdata" / "consent.json")
        << R"({"choice": "consent", "purposes": {"personalised": true, "storage": true}})";
    const std::vector<std::string> module = {program, "--headless", "--data-dir", (dir / "mdata").string(),
                                             "--cache-dir", cache, "--lang", "en", "--script", "module.hhs"};
    if (TimeProcess(module, dir) < 0) {
        std::fprintf(stderr, "the game could not start with the module\n");
        return 1;
    }
    std::vector<double> cold, warm, baseline, baselineKept, withModule, withoutModule, coldCpu, baselineCpu,
        baselineKeeping, baselineKeepingCpu;
    for (int r = 0; r < rounds; ++r) {
        fs::remove_all(dir / "cache");
        cold.push_back(TimeProcess(game, dir));  // rasterises, and keeps the pictures
        coldCpu.push_back(cpuSeconds.back());
        baseline.push_back(TimeProcess(hand, dir));
        baselineCpu.push_back(cpuSeconds.back());
        fs::remove_all(dir / "bare-cache");
        baselineKeeping.push_back(TimeProcess(handKeeping, dir));
        baselineKeepingCpu.push_back(cpuSeconds.back());
        warm.push_back(TimeProcess(gameKept, dir));
        baselineKept.push_back(TimeProcess(handKept, dir));
        if (cold.back() < 0 || warm.back() < 0 || baseline.back() < 0 || baselineKept.back() < 0 ||
            baselineKeeping.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    for (int r = 0; r < rounds; ++r) {
        withModule.push_back(TimeProcess(module, dir));
        withoutModule.push_back(TimeProcess(game, dir));
        if (withModule.back() < 0 || withoutModule.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    const long diff = ColourDifferences((dir / "game.png").string(), (dir / "bare.png").string());
    const long diffKept = ColourDifferences((dir / "game-kept.png").string(), (dir / "bare-kept.png").string());
    std::printf("first menu frame, min / median / max of %d, whole process, game / bare program drawing the same frame:\n",
                rounds);
    std::printf("  first start (nothing kept):  game %s, bare %s, ratio %s x   (goal <= 1.2)\n", MsRange(cold).c_str(),
                MsRange(baseline).c_str(), RatioRange(cold, baseline).c_str());
    std::printf("  first start, CPU time (user and system): game %s, bare %s, ratio %s x   (goal <= 1.1)\n",
                MsRange(coldCpu).c_str(), MsRange(baselineCpu).c_str(), RatioRange(coldCpu, baselineCpu).c_str());
    std::printf("  first start, the bare program also keeping its pictures (the same work): wall ratio %s x, CPU ratio "
                "%s x\n", RatioRange(cold, baselineKeeping).c_str(), RatioRange(coldCpu, baselineKeepingCpu).c_str());
    std::printf("  pictures kept (both read the same cache files): game %s, bare %s, ratio %s x   (goal <= 1.2)\n",
                MsRange(warm).c_str(), MsRange(baselineKept).c_str(), RatioRange(warm, baselineKept).c_str());
    const double m = Median(withModule), n = Median(withoutModule);
    std::printf("with the ads module / without it, both with pictures kept: %s, %s, ratio %s x (median %.3f; goal <= 1.3)\n",
                MsRange(withModule).c_str(), MsRange(withoutModule).c_str(), RatioRange(withModule, withoutModule).c_str(),
                m / n);
    const long diffKeeping = ColourDifferences((dir / "game.png").string(), (dir / "bare-keeping.png").string());
    const bool same = diff == 0 && diffKept == 0 && diffKeeping == 0;
    if (!same)
        std::printf("FAILED: the two sides drew different frames (%ld, %ld and %ld pixels differ; -1: not compared)\n",
                    diff, diffKept, diffKeeping);
    fs::remove_all(dir);
    SDL_Quit();
    return same ? 0 : 1;
}
