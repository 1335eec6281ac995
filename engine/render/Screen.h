#pragma once
// The screen the game is shown on: size in pixels, dots per inch and the safe area.
namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels or units, per use
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
};

struct Screen {
    static int Width();
    static int Height();
    static float Dpi();
    // Pixels, origin bottom left, as the platform reports the area free of notches and rounded corners.
    static Rect SafeArea();

    // Set by the platform backend (window resize) or by tests.
    static void Set(int width, int height, float dpi = 96);
    static void SetSafeArea(Rect area);  // an empty rect: the whole screen
};

}  // namespace engine
