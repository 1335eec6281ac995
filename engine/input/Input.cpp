/*
 * Turns key and pointer events into state that the static queries read through Current(). Held
 * keys and the held pointer last until their release. Edges and new key presses last until
 * ClearFrameEdges, so it must run after a frame's queries and before the next events are fed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {
Input fallback;
}

Input*& Input::Current() {
    // Starts at the fallback object, so queries work before any input is installed. Callers
    // install another by assigning through the returned reference, and it must stay alive while
    // current.
    static Input* current = &fallback;
    return current;
}

bool Input::GetKeyDown(Key key) { return Current()->keyDownThisFrame(key); }
bool Input::GetKey(Key key) { return Current()->keyHeld(key); }
bool Input::PointerDown() { return Current()->pointerHeld; }
bool Input::PointerPressedThisFrame() { return Current()->pressedEdge; }
bool Input::PointerReleasedThisFrame() { return Current()->releasedEdge; }
Vector2 Input::PointerPosition() { return Current()->pointer; }

void Input::ClearFrameEdges() {
    downThisFrame.clear();
    pressedEdge = releasedEdge = false;
    tap.reset();
}

void Input::KeyDown(Key key) {
    // A repeated KeyDown for a key still held adds no new edge.
    if (!held.count(key)) downThisFrame.insert(key);
    held.insert(key);
}

// Leaves downThisFrame alone, so a key pressed and released within one frame still answers
// GetKeyDown.
void Input::KeyUp(Key key) { held.erase(key); }

void Input::PointerPress(Vector2 screen) {
    pointer = screen;
    pointerHeld = true;
    pressedEdge = true;
    pressAt = screen;
}

void Input::PointerMove(Vector2 screen) { pointer = screen; }

void Input::PointerRelease(Vector2 screen) {
    pointer = screen;
    // A release with no press before it sets the edge but makes no tap.
    if (pointerHeld && pressAt) tap = screen;
    pointerHeld = false;
    releasedEdge = true;
    pressAt.reset();
}

void Input::Tap(Vector2 screen) {
    PointerPress(screen);
    PointerRelease(screen);
}

std::optional<Vector2> Input::TakeTap() { return std::exchange(tap, std::nullopt); }

Key Input::KeyFromName(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "space") return Key::Space;
    if (n == "q") return Key::Q;
    if (n == "b") return Key::B;
    if (n == "escape" || n == "esc") return Key::Escape;
    if (n == "return" || n == "enter") return Key::Return;
    if (n == "backspace") return Key::Backspace;
    if (n == "left") return Key::Left;
    if (n == "right") return Key::Right;
    if (n == "up") return Key::Up;
    if (n == "down") return Key::Down;
    if (n == "f1") return Key::F1;
    if (n == "f6") return Key::F6;
    if (n == "f7") return Key::F7;
    if (n == "f8") return Key::F8;
    if (n == "f11") return Key::F11;
    return Key::Other;
}

}  // namespace engine
