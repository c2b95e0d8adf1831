// The frame effect: bevelled bands along the edges, lit from one side.
//
// Band row or column k is inset by k at both ends, so the bands meet along the diagonals and
// no pixel belongs to two of them.
#include "Filters.h"

#include <algorithm>

namespace filters {

namespace {

enum { kTop, kLeft, kBottom, kRight };

// Each channel of c through the band's table; the top byte stays 0xFF.
uint32_t Mapped(uint32_t c, const uint8_t* t)
{
    return 0xFF000000u | uint32_t(t[c >> 16 & 0xFF]) << 16 | uint32_t(t[c >> 8 & 0xFF]) << 8 | t[c & 0xFF];
}

} // namespace

TFramingBands::TFramingBands(int width, int height, int bandWidth, bool lightFromLeft, int ratio)
    : W(width), H(height),
      // The dialog offers 1..1000 and 105..300; a stored setting beyond them must not divide by zero.
      Band(std::clamp(bandWidth, 1, 1000)), Ratio(std::clamp(ratio, 105, 300)), Half((Ratio - 100) / 2 + 100),
      LightFromLeft(lightFromLeft),
      // The top and left bands stop above and left of the middle; the bottom and right bands
      // take the middle row and column of an odd size.
      Top(std::min(Band, H / 2)), Left(std::min(Band, W / 2)), Bottom(std::min(Band, H - H / 2)),
      Right(std::min(Band, W - W / 2))
{
    // Lit bands brighten by the factor, shaded ones darken by it.
    const int32_t lit[4] = {Half, Ratio, Half, Ratio};
    const bool brightens[4] = {LightFromLeft, LightFromLeft, !LightFromLeft, !LightFromLeft};
    for (int band = 0; band < 4; ++band)
        for (int32_t c = 0; c < 256; ++c) {
            const int32_t v = brightens[band] ? c * lit[band] / 100 : c * 100 / lit[band];
            Factor[band][c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
}

int TFramingBands::Units() const { return Top + Left + Bottom + Right; }

void TFramingBands::Unit(const TFilterRows& r, int u) const
{
    auto row = [&](int band, int y, int from, int to) {
        for (int x = from; x <= to; ++x) r.Out[y][x] = Mapped(r.In[y][x], Factor[band]);
    };
    auto column = [&](int band, int x, int from, int to) {
        for (int y = from; y <= to; ++y) r.Out[y][x] = Mapped(r.In[y][x], Factor[band]);
    };
    if (u < Top) return row(kTop, u, u, W - 1 - u);
    if ((u -= Top) < Left) return column(kLeft, u, u + 1, H - 1 - u);
    if ((u -= Left) < Bottom) return row(kBottom, H - 1 - u, u + 1, W - 1 - u);
    if ((u -= Bottom) < Right) return column(kRight, W - 1 - u, u + 1, H - 2 - u);
}

} // namespace filters
