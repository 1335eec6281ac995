/*
 * Only the first character of the kept text counts, so the newline Poll writes after the digit
 * does no harm, and no stored text reads as a window.
 */
#include "app/FullscreenSwitch.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"

bool FullscreenSwitch::AtStart(bool asked) const {
    if (asked) return true;
    const auto kept = folder.ReadText(FILE_NAME);
    return kept && kept->rfind('1', 0) == 0;
}

void FullscreenSwitch::Poll(bool current, const std::function<void(bool)>& apply) const {
    if (!engine::Input::GetKeyDown(engine::Key::F11)) return;
    const bool next = !current;
    apply(next);
    folder.WriteText(FILE_NAME, next ? "1\n" : "0\n");
    engine::Log::Info("window: {}", next ? "fullscreen" : "windowed");
}
