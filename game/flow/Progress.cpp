/*
 * Clears the whole store in two ways, differing in what is written afterwards.
 */
#include "game/flow/Progress.h"

#include "engine/platform/Prefs.h"

#include <array>
#include <utility>

// Values are copied out before DeleteAll, which would otherwise take them too. A kept entry that
// was never written comes back as a stored 0.
void Progress::WipeForNewGame() {
    static constexpr std::array<std::string_view, 5> KEPT = {NOT_FIRST_LAUNCH, RATE_DONT_REMAIN, LANGUAGE, SOUND,
                                                              ALLOW_RATE_NEXT_LAUNCH};
    std::array<std::pair<std::string_view, int>, KEPT.size()> values;
    for (size_t i = 0; i < KEPT.size(); ++i) values[i] = {KEPT[i], engine::Prefs::GetInt(KEPT[i])};
    engine::Prefs::DeleteAll();
    for (const auto& [name, value] : values) engine::Prefs::SetInt(name, value);
}

void Progress::WipeForEndOfGame() {
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt(ALLOW_RATE_NEXT_LAUNCH, 1);
}
