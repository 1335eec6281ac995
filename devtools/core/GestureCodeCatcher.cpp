/*
 * Turns pointer presses into strokes and switches the cheat service when the latest ten equal the
 * expected sequence. Update notes where a press began and, once the pointer is up again, passes
 * the end point to Release, which classifies the stroke, drops the oldest one beyond ten and
 * compares. Start has to set the minimum swipe length before strokes are measured.
 */
#include "devtools/core/GestureCodeCatcher.h"

#include "devtools/CheatService.h"
#include "devtools/CheatSettings.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Kesto_common::Cheats::Core {

HH_COMPONENT(GestureCodeCatcher, engine::Method("EnableCheats", &GestureCodeCatcher::EnableCheats));

namespace {

// The pointer in screen pixels with y growing upward, as the strokes are measured.
engine::Vector2 PointerUp() {
    const engine::Vector2 p = engine::Input::PointerPosition();
    return {p.x, static_cast<float>(engine::Screen::Height()) - p.y};
}

}  // namespace

GestureCodeCatcher::GestureCodeCatcher() {
    bool valid = CheatSettings::Get().gesture.size() == CODE_LENGTH;
    for (const std::string& name : CheatSettings::Get().gesture) {
        const auto stroke = SwypeTypeFromName(name);
        if (stroke) _codeSwypes.push_back(*stroke);
        else valid = false;
    }
    // A sequence that is not ten strokes matches nothing, rather than something shorter by accident.
    if (!valid) {
        // The initialiser of a function-level static runs once, so a bad setting is logged a
        // single time however many catchers are built.
        static const bool reported = [] {
            engine::Log::Error("setting settings/{}: gesture must be ten of Up, Down, Left, Right, Tap",
                               CheatSettings::RESOURCE);
            return true;
        }();
        (void)reported;
        _codeSwypes.clear();
    }
}

void GestureCodeCatcher::EnableCheats() {
    if (_cheatService) _cheatService->Toggle();
}

void GestureCodeCatcher::Start() {
    _minSwypeDistance = std::max(engine::Screen::Width(), engine::Screen::Height()) / 5;
}

void GestureCodeCatcher::Update() {
    const bool down = engine::Input::PointerDown();
    // A press and its release inside one frame (a quick tap) is still a press followed by a release.
    const bool quickTap = !down && !_lastPressedState && engine::Input::PointerPressedThisFrame() &&
                          engine::Input::PointerReleasedThisFrame();
    if (down) {
        // Later frames of the same press must leave the start alone, or the stroke would be
        // measured from the last frame and not from where it began.
        if (!_lastPressedState) _lastMousePosition = PointerUp();
        _lastPressedState = true;
        return;
    }
    // No earlier frame stored a start for this press, so start and end become the same point and
    // the stroke counts as a tap.
    if (quickTap) _lastMousePosition = PointerUp();
    if (_lastPressedState || quickTap) Release(PointerUp());
    _lastPressedState = false;
}

void GestureCodeCatcher::Release(engine::Vector2 p) {
    CatchCurrentSwype(p);
    RemoveExtraSwype();
    if (_swypes.size() == CODE_LENGTH) CompareGestureCode();
}

SwypeType GestureCodeCatcher::CatchCurrentSwype(engine::Vector2 p) {
    const engine::Vector2 s = _lastMousePosition;
    // On a 1920x1080 screen this is 384. A drag of 400 right and 50 up is Right. A drag of 300 by
    // 300 is about 424 long, too long for a tap, yet neither axis passes 384, so it gives None and
    // is not stored.
    const float m = static_cast<float>(_minSwypeDistance);
    const float distance = std::hypot(p.x - s.x, p.y - s.y);
    SwypeType stroke = SwypeType::None;
    if (distance < m) stroke = SwypeType::Tap;
    else if (p.x - s.x > m) stroke = SwypeType::Right;
    else if (p.y - s.y > m) stroke = SwypeType::Up;
    else if (s.x - p.x > m) stroke = SwypeType::Left;
    else if (s.y - p.y > m) stroke = SwypeType::Down;
    if (stroke != SwypeType::None) _swypes.push_back(stroke);
    return stroke;
}

void GestureCodeCatcher::RemoveExtraSwype() {
    // Removing one is enough, because a release appends at most one stroke.
    if (_swypes.size() > CODE_LENGTH) _swypes.erase(_swypes.begin());
}

void GestureCodeCatcher::CompareGestureCode() {
    // A rejected setting leaves the code empty, and ten strokes then fail here.
    if (_codeSwypes.size() != _swypes.size()) return;
    for (size_t i = 0; i < _swypes.size(); ++i)
        if (_swypes[i] != _codeSwypes[i]) return;
    if (_cheatService) _cheatService->Toggle();
}

}  // namespace Kesto_common::Cheats::Core
