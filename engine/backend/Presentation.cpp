/*
 * Draws the engine's world and UI with SDL, into a window or, when headless, into a memory
 * surface, and feeds SDL's events to the engine's input. Impl::Open acquires everything in order
 * and Release gives it back; a null renderer is the sign that nothing can be drawn. Render,
 * Screenshot and DrawList all go through DrawFrame, which runs DrawPass once, and a second time if
 * pictures had to be rasterised. A pass collects and sorts the world, draws the UI over it, then
 * shades the unsafe strips. Sprites, images and texts end in Copy and flat rectangles in Fill,
 * which also write the draw list while one is being recorded.
 */
#include "engine/backend/Presentation.h"

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/PictureTextures.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/TextTextures.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/PageScreenBrowser.h"
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Clamps before scaling, so a colour above 1 gives 255 rather than wrapping round. Halves round
// up: 0.5 becomes 127.5 and then 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Works channel by channel, alpha included, so a white opaque tint changes nothing and a
// half-transparent one also fades the result.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Several SDL keys can share one engine key: the system back button counts as Escape and the
// keypad's Enter as Return. Keys not listed still reach the input, as Key::Other.
Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_q: return Key::Q;
        case SDLK_b: return Key::B;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F1: return Key::F1;
        case SDLK_F6: return Key::F6;
        case SDLK_F7: return Key::F7;
        case SDLK_F8: return Key::F8;
        default: return Key::Other;
    }
}

// The centre column falls to the default, as would any value outside the six listed here.
TextTextures::HAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return TextTextures::HAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return TextTextures::HAlign::Right;
        default: return TextTextures::HAlign::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(TextAlign a) { return static_cast<int>(a) / 3; }

// One thing of the world to draw, in the order sprites sort.
struct WorldItem {
    int order = 0;
    float z = 0;
    // How many items were collected before this one. It settles ties in DrawWorld, because
    // std::sort does not keep equal items in their order.
    size_t sceneIndex = 0;
    // Exactly one of sprite and text is set; DrawWorld tests sprite and takes text otherwise. Both
    // point into live components, so the items are good only for the pass that collected them.
    const SpriteRenderer* sprite = nullptr;
    const WorldText* text = nullptr;
};

// Walks depth first, a parent before its children, so at equal order and z a child draws over its
// parent. An inactive object ends the walk for its whole subtree. Things with no picture, no text
// or zero alpha are left out here and cost no sorting.
void CollectWorld(const SceneObject& o, std::vector<WorldItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (c->destroyed || !c->Enabled()) continue;
        if (const auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (sr->sprite && sr->color.a > 0)
                out.push_back({sr->sortingOrder, o.transform.Position().z, out.size(), sr, nullptr});
        } else if (const auto* wt = dynamic_cast<const WorldText*>(c.get())) {
            if (!wt->text.empty() && wt->color.a > 0)
                out.push_back({wt->sortingOrder, o.transform.Position().z, out.size(), nullptr, wt});
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectWorld(*o.Child(i), out);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A browser keeps a page silent until the player's first touch, click or key: the device opens then.
constexpr bool SOUND_AFTER_FIRST_GESTURE = true;
#else
// Elsewhere Open starts the sound together with the window.
constexpr bool SOUND_AFTER_FIRST_GESTURE = false;
#endif

// Holds every SDL object and the frame's working state. When renderer is set after a successful
// Open or MakeSurface, pictures and texts are set too, and the drawing methods rely on that
// without checking.
struct Presentation::Impl : EngineService {
    Engine& engine;
    Options options;
    std::string error;
    // Each flag is raised once its step has succeeded, so Release undoes just what was done, even
    // when Open stopped halfway.
    bool videoInited = false, ttfInited = false, audioOpened = false, tapsInstalled = false;
    bool audioTried = false;  // the sound device was asked for (in a browser: only after the first gesture)
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    // Both caches are built on the current renderer, and SDL frees a renderer's textures along
    // with it, so they must be dropped before it is destroyed.
    std::unique_ptr<PictureTextures> pictures;
    std::unique_ptr<TextTextures> texts;
    PresentationStats stats;
    int statsBaseRaster = 0, statsBaseText = 0;  // counts of caches dropped with a renderer
    // The one finger being followed; it means something only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    // This list and the next are members so that their storage is reused from frame to frame; each
    // is cleared before it is filled.
    std::vector<WorldItem> worldItems;
    std::vector<UiElement> uiElements;
    // While a frame is written as a draw list: its lines, and the ids given to the textures it copies.
    std::string* drawList = nullptr;
    // Ids count from 1 in the order textures are first copied, so they do not depend on pointer
    // values.
    std::map<SDL_Texture*, int> drawListIds;

    // Must stay declared after options, from which it is initialised. PictureTextures receives its
    // address, so it has to outlive pictures; the destructor's Release sees to that.
    PictureDiskCache diskCache;

    Impl(Engine& e, Options o) : engine(e), options(o), diskCache(options.pictureCache) { engine.AddService(this); }
    // Leaves the engine's services before anything is torn down, so OnSceneLoading cannot arrive
    // in the middle of it.
    ~Impl() override {
        engine.RemoveService(this);
        Release();
    }

    // The pictures drawn for a scene go with it, before the next one is read: what the two share is read again
    // (from the disk cache when it is kept there), and the menu's pictures are not held through the house.
    void OnSceneLoading() override {
        // There are no pictures when opening failed. Rendered texts are not dropped here.
        if (pictures) pictures->Clear();
    }

    // Undoes Open in reverse: caches, renderer, the surface or window it draws to, then the sound,
    // fonts and video. Every handle and flag is reset, so a second call, as when Fail is followed
    // by the destructor, does nothing.
    void Release() {
        texts.reset();
        pictures.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (audioOpened) AudioDevice::Close();
        audioOpened = false;
        if (ttfInited) TTF_Quit();
        ttfInited = false;
        if (videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInited = false;
    }

    // Returns false so that a caller can write "return Fail(...)". The message is built before the
    // call, so SDL's error text is captured before Release makes further SDL calls.
    bool Fail(const std::string& message) {
        error = message;
        Release();
        return false;
    }

    // Makes the headless target anew at the given size, at first in Open and later when the screen
    // size changes. The caches belong to the old renderer and are rebuilt empty. If it fails,
    // renderer is left null, Ok turns false and DrawFrame does nothing from then on.
    bool MakeSurface(int w, int h) {
        // Banks the counts of the caches about to go, so the totals never drop on a resize: 5
        // rasterisations before and 2 after are reported as 7.
        if (pictures) statsBaseRaster += pictures->Rasterisations();
        if (texts) statsBaseText += texts->Renders();
        texts.reset();
        pictures.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        // ARGB8888 is the layout PngWriter takes, which lets SavePng encode this surface directly.
        // A size of zero or less becomes 1.
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        pictures = std::make_unique<PictureTextures>(renderer, PictureTextures::DEFAULT_BUDGET_BYTES, &diskCache);
        texts = std::make_unique<TextTextures>(renderer);
        return true;
    }

    // Sets up fonts, then the headless surface or the window with its renderer, then the hooks for
    // taps. Any failure goes through Fail, which leaves the reason in error and nothing half open.
    bool Open() {
        if (TTF_Init() != 0) return Fail(std::string("cannot start the font renderer: ") + TTF_GetError());
        ttfInited = true;
        if (options.headless) {
            if (!MakeSurface(options.width, options.height))
                return Fail(std::string("cannot make the headless drawing surface: ") + SDL_GetError());
            // The headless screen takes its size from the options and a fixed 96 dpi, so no real
            // display influences the result.
            Screen::Set(options.width, options.height, 96);
        } else {
#if defined(__linux__)
            // With no display to talk to, the video drivers' own probing prints lines of its own (the Wayland
            // library's complaint about XDG_RUNTIME_DIR): say the one line of ours instead.
            if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
                return Fail("no display to open a window on");
#endif
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                return Fail(std::string("cannot open a window: ") + SDL_GetError());
            videoInited = true;
            // Without a display SDL falls back to drivers that draw nowhere; a window there is no window at all.
            const char* driver = SDL_GetCurrentVideoDriver();
            // An invisible driver is accepted only when it was asked for by name: SDL_VIDEODRIVER
            // set to dummy with dummy running passes, while dummy reached as a fallback fails.
            const char* asked = SDL_getenv("SDL_VIDEODRIVER");
            const bool invisible = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
            if (invisible && !(asked && !std::strcmp(asked, driver)))
                return Fail("no display to open a window on");
            // With high-dpi allowed, the renderer may have more pixels than the window has points,
            // which is why mouse positions go through ToPixels.
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            window = SDL_CreateWindow("Hollow House", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags);
            if (!window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            // Second try without demands, so a machine lacking acceleration or vsync can still get
            // some renderer.
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
            if (!renderer) return Fail(std::string("cannot make a renderer for the window: ") + SDL_GetError());
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            pictures = std::make_unique<PictureTextures>(renderer, PictureTextures::DEFAULT_BUDGET_BYTES, &diskCache);
            texts = std::make_unique<TextTextures>(renderer);
            // Needs both window and renderer: one gives the dpi, the other the size in pixels.
            UpdateScreenSize();
            if (!SOUND_AFTER_FIRST_GESTURE) OpenSound();
        }
        Screen::SetSafeArea(options.safeArea);
        // This hook captures Impl, so it must be removed before Impl dies; ~Presentation does
        // that.
        engine.uiHitTest = [this](Vector2 p) { return UiLayout::HitTest(engine.GetWorld(), p); };
        engine.uiActivate = [](SceneObject& o) { UiLayout::Activate(o); };
        // Set only on full success, so the destructor does not clear hooks that this object never
        // installed.
        tapsInstalled = true;
        return true;
    }

    // The attempt is noted before its result is known, so a browser page whose device fails to
    // open does not try again every frame. Failure is only logged, and the program goes on without
    // sound.
    void OpenSound() {
        audioTried = true;
        std::string audioError;
        audioOpened = AudioDevice::Open(&audioError);
        if (!audioOpened) Log::Info("sound is off: {}", audioError);
    }

    // Tells Screen the size in renderer pixels, not window points. The dpi stays at 96 when the
    // display is unknown, the query fails or it reports zero.
    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        float dpi = 96;
        const int display = SDL_GetWindowDisplayIndex(window);
        float ddpi = 0;
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
        Screen::Set(w, h, dpi);
    }

    // Window points -> renderer pixels (they differ on high-dpi screens).
    Vector2 ToPixels(float x, float y) const {
        // Scales each axis by the ratio of pixels to points: in a window 800 points wide with 1600
        // pixels, x 100 becomes 200. The max keeps a window of zero size from dividing by zero.
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return {x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
    }

    // Empties SDL's queue into the engine and returns false once the player has asked to close.
    // Headless there is no window and no event to read, so it always says to go on.
    bool PumpEvents() {
        if (!window) return true;
#ifdef __EMSCRIPTEN__
        // Before the events are read, so that a resize of the page arrives with this frame's.
        PageScreen::Follow(window, renderer, options.safeArea == Rect{});
        // Asked on each pump until the first gesture; after that audioTried keeps it from running
        // again.
        if (!audioTried && PageScreen::HadGesture()) OpenSound();
#endif
        Input& in = engine.GetInput();
        SDL_Event ev;
        // A close request only lowers this flag; the events behind it in the queue are still
        // delivered.
        bool open = true;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    // SDL sends this event for resizes by the player and by the program alike, so
                    // one case keeps Screen up to date.
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                    else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.NotifyFocusLost();
                    else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.NotifyFocusGained();
                    else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    break;
                case SDL_KEYDOWN:
                    // The system's auto-repeat is dropped, so holding a key gives one KeyDown
                    // until it is released.
                    if (!ev.key.repeat) in.KeyDown(KeyOf(ev.key.keysym.sym));
                    break;
                case SDL_KEYUP: in.KeyUp(KeyOf(ev.key.keysym.sym)); break;
                // Touches also arrive as synthetic mouse events; those are skipped so each finger counts once.
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                        in.PointerPress(ToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                        in.PointerRelease(ToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID)
                        in.PointerMove(ToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                    break;
                case SDL_FINGERDOWN:
                    // The first finger down acts as the pointer; others are ignored until it
                    // lifts, so a second touch cannot make the pointer jump or release it early.
                    if (!fingerDown) {
                        fingerDown = true;
                        finger = ev.tfinger.fingerId;
                        in.PointerPress(FingerPixels(ev.tfinger.x, ev.tfinger.y));
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (fingerDown && ev.tfinger.fingerId == finger) in.PointerMove(FingerPixels(ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    // Only the followed finger ends the press, and clearing fingerDown lets the
                    // next touch take over.
                    if (fingerDown && ev.tfinger.fingerId == finger) {
                        fingerDown = false;
                        in.PointerRelease(FingerPixels(ev.tfinger.x, ev.tfinger.y));
                    }
                    break;
                default: break;
            }
        }
        return open;
    }

    // SDL gives touches as fractions of the window, so they scale straight to pixels without
    // ToPixels: 0.5 on a screen 1080 pixels high is 540.
    Vector2 FingerPixels(float nx, float ny) const {
        return {nx * static_cast<float>(Screen::Width()), ny * static_cast<float>(Screen::Height())};
    }

    // --- drawing -----------------------------------------------------------------------------------------

    void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color c, double angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE) {
        // Colour and alpha are state kept on the texture, and one cached texture may be drawn many
        // times in different tints, so both are set before every copy.
        SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(t, Byte(c.a));
        // A turned picture keeps its fractional position and turns about the middle of dst, which
        // is what the null centre means to SDL. Only upright copies are snapped.
        if (angle != 0) {
            SDL_RenderCopyExF(renderer, t, src, &dst, angle, nullptr, flip);
            if (drawList) RecordCopy("copyexf", t, src, fmt::format("{:.9g} {:.9g} {:.9g} {:.9g} {:.17g} {}", dst.x, dst.y, dst.w, dst.h, angle, static_cast<int>(flip)), c);
        } else {
            // Whole pixel edges, so the window and the headless surface cover the very same pixels.
            const SDL_Rect snapped = Snap(dst);
            if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer, t, src, &snapped);  // the renderers' fast path
            else SDL_RenderCopyEx(renderer, t, src, &snapped, 0, nullptr, flip);
            if (drawList)
                RecordCopy(flip == SDL_FLIP_NONE ? "copy" : "copyex", t, src,
                           fmt::format("{} {} {} {}", snapped.x, snapped.y, snapped.w, snapped.h) +
                               (flip == SDL_FLIP_NONE ? "" : fmt::format(" 0 {}", static_cast<int>(flip))), c);
        }
        ++stats.drawCalls;
    }

    // One copy of a draw list, and the line that makes its texture the first time that texture is copied.
    void RecordCopy(const char* op, SDL_Texture* t, const SDL_Rect* src, const std::string& place, Color c) {
        // The id is the map's size before insertion plus one; for a texture already listed,
        // emplace changes nothing and returns its old id.
        auto [it, first] = drawListIds.emplace(t, static_cast<int>(drawListIds.size()) + 1);
        if (first) {
            // A texture comes from one of the two caches: pictures is asked first, and an empty
            // answer passes the question to texts.
            std::string made = pictures->Describe(t);
            if (made.empty()) made = texts->Describe(t);
            const size_t space = made.find(' ');
            // The id goes in after the first word: "word rest" with id 3 is written as "word 3
            // rest".
            if (space != std::string::npos)
                *drawList += made.substr(0, space) + " " + std::to_string(it->second) + made.substr(space) + "\n";
        }
        // A source of four zeros stands for the whole texture.
        const SDL_Rect s = src ? *src : SDL_Rect{0, 0, 0, 0};
        *drawList += fmt::format("{} {} {} {} {} {} {} {} {} {} {}\n", op, it->second, s.x, s.y, s.w, s.h, place, Byte(c.r),
                                 Byte(c.g), Byte(c.b), Byte(c.a));
    }

    // Rounds the edges and derives the size from them, rather than rounding the size itself, so
    // neighbours that share an edge neither gap nor overlap. For x 0.4 and width 10.2 the edges
    // are 0 and 11, and a neighbour starting at 10.6 also starts at 11.
    static SDL_Rect Snap(const SDL_FRect& r) {
        const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
        const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void Fill(const SDL_FRect& r, Color c) {
        SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        // The blend mode stays set on the renderer afterwards, so code that draws without Fill
        // must choose its own. The last number of the draw list's line tells which was used: 0
        // opaque, 1 blended.
        SDL_SetRenderDrawBlendMode(renderer, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);  // opaque fills are cheaper
        const SDL_Rect snapped = Snap(r);
        SDL_RenderFillRect(renderer, &snapped);
        if (drawList)
            *drawList += fmt::format("fill {} {} {} {} {} {} {} {} {}\n", snapped.x, snapped.y, snapped.w, snapped.h,
                                     Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), c.a >= 1 ? 0 : 1);
        ++stats.drawCalls;
    }

    // Upright boxes are tested exactly; turned ones by the circle through their corners, which
    // holds them at any angle. A box of 30 by 40 has radius 25. The circle may keep a sprite that
    // is just outside but never drops one that shows.
    static bool Offscreen(const SDL_FRect& r, float angle) {
        const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
        if (angle == 0) return r.x > sw || r.y > sh || r.x + r.w < 0 || r.y + r.h < 0;
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, rad = std::hypot(r.w, r.h) / 2;
        return cx - rad > sw || cy - rad > sh || cx + rad < 0 || cy + rad < 0;
    }

    void DrawSprite(const Camera& cam, const SpriteRenderer& sr) {
        const Transform& t = sr.GetTransform();
        const Vector3 s = t.LossyScale();
        const float ppu = cam.PixelsPerUnit();
        const Vector2 size = sr.Size();
        // Scale enters by its size and its sign becomes a flip below: 2 units at scale -0.5 and
        // 100 pixels per unit make 100 pixels, mirrored.
        const float w = size.x * std::abs(s.x) * ppu, h = size.y * std::abs(s.y) * ppu;
        // A sprite squeezed to almost nothing would ask the cache for a picture of no size.
        if (w < 0.01f || h < 0.01f) return;
        const Vector2 c = cam.WorldToScreenPoint(t.Position());
        const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        const float rotation = t.Rotation();
        if (Offscreen(dst, rotation)) return;
        const auto* e = pictures->Get(*sr.sprite, w, h);
        if (!e) return;
        int flip = SDL_FLIP_NONE;
        // The two mirrorings cancel: flipX on an object with negative x scale shows the picture
        // the right way round.
        if (sr.flipX != (s.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (s.y < 0) flip |= SDL_FLIP_VERTICAL;
        // World angles turn counter-clockwise with y up; the renderer turns clockwise with y down.
        Copy(e->texture, nullptr, dst, sr.color, rotation == 0 ? 0.0 : -static_cast<double>(rotation),
             static_cast<SDL_RendererFlip>(flip));
    }

    // Places a rendered text in a box by its alignment.
    SDL_FRect Align(const TextTextures::Entry& e, float x, float y, float w, float h, TextAlign a) const {
        // Positions are rounded to whole pixels and the size is already whole, so Snap leaves the
        // text's size untouched. Centring a text 31 wide in a box at 10 that is 100 wide gives
        // 44.5, then 45. With a box of no size, x and y are the alignment point itself, and right
        // alignment gives x minus the width.
        const auto ha = HorizontalOf(a);
        const float tx = ha == TextTextures::HAlign::Left ? x : ha == TextTextures::HAlign::Right ? x + w - e.width : x + (w - e.width) / 2;
        const int va = VerticalOf(a);
        const float ty = va == 0 ? y : va == 2 ? y + h - e.height : y + (h - e.height) / 2;
        return {std::round(tx), std::round(ty), static_cast<float>(e.width), static_cast<float>(e.height)};
    }

    void DrawWorldText(const Camera& cam, const WorldText& wt) {
        const Transform& t = wt.GetTransform();
        // The font size in pixels follows the object's vertical scale alone; horizontal scale does
        // not stretch the text. The text is asked for without wrapping.
        const int px = static_cast<int>(std::lround(wt.characterSize * std::abs(t.LossyScale().y) * cam.PixelsPerUnit()));
        const auto* e = texts->Get(wt.text, px, FontFace::Body, false, 0, HorizontalOf(wt.alignment));
        if (!e) return;
        const Vector2 c = cam.WorldToScreenPoint(t.Position());
        // The object's position is the alignment point: the text's middle, or its left/right/top/bottom edge.
        Copy(e->texture, nullptr, Align(*e, c.x, c.y, 0, 0, wt.alignment), wt.color);
    }

    // Fills the camera's rectangle, then draws sprites and world texts in one sorted sequence, so
    // either kind can cover the other. Without a main camera that area keeps the black of the
    // clear.
    void DrawWorld() {
        const Camera* cam = Camera::Main();
        if (!cam) return;
        const Rect pr = cam->PixelRect();
        const float sh = static_cast<float>(Screen::Height());
        // The camera's rectangle counts y from the bottom and SDL from the top: on a screen 1000
        // high, y 100 with height 600 puts the top at 300.
        const SDL_Rect clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(sh - pr.y - pr.height)),
                            static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
        Fill({static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)},
             cam->backgroundColor);
        worldItems.clear();
        World& world = engine.GetWorld();
        for (size_t i = 0; i < world.RootCount(); ++i) CollectWorld(*world.Root(i), worldItems);
        // Sorting order outweighs depth: an item of order 1 covers every item of order 0 whatever
        // their z.
        std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // lower z is nearer, so it draws later
            return a.sceneIndex < b.sceneIndex;
        });
        // Keeps sprites that reach over the camera's edge inside its rectangle. It must be lifted
        // again afterwards, or the UI would be cut to the same area.
        SDL_RenderSetClipRect(renderer, &clip);
        if (drawList) *drawList += fmt::format("clip {} {} {} {}\n", clip.x, clip.y, clip.w, clip.h);
        for (const auto& item : worldItems) {
            if (item.sprite) DrawSprite(*cam, *item.sprite);
            else DrawWorldText(*cam, *item.text);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        if (drawList) *drawList += "unclip\n";
    }

    // Settles the tint first, then takes one of four ways: a flat rectangle without a picture, a
    // sliced frame, a whole picture, or the left part of one for a partly filled image.
    void DrawImage(const UiElement& e, const Image& img, const Button* pressed) {
        Color c = img.color;
        if (const auto* b = e.object->GetComponent<Button>(); b && b->Enabled()) {
            // Disabled wins over pressed, and an element can be disabled by its own button or by
            // the interactable state that UiLayout collected for it.
            if (!b->interactable || !e.interactable) c = Multiply(c, b->disabledColor);
            else if (b == pressed) c = Multiply(c, b->pressedColor);
        }
        c.a *= e.alpha;
        if (c.a <= 0) return;
        const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        SDL_FRect dst{e.screen.x, e.screen.y, e.screen.width, e.screen.height};
        const auto& pic = img.ShownSprite();
        if (!pic) {
            // The fill cuts from the right, the left edge staying where it is.
            dst.w *= fill;
            Fill(dst, c);
            return;
        }
        // A sliced image ignores preserveAspect and any partial fill; only a fill of zero hides
        // it, above.
        if (img.sliceBorder > 0) {
            DrawSliced(e, *pic, img.sliceBorder, dst, c);
            return;
        }
        if (img.preserveAspect && pic->width > 0 && pic->height > 0) {
            // The smaller ratio makes the whole picture fit, centred in its box: 200 by 100 in a
            // box of 300 by 300 gives k 1.5, a size of 300 by 150 and 75 free pixels above and
            // below.
            const float k = std::min(dst.w / pic->width, dst.h / pic->height);
            const float w = pic->width * k, h = pic->height * k;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
        }
        if (dst.w < 0.01f || dst.h < 0.01f) return;
        // Asked for at the full size even when only part will show, so a bar that fills up keeps
        // using the same size of picture.
        const auto* tex = pictures->Get(*pic, dst.w, dst.h);
        if (!tex) return;
        if (fill >= 1) {
            Copy(tex->texture, nullptr, dst, c);
            return;
        }
        // The part shown is a whole number of texture columns, at least one, and the width on
        // screen follows that number so the picture is not stretched. A texture 50 wide filled to
        // 0.25 shows 13 columns, and 100 pixels of screen shrink to 26.
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tex->width * fill))), tex->height};
        dst.w *= static_cast<float>(src.w) / static_cast<float>(tex->width);
        Copy(tex->texture, &src, dst, c);
    }

    // Corners at their own size, edges stretched along one axis, the middle along both.
    void DrawSliced(const UiElement& e, const Picture& pic, float border, const SDL_FRect& dst, Color c) {
        // The picture is made at its own size times the element's scale, not at the size of dst,
        // so resizing a panel does not call for a new one.
        const auto* tex = pictures->Get(pic, pic.width * e.scale, pic.height * e.scale);
        if (!tex || pic.width <= 0) return;
        // At most half the picture on each axis, so opposite corners never overlap in the source.
        border = std::min({border, pic.width / 2, pic.height / 2});
        const int bt = static_cast<int>(std::lround(border * static_cast<float>(tex->width) / pic.width));
        float bs = border * e.scale;
        // Shrinks the corners when the element is too small for two of them: border 20 at scale 2
        // is 40 pixels, but in a width of 60 the factor is 0.75 and the corners meet at 30.
        bs *= std::min({1.0f, dst.w / (2 * bs), dst.h / (2 * bs)});
        const int sx[4] = {0, bt, tex->width - bt, tex->width}, sy[4] = {0, bt, tex->height - bt, tex->height};
        const float dx[4] = {dst.x, dst.x + bs, dst.x + dst.w - bs, dst.x + dst.w};
        const float dy[4] = {dst.y, dst.y + bs, dst.y + dst.h - bs, dst.y + dst.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                // Skips cells with no area, such as the middle column when the corners meet.
                if (src.w <= 0 || src.h <= 0 || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
                Copy(tex->texture, &src, {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, c);
            }
    }

    void DrawText(const UiElement& e, const Text& t) {
        Color c = t.color;
        c.a *= e.alpha;
        if (c.a <= 0 || t.text.empty()) return;
        // Rendered at the canvas's scale and stretched by the element's own, so a pulsing label keeps one texture.
        const float own = e.canvasScale > 0 ? e.scale / e.canvasScale : 1;
        // An element scaled to nothing has nothing to show, and own divides the wrap width below.
        if (own <= 0) return;
        const int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * e.canvasScale));
        // The wrap width is in the texture's unstretched pixels: a box 300 wide on screen with own
        // 1.5 wraps at 200. Zero stands for no wrapping, so a wrapped text gets at least 1.
        const int wrap = t.wrap ? std::max(1, static_cast<int>(std::floor(e.screen.width / own))) : 0;
        const auto* tex = texts->Get(t.text, px, t.font, t.bold, wrap, HorizontalOf(t.alignment));
        if (!tex) return;
        // A copy carries the stretched size to Align, so the cache's own entry keeps its true one.
        // A texture 101 by 30 at own 1.5 is placed as 152 by 45.
        TextTextures::Entry scaled = *tex;
        scaled.width = static_cast<int>(std::lround(static_cast<float>(tex->width) * own));
        scaled.height = static_cast<int>(std::lround(static_cast<float>(tex->height) * own));
        Copy(tex->texture, nullptr, Align(scaled, e.screen.x, e.screen.y, e.screen.width, e.screen.height, t.alignment), c);
    }

    // Draws canvas after canvas in the order UiLayout gives them, so later ones cover earlier
    // ones. Within an element, images and texts follow the order of its components.
    void DrawUi() {
        World& world = engine.GetWorld();
        // Found once per pass, from what lies under the pointer now: dragging off a button while
        // holding takes its pressed tint away. It stays null when the pointer is up.
        const Button* pressed = nullptr;
        if (Input::PointerDown())
            if (SceneObject* hit = UiLayout::HitTest(world, Input::PointerPosition())) pressed = UiLayout::ButtonOf(*hit);
        for (const Canvas* canvas : UiLayout::Canvases(world)) {
            uiElements.clear();
            UiLayout::Collect(*canvas, uiElements);
            for (const auto& e : uiElements) {
                if (e.alpha <= 0) continue;
                for (const auto& comp : e.object->Components()) {
                    if (comp->destroyed || !comp->Enabled()) continue;
                    if (const auto* img = dynamic_cast<const Image*>(comp.get())) DrawImage(e, *img, pressed);
                    else if (const auto* txt = dynamic_cast<const Text*>(comp.get())) DrawText(e, *txt);
                }
            }
        }
    }

    // A safe area given on the command line is shown as a phone shows its notch and status bar: the strips outside
    // it shaded over everything, with a thin line along the safe edge.
    void DrawUnsafeStrips() {
        const Rect& safe = options.safeArea;
        if (safe.width <= 0 || safe.height <= 0) return;
        const float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
        const float top = H - (safe.y + safe.height);  // the safe area's origin is bottom left, the screen's top left
        // Top and bottom run the full width, while left and right span only the safe height, so no
        // corner is shaded twice.
        const SDL_FRect strips[] = {{0, 0, W, top}, {0, H - safe.y, W, safe.y}, {0, top, safe.x, safe.height},
                                    {safe.x + safe.width, top, W - safe.x - safe.width, safe.height}};
        // The last Fill may have left blending off, which would paint the strips solid black.
        // These strips are drawn directly, so they appear neither in the draw list nor in the
        // count of draw calls.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
        for (const SDL_FRect& r : strips)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRectF(renderer, &r);
        SDL_SetRenderDrawColor(renderer, 216, 178, 90, 200);
        const SDL_FRect edge{safe.x, top, safe.width, safe.height};
        SDL_RenderDrawRectF(renderer, &edge);
    }

    // One complete picture of the screen, from clear to strips. It starts the count of draw calls
    // afresh, so when a frame takes two passes the stats describe the second alone.
    void DrawPass() {
        stats.drawCalls = 0;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (drawList) *drawList += fmt::format("screen {} {}\nclear\n", Screen::Width(), Screen::Height());
        DrawWorld();
        DrawUi();
        DrawUnsafeStrips();
    }

    // Draws one frame without presenting it; the callers do that, since a screenshot has to be
    // read first.
    void DrawFrame() {
        if (!renderer) return;
        if (surface && (surface->w != Screen::Width() || surface->h != Screen::Height())) {
            // Tests and tools may resize the headless screen; the surface follows it.
            if (!MakeSurface(Screen::Width(), Screen::Height())) return;
        }
        pictures->SetBudget(PictureTextures::BudgetFor(Screen::Width(), Screen::Height()));
        pictures->BeginFrame();
        // Pictures the frame needs that nothing holds yet (a new scene, the first run) are noted as it is drawn,
        // rasterised side by side, and the frame is drawn again with all of them, as if it had made each in turn.
        const size_t listStart = drawList ? drawList->size() : 0;
        // Kept so that a second pass can start the list over. The ids must go back together with
        // the text: otherwise textures seen in the first pass would count as listed, and the lines
        // that make them would be missing.
        const auto idsBefore = drawList ? drawListIds : std::map<SDL_Texture*, int>{};
        pictures->SetGathering(true);
        DrawPass();
        pictures->SetGathering(false);
        // False leaves the first pass standing as the finished frame, the usual case once the
        // pictures are cached.
        if (pictures->RasteriseGathered()) {
            if (drawList) {
                drawList->resize(listStart);
                drawListIds = idsBefore;
            }
            DrawPass();
        }
        // Called once per frame, after the last pass, so both passes share one frame of the text
        // cache.
        texts->EndFrame();
        // Rasterisations and text renders are running totals across cache rebuilds; the cached
        // counts tell what is held now.
        stats.rasterisations = statsBaseRaster + pictures->Rasterisations();
        stats.textRenders = statsBaseText + texts->Renders();
        stats.cachedTextures = pictures->Count();
        stats.cachedTexts = texts->Count();
    }

    bool SavePng(const std::string& path) {
        std::string why;
        // SDL may queue drawing commands, so this way flushes them before touching the pixels;
        // otherwise the end of the frame could be missing from the file.
        if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            // Headless the frame is drawn into our own surface: it is encoded from there, without a copy.
            bool ok = SDL_RenderFlush(renderer) == 0;
            if (!ok) why = SDL_GetError();
            if (ok) ok = PngWriter::Write(path, static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch, why);
            if (!ok) Log::Error("cannot write screenshot \"{}\": {}", path, why);
            return ok;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // Sized for at least one pixel, so data() points at real storage even if the output size
        // is zero.
        std::vector<uint32_t> pixels(static_cast<size_t>(std::max(1, w)) * static_cast<size_t>(std::max(1, h)));
        bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        if (!ok) why = SDL_GetError();
        // Screenshots are opaque, as the screen is.
        if (ok) ok = PngWriter::Write(path, pixels.data(), w, h, w * 4, why);
        if (!ok) Log::Error("cannot write screenshot \"{}\": {}", path, why);
        return ok;
    }
};

// Open's result is not returned: callers learn of a failure from Ok and Error.
Presentation::Presentation(Engine& engine, Options options) : impl(std::make_unique<Impl>(engine, options)) {
    impl->Open();
}

// Runs before impl is destroyed, so the engine is never left with a hook that points into a dead
// Impl.
Presentation::~Presentation() {
    if (impl->tapsInstalled) {
        impl->engine.uiHitTest = nullptr;
        impl->engine.uiActivate = nullptr;
    }
}

// Can also turn false later, when a headless resize fails to get a new surface or renderer.
bool Presentation::Ok() const { return impl->renderer != nullptr; }
std::string Presentation::Error() const { return impl->error; }
bool Presentation::Headless() const { return impl->options.headless; }
bool Presentation::PumpEvents() { return impl->PumpEvents(); }

void Presentation::Render() {
    // Screenshot and DrawList draw for themselves, so a headless run that wants only those can
    // skip the ordinary frames. A window is drawn regardless of this option.
    if (impl->surface && impl->options.drawOnlyScreenshots) return;
    // A scene loaded at the end of this frame has not had its first frame: its objects have not started, so its
    // cameras and views are not yet where it begins. The last frame stays on screen instead of a glimpse of them.
    const uint64_t frame = impl->engine.GetClock().frameCount;
    // Frame 0 is exempt, so the check cannot hold back the very first frame.
    if (frame > 0 && impl->engine.SceneLoadedAtFrame() == frame) return;
    impl->DrawFrame();
    if (impl->window && impl->renderer) SDL_RenderPresent(impl->renderer);
}

// Draws a frame of its own, without the reasons Render has for skipping one, so the file shows the
// state at the moment of the call.
bool Presentation::Screenshot(const std::string& pngPath) {
    if (!impl->renderer) return false;
    impl->DrawFrame();
    const bool ok = impl->SavePng(pngPath);
    // Presented only after the pixels are read, because SDL does not promise the back buffer's
    // contents after a present. It happens even if writing failed.
    if (impl->window) SDL_RenderPresent(impl->renderer);
    return ok;
}

// Records a frame as text while drawing it as usual. The list is local, so the pointer to it is
// cleared right after the frame, and cleared ids make each file number its textures from 1.
bool Presentation::DrawList(const std::string& path) {
    if (!impl->renderer) return false;
    std::string list;
    impl->drawList = &list;
    impl->drawListIds.clear();
    impl->DrawFrame();
    impl->drawList = nullptr;
    if (impl->window) SDL_RenderPresent(impl->renderer);
    // Binary mode keeps line ends as a single newline on every platform, so lists compare byte for
    // byte.
    std::ofstream out(path, std::ios::binary);
    out << list;
    // Closing before the test forces the buffered text out, so a write that fails only then, as on
    // a full disk, is still reported.
    out.close();
    if (!out) Log::Error("cannot write the draw list \"{}\"", path);
    return static_cast<bool>(out);
}

// The reference stays good as long as this object lives, and its numbers change with each frame
// drawn.
const PresentationStats& Presentation::Stats() const { return impl->stats; }

// Empty when UiLayout finds no element for the object.
std::optional<Rect> Presentation::UiScreenRect(const SceneObject& object) {
    const auto e = UiLayout::Find(object);
    if (!e) return std::nullopt;
    return e->screen;
}

// Empty without a main camera or for an inactive object. The point is not tested against the
// screen, so it may lie outside.
std::optional<Vector2> Presentation::WorldScreenPoint(const SceneObject& object) {
    const Camera* cam = Camera::Main();
    if (!cam || !object.ActiveInHierarchy()) return std::nullopt;
    return cam->WorldToScreenPoint(object.transform.Position());
}

}  // namespace engine
