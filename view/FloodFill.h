// The fill tool's scan-line flood fill, over the picture's rows and nothing else: no window,
// no canvas, no undo. Pixels are 32-bit rows as the bitmaps hold them (0xFFRRGGBB).
#pragma once

#include "graphics/Graphics.h"

#include <cstdint>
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
    TFillSeed(vcl::TColor colour, int tolerance);
    bool MatchesSeedColor(vcl::TColor c) const;
    // A pixel as the picture stores it; an exact match is tested without converting it.
    bool MatchesPixel(uint32_t pixel) const;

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
