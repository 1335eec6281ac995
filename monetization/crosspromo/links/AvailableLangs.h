#pragma once
// The languages of the cross-links list's names and play buttons.
#include <cstdint>

namespace KestoCrossLinks {

enum class AvailableLangs : std::int32_t { en = 0, ru = 1, de = 2, es = 3, pt = 4, fr = 5, cn = 6 };

}  // namespace KestoCrossLinks
