#pragma once
// The developer tools' settings of the build (assets/settings/cheats.yaml): the preference key of the on/off state,
// the trusted devices and the stroke sequence. Read once, on first use; a broken entry is logged with the file and
// the entry and reads as empty, which leaves that way of switching the tools unavailable rather than guessed.
#include <string>
#include <vector>

namespace Kesto_common::Cheats {

struct CheatSettings {
    static constexpr const char* RESOURCE = "cheats";

    std::string prefsKey;                    // 17 letters and digits
    std::vector<std::string> trustedDevices; // device ids, 32 lower-case hexadecimal characters each
    std::vector<std::string> gesture;        // stroke names: Up, Down, Left, Right, Tap

    static const CheatSettings& Get();
    // Reads a settings document's text; `file` labels the error lines.
    static CheatSettings Parse(const std::string& text, const std::string& file);
};

}  // namespace Kesto_common::Cheats
