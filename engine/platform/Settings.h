#pragma once
// Settings of the build: small YAML resources under assets/settings/ (a keypad code, store addresses...).
#include <string>
#include <string_view>

namespace engine {

struct Settings {
    // The text under `key` in settings/NAME.yaml; empty, with one error line naming file and key, when the file is
    // missing or unreadable or has no such text.
    static std::string Text(std::string_view name, std::string_view key);
};

}  // namespace engine
