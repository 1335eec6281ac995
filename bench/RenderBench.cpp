// What the presentation costs over plain SDL: a 1280x720 scene of 200 sprites and a 50-element canvas, drawn by the
// engine (frame loop + Presentation) and by a hand-written loop that copies the same textures to the same places
// with the same kind of renderer. Prints the frame-time ratio (measured in one run, interleaved) and the peak memory
// of the engine side in its own process against the bare SDL program (bench/bare/BareDraw) drawing the same frame.
//
//   RenderBench [--frames N]          both sides, ratio and memory
//   RenderBench --only engine|hand    one side (used for the memory measurement)
#include "engine/Engine.h"
#include "engine/backend/PictureTextures.h"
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

// The hand-written side: its own surface and software renderer, textures made once, a flat list of copies.
struct HandSide {
    struct Copy {
        // Not owned: the textures map destroys it, and several copies may share one.
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
        SDL_Color mod;
    };
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Owns the textures. Keys are "path@WxH" for pictures and "text:..." for labels.
    std::map<std::string, SDL_Texture*> textures;
    std::vector<Copy> copies;
    std::vector<TTF_Font*> fonts;

    // Textures go before the renderer they belong to, and the renderer before the surface it draws
    // into. The null checks cover a Setup that stopped early.
    ~HandSide() {
        for (auto& [k, t] : textures) SDL_DestroyTexture(t);
        for (auto* f : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Rasterised at the same size step the engine picks for that place, so both sides copy the same textures.
    SDL_Texture* Svg(const Picture& picture, float shownW, float shownH) {
        const float f = PictureTextures::StepFactor(picture, shownW, shownH);
        // Rounded up and held to at least one pixel: a width of 50 at factor 0.75 gives 38, not
        // 37.
        const int w = std::max(1, static_cast<int>(std::ceil(picture.width * f)));
        const int h = std::max(1, static_cast<int>(std::ceil(picture.height * f)));
        const std::string& path = picture.path;
        // The size is part of the key, so a picture shown at several scales gets one texture per
        // rasterised size, and places of equal size share it.
        const std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
        if (auto it = textures.find(key); it != textures.end()) return it->second;
        std::ifstream in(Assets::PathOf(path), std::ios::binary);
        std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
        // SDL reads straight from this buffer without copying it, so bytes must stay alive until
        // the stream is closed.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return textures[key] = t;
    }

    // The places come from a scene built like the engine's: that is set-up, not per-frame work.
    bool Setup() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer || TTF_Init() != 0) return false;
        // Lives only until Setup returns. The sprite and element pointers below point into it, so
        // what the copies keep is plain numbers and this side's own textures.
        Engine layout;
        // No Presentation exists on this side, so the size is set by hand before the camera and
        // the layout are asked for pixel positions.
        Screen::Set(WIDTH, HEIGHT);
        SceneLoader::LoadText(layout.GetWorld(), SceneText(), "bench.yaml");
        layout.Frame(1.0 / 60);
        const Camera* cam = Camera::Main();
        std::vector<std::pair<int, const SpriteRenderer*>> sprites;
        for (size_t i = 0; i < layout.GetWorld().RootCount(); ++i)
            if (auto* sr = layout.GetWorld().Root(i)->GetComponent<SpriteRenderer>()) sprites.push_back({sr->sortingOrder, sr});
        // Frame draws in list order, so sorting happens here, once. The stable sort keeps creation
        // order within a sorting order: for order 0 that is i = 0, 7, 14 and so on.
        std::stable_sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [order, sr] : sprites) {
            const Transform& t = sr->GetTransform();
            const float w = sr->Size().x * t.localScale.x * cam->PixelsPerUnit(), h = sr->Size().y * t.localScale.y * cam->PixelsPerUnit();
            const Vector2 c = cam->WorldToScreenPoint(t.Position());
            // SDL wants the top left corner, while the scene gives the centre: a sprite 72 wide
            // centred at 640 starts at 604.
            const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
            // SDL turns clockwise for positive angles, hence the minus sign. Alpha 230 is the
            // scene's 0.9 * 255 = 229.5, rounded.
            copies.push_back({Svg(*sr->sprite, w, h), dst,
                              -t.Rotation(), {255, 255, 255, 230}});
        }
        TTF_Font* font = TTF_OpenFont(TextTextures::FontFile(FontFace::Body, false).c_str(), 24);
        if (!font) return false;
        fonts.push_back(font);
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        const Canvas* canvas = layout.GetWorld().FindComponent<Canvas>();
        std::vector<UiElement> elements;
        // These copies are appended after all the sprites, so the canvas lands on top of them.
        UiLayout::Collect(*canvas, elements);
        for (const auto& e : elements) {
            const SDL_FRect r{e.screen.x, e.screen.y, e.screen.width, e.screen.height};
            if (auto* img = e.object->GetComponent<Image>())
                copies.push_back({Svg(*img->sprite, r.w, r.h), r, 0, {255, 255, 255, 255}});
            if (auto* txt = e.object->GetComponent<Text>()) {
                // Wraps at the width of the label's box.
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, txt->text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(r.w));
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                textures["text:" + txt->text] = t;
                // Centred in its box, then rounded to whole pixels so that the glyphs are copied
                // one to one instead of being blended between pixels. A text 83 wide in a 120 box
                // at x = 20 gives 38.5, rounded to 39.
                copies.push_back({t, {std::round(r.x + (r.w - s->w) / 2), std::round(r.y + (r.h - s->h) / 2),
                                      static_cast<float>(s->w), static_cast<float>(s->h)}, 0, {255, 255, 255, 255}});
                // Freed last, because the placement above still reads its width and height.
                SDL_FreeSurface(s);
            }
        }
        return true;
    }

    void Frame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 20, 22, 26, 255);
        SDL_RenderFillRect(renderer, nullptr);
        for (const auto& c : copies) {
            // Colour and alpha belong to the texture, not to the copy. They are set each time
            // because a shared texture would otherwise keep the values of its previous copy.
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            // The plain copy skips the rotation path. In the other call the null centre means
            // turning about the middle of dst.
            if (c.angle == 0) SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dst);
            else SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
        }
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
    // Set before either side starts, and inherited by the child processes through the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    int frames = 300;
    std::string only;
    // Stops one short of the end so that argv[i + 1] exists; a flag without a value is ignored.
    // Text that is not a number reads as 0 and becomes 10 frames.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(10, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    // A single side prints no timings; its exit code tells the parent whether the memory figure
    // counts.
    if (only == "engine") {
        EngineSide e;
        if (!e.Setup()) return 1;
        TimeFrames(e, frames);
        return 0;
    }
    if (only == "hand") {
        HandSide h;
        if (!h.Setup()) return 1;
        TimeFrames(h, frames);
        return 0;
    }

    HandSide hand;
    if (!hand.Setup()) {
        std::fprintf(stderr, "hand-written loop could not start: %s\n", SDL_GetError());
        return 1;
    }
    EngineSide eng;
    if (!eng.Setup()) {
        std::fprintf(stderr, "presentation could not start: %s\n", eng.present ? eng.present->Error().c_str() : "");
        return 1;
    }
    // Warm both up (first frames rasterise), then interleave blocks so drift in the machine hits both alike.
    TimeFrames(hand, 20);
    TimeFrames(eng, 20);
    double tEngine = 0, tHand = 0;
    // 300 frames give 6 blocks of 50. The division rounds down, so 100 frames give 16 per block
    // and 96 in all, which is why the averages divide by n and not by frames.
    const int blocks = 6, per = std::max(1, frames / blocks);
    for (int b = 0; b < blocks; ++b) {
        tHand += TimeFrames(hand, per);
        tEngine += TimeFrames(eng, per);
    }
    const int n = blocks * per;
    const auto& st = eng.present->Stats();
    std::printf("scene: %d sprites, %d UI elements, %dx%d, software renderer, %d frames per side\n", SPRITES,
                UI_IMAGES + UI_TEXTS, WIDTH, HEIGHT, n);
    std::printf("engine frame:       %8.3f ms  (draw calls %d, textures %d, texts %d, rasterisations %d)\n",
                1000 * tEngine / n, st.drawCalls, st.cachedTextures, st.cachedTexts, st.rasterisations);
    std::printf("hand-written frame: %8.3f ms  (copies %zu, textures %zu)\n", 1000 * tHand / n, hand.copies.size(),
                hand.textures.size());
    // Both sides ran the same number of frames, so the ratio of the totals is the ratio per frame.
    std::printf("frame-time ratio:   %8.3f x   (goal <= 1.2)\n", tEngine / tHand);

    // Memory: the engine side in a process of its own, against the bare SDL program (no engine linked) drawing
    // the engine's own frame from its draw list.
    const std::string list = (std::filesystem::temp_directory_path() / ("renderbench-" + std::to_string(getpid()) + ".txt")).string();
    // Must be written before the bare program starts, as that reads it, and is removed only after
    // both children have ended.
    eng.present->DrawList(list);
    // Runs this same program again with one side selected.
    const long memEngine = PeakKilobytesOf({argv[0], "--only", "engine", "--frames", "60"});
    const long memHand = PeakKilobytesOf({HH_BARE, list, "--frames", "60"});
    std::filesystem::remove(list);
    // A failed child gives -1. Only the memory line is lost then; the exit code stays 0.
    if (memEngine > 0 && memHand > 0)
        std::printf("peak memory:        engine %ld KiB, bare SDL program %ld KiB, ratio %.3f x (goal <= 1.5)\n",
                    memEngine, memHand, static_cast<double>(memEngine) / static_cast<double>(memHand));
    else
        std::printf("peak memory: not measured (child process failed)\n");
    return 0;
}
