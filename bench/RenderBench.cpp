// What the presentation costs over plain SDL: a 1280x720 scene of 200 sprites and a 50-element canvas, drawn by the
// engine (frame loop + Presentation) and by a hand-written loop replaying the engine's own frame from its draw list
// (the same textures, copies and fills) on the same kind of renderer; the two frames must be pixel-identical, or the
// run fails. Prints the frame-time ratio (measured in one run, interleaved) and the peak memory of the engine side in
// its own process against the bare SDL program (bench/bare/BareDraw) drawing the same frame.
//
//   RenderBench [--frames N]          both sides, ratio and memory
//   RenderBench --only engine         the engine side alone (used for the memory measurement)
#include "bench/ColourDifferences.h"
#include "bench/bare/DrawListReplay.h"
#include "engine/Engine.h"
#include "engine/backend/PictureTextures.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/Presentation.h"
#include "engine/backend/TextTextures.h"
#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Slots and labels are laid out ten to a row, so 30 images fill three rows and 20 texts fill two.
// The last column starts at 20 + 9 * 124 = 1136 and a slot ends at 1248, inside the 1280 width;
// larger counts add rows, not columns.
constexpr int WIDTH = 1280, HEIGHT = 720, SPRITES = 200, UI_IMAGES = 30, UI_TEXTS = 20;

// Indexed with i % 8 in SceneText, so the modulus has to change with the length of this list.
const char* PICTURES[] = {"art/test/square_blood", "art/test/square_light", "art/test/square_green",
                          "art/test/square_pale",  "art/test/arrow",        "art/test/moon",
                          "art/ui/slot",           "art/menu/sound_on"};
// Indexed with i % 10. Cyrillic and Latin words alternate, so the text path rasterises glyphs of
// both scripts.
const char* WORDS[] = {"Дверь", "Door", "Ключ", "Key", "Подвал", "Cellar", "Свеча", "Candle", "Тишина", "Silence"};

// Fixed seed, so both sides and the child process build the identical scene; a random seed would
// make their frames incomparable.
struct Lcg {
    uint32_t s = 12345;
    float Next() {  // 0..1
        // Unsigned overflow wraps modulo 2^32, which is the generator's modulus. The first step
        // from 12345 gives 87628868.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1. The first state gives
        // 342300 / 16777216, about 0.0204, which puts the first sprite at x of about -4.22.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// Returns the scene as YAML, where indentation carries the nesting. HandSide repeats some of its
// values as constants (font size 24, alpha 0.9), so a change here needs the same change there.
std::string SceneText() {
    std::string y = "objects:\n  - name: MainCamera\n    tag: MainCamera\n    position: [0, 0, -10]\n"
                    "    components: [Camera: {orthographicSize: 2.5}]\n";
    Lcg r;
    const float scales[] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < SPRITES; ++i) {
        const float x = -4.4f + 8.8f * r.Next(), yy = -2.5f + 5 * r.Next(), s = scales[i % 3];
        // Every fifth sprite gets a multiple of 15 degrees: i = 5 gives 75, i = 25 gives 15. For i
        // = 0 and i = 120 the product is 0, which leaves 38 sprites that are really turned.
        const float rot = i % 5 == 0 ? 15.0f * static_cast<float>(i % 24) : 0.0f;
        // Pictures repeat every 8 sprites and sorting orders every 7. Neighbours within one order
        // are 7 apart in i, so they use different pictures and the draw order keeps switching
        // textures.
        y += "  - name: S" + std::to_string(i) + "\n    position: [" + std::to_string(x) + ", " + std::to_string(yy) +
             ", 0]\n    rotation: " + std::to_string(rot) + "\n    scale: [" + std::to_string(s) + ", " +
             std::to_string(s) + ", 1]\n    components: [SpriteRenderer: {sprite: " + PICTURES[i % 8] +
             ", sortingOrder: " + std::to_string(i % 7) + ", color: [1, 1, 1, 0.9]}]\n";
    }
    y += "  - name: Canvas\n    components: [Canvas: {}, CanvasScaler: {referenceResolution: [1280, 720]}]\n"
         "    children:\n";
    for (int i = 0; i < UI_IMAGES; ++i) {
        const int col = i % 10, row = i / 10;
        // A step of 124 with a size of 112 leaves 12 units between slots.
        y += "      - name: Slot" + std::to_string(i) +
             "\n        components:\n          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], "
             "anchoredPosition: [" + std::to_string(20 + col * 124) + ", " + std::to_string(20 + row * 124) +
             "], sizeDelta: [112, 112]}\n          - Image: {sprite: art/ui/slot}\n";
    }
    for (int i = 0; i < UI_TEXTS; ++i) {
        const int col = i % 10, row = i / 10;
        // The number after the word keeps all 20 labels distinct although the words repeat after
        // ten. HandSide relies on this, as it stores text textures under the label's text.
        y += "      - name: Label" + std::to_string(i) +
             "\n        components:\n          - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], "
             "anchoredPosition: [" + std::to_string(20 + col * 124) + ", " + std::to_string(-20 - row * 40) +
             "], sizeDelta: [120, 36]}\n          - Text: {text: \"" + WORDS[i % 10] + " " + std::to_string(i) +
             "\", fontSize: 24}\n";
    }
    return y;
}

double Now() {
    // The steady clock never goes backwards, so differences stay valid if the system time is
    // changed. Only differences mean something; the starting point is arbitrary.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The engine side: the frame loop and the presentation, headless into a software surface.
struct EngineSide {
    Engine engine;
    // Declared after the engine it is built on, so it is destroyed first.
    std::unique_ptr<Presentation> present;
    bool Setup() {
        present = std::make_unique<Presentation>(engine, PresentationOptions{.headless = true, .width = WIDTH, .height = HEIGHT});
        // The failed object is kept so that main can still print its Error().
        if (!present->Ok()) return false;
        SceneLoader::LoadText(engine.GetWorld(), SceneText(), "bench.yaml");
        return true;
    }
    void Frame() {
        // A constant step, whatever the real time taken, gives each measured frame the same
        // simulated time.
        engine.Frame(1.0 / 60);
        present->Render();
    }
};

// The hand-written side: its own surface and software renderer drawing the engine's own frame from its draw list
// (bench/bare/DrawListReplay.h): the same textures, made with SDL alone, and the same copies and fills, without the
// frame loop, the scene or the presentation's caches.
struct HandSide {
    SDL_Surface* surface = nullptr;
    bare::Bare replay;

    ~HandSide() {
        for (auto& [id, t] : replay.textures) SDL_DestroyTexture(t);
        for (auto& [key, f] : replay.fonts) TTF_CloseFont(f);
        if (replay.renderer) SDL_DestroyRenderer(replay.renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool Setup(const std::string& listFile) {
        std::ifstream list(listFile);
        std::string line;
        int w = 0, h = 0;
        if (!std::getline(list, line) || std::sscanf(line.c_str(), "screen %d %d", &w, &h) != 2) return false;
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        replay.renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!replay.renderer || TTF_Init() != 0) return false;
        SDL_SetRenderDrawBlendMode(replay.renderer, SDL_BLENDMODE_BLEND);
        while (std::getline(list, line)) replay.Take(line);
        return true;
    }

    void Frame() { replay.Frame(); }

    bool Png(const std::string& file) const {
        std::string error;
        return PngWriter::Write(file, static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                                surface->pitch, error);
    }
};

// Works for a type with a Frame() method and returns the seconds for the whole block, not per
// frame.
template <typename Side>
double TimeFrames(Side& side, int frames) {
    const double t0 = Now();
    for (int i = 0; i < frames; ++i) side.Frame();
    return Now() - t0;
}

// The peak resident memory of a child process running `argv`, in KiB; -1 when it fails.
long PeakKilobytesOf(const std::vector<std::string>& argv) {
    std::fflush(stdout);  // or the child's copy of what is buffered is printed again
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // Keeps the child's output out of this report. Failures leave through _exit, which skips
        // the exit handlers and buffers copied from the parent; 126 and 127 both reach the parent
        // as a failure.
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        // execv does not search PATH, so the first argument has to be a usable path.
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // The fork result is tested first, since wait4 with -1 would wait for just some child. Death
    // by a signal counts as failure too.
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    int frames = 300;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(10, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    if (only == "engine") {
        EngineSide e;
        if (!e.Setup()) return 1;
        TimeFrames(e, frames);
        return 0;
    }

    EngineSide eng;
    if (!eng.Setup()) {
        std::fprintf(stderr, "presentation could not start: %s\n", eng.present ? eng.present->Error().c_str() : "");
        return 1;
    }
    // The engine's frame once drawn (its pictures rasterised), as a draw list the hand-written side replays.
    TimeFrames(eng, 20);
    const auto temp = std::filesystem::temp_directory_path() / ("renderbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(temp);
    const std::string list = (temp / "frame.txt").string();
    if (!eng.present->DrawList(list)) {
        std::fprintf(stderr, "the engine's frame could not be written as a draw list\n");
        return 1;
    }
    HandSide hand;
    if (!hand.Setup(list)) {
        std::fprintf(stderr, "hand-written loop could not start: %s\n", SDL_GetError());
        return 1;
    }
    // Warm both up, then interleave blocks so drift in the machine hits both alike.
    TimeFrames(hand, 20);
    TimeFrames(eng, 20);
    double tEngine = 0, tHand = 0;
    const int blocks = 6, per = std::max(1, frames / blocks);
    for (int b = 0; b < blocks; ++b) {
        tHand += TimeFrames(hand, per);
        tEngine += TimeFrames(eng, per);
    }
    const int n = blocks * per;
    const auto& st = eng.present->Stats();
    // The same frame on both sides, or the figures compare nothing.
    eng.Frame();
    hand.Frame();
    const std::string enginePng = (temp / "engine.png").string(), handPng = (temp / "hand.png").string();
    const long diff = eng.present->Screenshot(enginePng) && hand.Png(handPng) ? ColourDifferences(enginePng, handPng) : -1;
    std::printf("scene: %d sprites, %d UI elements, %dx%d, software renderer, %d frames per side, same frame: %s\n",
                SPRITES, UI_IMAGES + UI_TEXTS, WIDTH, HEIGHT, n,
                diff == 0 ? "pixel-identical" : diff < 0 ? "not compared" : (std::to_string(diff) + " pixels differ").c_str());
    std::printf("engine frame (loop, scene, presentation): %8.3f ms  (draw calls %d, textures %d + texts %d held)\n",
                1000 * tEngine / n, st.drawCalls, st.cachedTextures, st.cachedTexts);
    std::printf("hand-written frame (the same copies):     %8.3f ms  (draw lines %zu, textures %zu)\n", 1000 * tHand / n,
                hand.replay.ops.size(), hand.replay.textures.size());
    std::printf("frame-time ratio:   %8.3f x   (goal <= 1.2)\n", tEngine / tHand);
    if (diff != 0) {
        std::printf("FAILED: the two sides drew different frames\n");
        std::filesystem::remove_all(temp);
        return 1;
    }

    // Memory: the engine side in a process of its own, against the bare SDL program (no engine linked) drawing
    // the engine's own frame from its draw list.
    const long memEngine = PeakKilobytesOf({argv[0], "--only", "engine", "--frames", "60"});
    const long memHand = PeakKilobytesOf({HH_BARE, list, "--frames", "60"});
    std::filesystem::remove_all(temp);
    if (memEngine > 0 && memHand > 0)
        std::printf("peak memory:        engine %ld KiB, bare SDL program %ld KiB, ratio %.3f x (goal <= 1.5)\n",
                    memEngine, memHand, static_cast<double>(memEngine) / static_cast<double>(memHand));
    else
        std::printf("peak memory: not measured (child process failed)\n");
    return 0;
}
