/*
 * Converts banner sizes between dp and screen pixels and picks the adaptive height from the width.
 */
#include "sdk/admob/AdSize.h"

#include "engine/render/Screen.h"

#include <cmath>

namespace sdk::admob {

float AdSize::PixelsPerDp() {
    const float dpi = engine::Screen::Dpi();
    // An unknown dpi (zero or less) counts as one pixel per dp, which also keeps the divisor above
    // zero.
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // Cuts down to whole dp: 1080 px at 420 dpi is 2.625 px per dp, so 411 dp wide and 50 high;
    // rounded back to pixels that is 1079 by 131.
    const int screenDp = static_cast<int>(static_cast<float>(engine::Screen::Width()) / PixelsPerDp());
    AdSize size;
    size.Width = width == FullWidth ? screenDp : width;
    size.Height = size.Width >= 728 ? 90 : size.Width >= 468 ? 60 : 50;
    return size;
}

int AdSize::WidthInPixels() const {
    return Width == FullWidth ? engine::Screen::Width()
                              : static_cast<int>(std::lround(static_cast<float>(Width) * PixelsPerDp()));
}

int AdSize::HeightInPixels() const { return static_cast<int>(std::lround(static_cast<float>(Height) * PixelsPerDp())); }

}  // namespace sdk::admob
