#pragma once
// Pointer (mouse or touch) and keyboard state of the current frame, fed by the platform backend or by scripts.
#include "engine/core/Vector.h"

#include <optional>
#include <set>
#include <string>

namespace engine {

// F11 is also what the desktop window reports for Alt+Enter: the two spellings of the fullscreen switch.
enum class Key { Space, Q, B, Escape, Return, Backspace, Left, Right, Up, Down, F1, F6, F7, F8, F11, Other };

class Input {
public:
    // The loop's input; one is current at a time.
    static Input*& Current();

    // Queries of this frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool PointerDown();             // the primary pointer is held
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();
    static Vector2 PointerPosition();      // screen pixels, origin top left

    // Feeding, by the backend or an automation script, before the frame runs.
    void ClearFrameEdges();                // after each frame: clears keys-down, pointer edges and the tap
    void KeyDown(Key key);
    void KeyUp(Key key);
    void PointerPress(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerRelease(Vector2 screen);
    // A whole tap within one frame (scripts).
    void Tap(Vector2 screen);

    // The tap completed this frame (press and release of the primary pointer), in screen pixels.
    std::optional<Vector2> TakeTap();

    bool keyDownThisFrame(Key k) const { return downThisFrame.count(k) > 0; }
    bool keyHeld(Key k) const { return held.count(k) > 0; }

    static Key KeyFromName(const std::string& name);  // "space", "q", ... (case-insensitive); Other when unknown

private:
    std::set<Key> held, downThisFrame;
    bool pointerHeld = false, pressedEdge = false, releasedEdge = false;
    Vector2 pointer;
    std::optional<Vector2> pressAt, tap;
};

}  // namespace engine
