#pragma once
// An Admob banner size in density-independent units; the anchored adaptive size follows the screen's width.
namespace sdk::admob {

struct AdSize {
    static constexpr int FullWidth = -1;  // the whole width of the screen

    int Width = 320;   // dp, or FullWidth
    int Height = 50;   // dp

    // The anchored adaptive size for the current orientation: the width asked (FullWidth: the screen's), and a
    // height of 50 dp on phones, 60 on small and 90 on large tablets.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    // Screen pixels per dp (the screen's dpi / 160).
    static float PixelsPerDp();
    // The size in screen pixels.
    int WidthInPixels() const;
    int HeightInPixels() const;
};

}  // namespace sdk::admob
