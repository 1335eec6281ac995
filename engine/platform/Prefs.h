#pragma once
// The preferences store of the running game, as components use it: integers, floats and strings by name.
#include "engine/platform/PreferencesStore.h"

#include <string>
#include <string_view>

namespace engine {

struct Prefs {
    // The store components read and write; set by the program at start-up (and by tests). Without one, a store
    // in memory serves, so nothing ever writes to a stray file.
    static PreferencesStore& Store();
    static void Use(PreferencesStore* store);

    static int GetInt(std::string_view name) { return Store().GetInt(name); }
    static float GetFloat(std::string_view name) { return Store().GetFloat(name); }
    static std::string GetString(std::string_view name) { return Store().GetString(name); }
    static bool HasKey(std::string_view name) { return Store().HasKey(name); }
    static void SetInt(std::string_view name, int value) { Store().SetInt(name, value); }
    static void SetFloat(std::string_view name, float value) { Store().SetFloat(name, value); }
    static void SetString(std::string_view name, std::string_view value) { Store().SetString(name, value); }
    static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace engine
