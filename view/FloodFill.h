// The fill tool's scan-line flood fill, over the picture's rows and nothing else: no window,
// no canvas, no undo. Pixels are 32-bit rows as the bitmaps hold them (0xFFRRGGBB).
#pragma once

#include "graphics/GdiRaster.h"
#include "graphics/Graphics.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace filters {

// The picture, row by row, painted in place.
struct TFillRows {
    uint32_t* const* Rows = nullptr;
    int Width = 0, Height = 0;
};

// The colour at the start point and how far each channel of a matching colour may lie from it.
class TFillSeed {
public:
    TFillSeed(vcl::TColor colour, int tolerance)
        : colour_(colour), red_(colour & 0xFF), green_(colour >> 8 & 0xFF), blue_(colour >> 16 & 0xFF),
          tolerance_(tolerance),
          stored_(colour & 0xFF000000u ? 0xFFFFFFFFu : gdi::ToQRgb(colour) & 0x00FFFFFFu)
    {
    }
    bool Exact() const { return tolerance_ == 0; }
    // The colour bits of a pixel that matches exactly; none has them where the seed is no plain
    // colour.
    uint32_t ExactPixel() const { return stored_; }
    bool MatchesSeedColor(vcl::TColor c) const
    {
        if (tolerance_ == 0) return c == colour_;
        return std::abs(static_cast<int>(c & 0xFF) - red_) <= tolerance_ &&
               std::abs(static_cast<int>(c >> 8 & 0xFF) - green_) <= tolerance_ &&
               std::abs(static_cast<int>(c >> 16 & 0xFF) - blue_) <= tolerance_;
    }
    // A pixel as the picture stores it; an exact match is tested without converting it. Inline:
    // the fill tests every pixel of its region.
    bool MatchesPixel(uint32_t pixel) const
    {
        if (tolerance_ == 0) return (pixel & 0x00FFFFFFu) == stored_;
        return MatchesSeedColor(static_cast<vcl::TColor>(gdi::FromQRgb(pixel)));
    }

private:
    vcl::TColor colour_;
    int red_, green_, blue_, tolerance_;
    uint32_t stored_;
};

// A painted run: pixels Left .. Right of row Y.
struct TFillRun {
    int Y = 0, Left = 0, Right = 0;
    bool operator==(const TFillRun&) const = default;
};

// Fills the region of `start` with `pen` (a system colour paints as its RGB value) and returns
// the runs it painted, in the order it painted them. A start outside the picture, or a pen
// that matches the seed, paints nothing.
std::vector<TFillRun> FloodFill(const TFillRows& rows, vcl::TPoint start, vcl::TColor pen, const TFillSeed& seed);

} // namespace filters
