#pragma once
// Shows the running world: an SDL window (or a software surface when headless) that draws sprites, world texts and
// screen-space canvases, feeds window events to the loop's input, answers UI taps and takes screenshots.
#include "engine/core/Vector.h"
#include "engine/render/Screen.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class SceneObject;

struct PresentationOptions {
    bool headless = false;    // no window and no audio device: draws into a surface of width x height
    int width = 1280;         // pixels, window or surface size
    int height = 720;         // pixels
    bool fullscreen = false;  // windowed only: desktop-sized borderless window
    Rect safeArea;            // pixels, origin bottom left; empty = the whole screen
    bool drawOnlyScreenshots = false;  // headless: Render() skips drawing nobody sees; screenshots still draw all
    std::string pictureCache;  // folder keeping rasterised pictures between runs; empty: rasterise every run
};

// What the drawing caches did, so tests and benchmarks can see that nothing is redone per frame.
struct PresentationStats {
    int rasterisations = 0;   // pictures decoded or rasterised into textures
    int textRenders = 0;      // texts laid out and rendered into textures
    int cachedTextures = 0;   // picture textures alive now
    int cachedTexts = 0;      // text textures alive now
    int drawCalls = 0;        // copies and fills of the last frame
};

class Presentation {
public:
    using Options = PresentationOptions;

    Presentation(Engine& engine, Options options);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // False when the window (or surface) could not be made; Error() then says why in one line.
    bool Ok() const;
    std::string Error() const;
    bool Headless() const;
    // The window fills the desktop (windowed runs; a headless run only remembers the choice).
    bool Fullscreen() const;
    void SetFullscreen(bool on);

    // Window events -> the loop's input, screen size and focus; false when the user closed the window.
    bool PumpEvents();
    // Draws the current world and its canvases (and shows them in the window).
    void Render();
    // Draws the current world exactly as Render does and writes it to a PNG file; false with a log line on failure.
    bool Screenshot(const std::string& pngPath);

    // Draws the current world as Screenshot does and writes the frame as a draw list: one line per texture made
    // (picture, image or text, with the sizes and fonts it was made at) and per clear, clip, fill and copy, with
    // the very rectangles and colours given to SDL, so a bare SDL program can make the same frame.
    bool DrawList(const std::string& path);

    const PresentationStats& Stats() const;

    // A UI element's rectangle in screen pixels (origin top left), or nothing when it is not on an active canvas.
    static std::optional<Rect> UiScreenRect(const SceneObject& object);
    // Where a world object's position shows on the screen through the main camera (pixels, origin top left).
    static std::optional<Vector2> WorldScreenPoint(const SceneObject& object);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
