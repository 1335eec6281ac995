/*
 * Supplies the store behind the preference calls; an installed store is only pointed to, so it
 * must outlive its use.
 */
#include "engine/platform/Prefs.h"

#include <memory>

namespace engine {
namespace {
PreferencesStore* current = nullptr;
}

PreferencesStore& Prefs::Store() {
    if (current) return *current;
    static PreferencesStore memory{std::filesystem::path(":memory:")};
    return memory;
}

void Prefs::Use(PreferencesStore* store) { current = store; }

}  // namespace engine
