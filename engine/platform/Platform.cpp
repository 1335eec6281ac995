/*
 * Hands out the device installed by Use, or a fallback built on the first call without one.
 */
#include "engine/platform/Platform.h"

namespace engine {
namespace {
Device* current = nullptr;
}

void Platform::Use(Device* device) { current = device; }

Device& Platform::GetDevice() {
    if (current) return *current;
    static Device fallback{DataFolder(DataFolder::DefaultPath())};
    return fallback;
}

}  // namespace engine
