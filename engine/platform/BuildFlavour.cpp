/*
 * Keeps one process-wide debug flag, whose starting value NDEBUG picks and SetDebug can replace.
 */
#include "engine/platform/BuildFlavour.h"

namespace engine {

namespace {
#ifdef NDEBUG
bool debugBuild = false;
#else
bool debugBuild = true;
#endif
}  // namespace

bool BuildFlavour::IsDebug() { return debugBuild; }
void BuildFlavour::SetDebug(bool debug) { debugBuild = debug; }

}  // namespace engine
