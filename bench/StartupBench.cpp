// Start-up to the first drawn menu frame, the game against a bare SDL program (bench/bare/BareDraw) that makes the
// very same frame: the menu's pictures rasterised at the same sizes, its texts rendered with the same fonts, the
// same copies and fills. Each side is a whole process, timed from launch to exit, and ends by writing its frame as
// a PNG with the same writer; the two pictures are compared pixel by pixel. The sides alternate, round by round:
// the game without kept pictures (a first start), the bare program, the game with the pictures its last run kept.
// Then the same start with the whole ads module (the start scene's installers, the stand-in networks, a banner on
// the menu, consent given in an earlier run) against the game without it, both with their pictures kept.
//
//   StartupBench [--rounds N] [--program GAME] [--bare BAREDRAW]
#include <SDL.h>
#include <SDL_image.h>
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
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return Now() - t0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Pixels whose colours differ, or -1 when a picture cannot be read or the sizes differ.
long ColourDifferences(const fs::path& a, const fs::path& b) {
    SDL_Surface* la = IMG_Load(a.c_str());
    SDL_Surface* lb = IMG_Load(b.c_str());
    SDL_Surface* sa = la ? SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* sb = lb ? SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    long diff = -1;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        diff = 0;
        for (int y = 0; y < sa->h; ++y)
            for (int x = 0; x < sa->w; ++x)
                diff += ((static_cast<const Uint32*>(sa->pixels)[y * sa->pitch / 4 + x] ^
                          static_cast<const Uint32*>(sb->pixels)[y * sb->pitch / 4 + x]) & 0xffffffu) != 0;
    }
    for (SDL_Surface* s : {la, lb, sa, sb}) SDL_FreeSurface(s);
    return diff;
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
    const std::vector<std::string> game = {program, "--headless", "--data-dir", (dir / "data").string(), "--scene",
                                           "Menu", "--lang", "en", "--script", "first.hhs"};
    const std::vector<std::string> list = {program, "--headless", "--data-dir", (dir / "data").string(), "--scene",
                                           "Menu", "--lang", "en", "--script", "list.hhs"};
    const std::vector<std::string> hand = {bare, "menu.txt", "--png", "bare.png"};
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
                                             "--lang", "en", "--script", "module.hhs"};
    if (TimeProcess(module, dir) < 0) {
        std::fprintf(stderr, "the game could not start with the module\n");
        return 1;
    }
    std::vector<double> cold, warm, baseline, withModule, withoutModule;
    for (int r = 0; r < rounds; ++r) {
        fs::remove_all(dir / "data" / "cache");
        cold.push_back(TimeProcess(game, dir));
        baseline.push_back(TimeProcess(hand, dir));
        warm.push_back(TimeProcess(game, dir));
        if (cold.back() < 0 || warm.back() < 0 || baseline.back() < 0) {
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
    const long diff = ColourDifferences(dir / "game.png", dir / "bare.png");
    const double c = Median(cold), w = Median(warm), b = Median(baseline);
    std::printf("first menu frame, median of %d: game %.1f ms (first start), %.1f ms (pictures kept), bare %.1f ms\n",
                rounds, 1000 * c, 1000 * w, 1000 * b);
    std::printf("start-up ratio: %.3f x first start, %.3f x pictures kept   (goal <= 1.2)\n", c / b, w / b);
    std::printf("the two frames: %s\n", diff == 0 ? "pixel-identical"
                                        : diff < 0 ? "could not be compared"
                                                   : (std::to_string(diff) + " pixels differ").c_str());
    const double m = Median(withModule), n = Median(withoutModule);
    std::printf("with the ads module, median of %d: %.1f ms, without %.1f ms, ratio %.3f x   (goal <= 1.3)\n", rounds,
                1000 * m, 1000 * n, m / n);
    fs::remove_all(dir);
    SDL_Quit();
    return 0;
}
