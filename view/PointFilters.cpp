// The point filters: each result pixel from the source pixel at the same place.
//
// Where a channel's result depends on that channel alone, the rule is computed once per value
// into a table, so a pixel costs three look-ups, whatever divisions the rule has.
#include "Filters.h"

#include <algorithm>
#include <array>
#include <climits>

namespace filters {

namespace {

using TChannelTable = std::array<uint8_t, 256>;

uint8_t Clamp(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Every pixel of row y, each channel through its table; the top byte stays 0xFF.
template <typename Table>
void MapRow(const TFilterRows& r, int y, const Table& red, const Table& green, const Table& blue)
{
    const uint32_t* in = r.In[y];
    uint32_t* out = r.Out[y];
    for (int x = 0; x < r.Width; ++x) {
        const uint32_t c = in[x];
        out[x] = 0xFF000000u | uint32_t(red[c >> 16 & 0xFF]) << 16 | uint32_t(green[c >> 8 & 0xFF]) << 8 |
                 uint32_t(blue[c & 0xFF]);
    }
}

// The table of a channel rule with one parameter, clamped. Rows of one run share it, so each
// thread keeps the last one made; a filter with a parameter per channel uses a slot for each.
template <int32_t (*Rule)(int32_t c, int p), int Slot = 0>
const TChannelTable& TableOf(int p)
{
    thread_local int made = INT_MIN;
    thread_local TChannelTable table;
    if (made != p) {
        for (int i = 0; i < 256; ++i) table[i] = Clamp(Rule(i, p));
        made = p;
    }
    return table;
}

int32_t Brightness(int32_t c, int p)
{
    if (p > 0) return c * (100 + p) / 100;
    return c * 100 / (100 - p);
}

// p bits per channel: 2^p levels, each channel cut down to its level, division first.
int32_t Posterize(int32_t c, int p)
{
    const int32_t levels = 1 << p, q = 256 / levels, m = 255 / (levels - 1);
    return c / q * m;
}

int32_t Offset(int32_t c, int d) { return c + d; }

} // namespace

void ContrastTable(int a, int b, int32_t table[256])
{
    // Raising stretches lo..hi onto 0..255; lowering scales by (hi - lo) / 255 after the shift.
    const bool raise = a > 0 || (a == 0 && b > 0);
    const int32_t hi = raise ? 255 - a : 255 + a;
    const int32_t lo = raise ? b : -b;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t t = raise ? (i - lo) * 255 / (hi - lo) : (i - lo) * (hi - lo) / 255;
        table[i] = std::clamp(t, 0, 255);
    }
}

void ContrastRow(const TFilterRows& r, int y, const int32_t table[256]) { MapRow(r, y, table, table, table); }

void BrightnessRow(const TFilterRows& r, int y, int p)
{
    const TChannelTable& t = TableOf<Brightness>(p);
    MapRow(r, y, t, t, t);
}

void NegativeRow(const TFilterRows& r, int y)
{
    const uint32_t* in = r.In[y];
    uint32_t* out = r.Out[y];
    for (int x = 0; x < r.Width; ++x) out[x] = (~in[x] & 0xFFFFFFu) | 0xFF000000u;
}

void PosterizeRow(const TFilterRows& r, int y, int bits)
{
    const TChannelTable& t = TableOf<Posterize>(bits);
    MapRow(r, y, t, t, t);
}

void RGBRow(const TFilterRows& r, int y, int dr, int dg, int db)
{
    MapRow(r, y, TableOf<Offset, 0>(dr), TableOf<Offset, 1>(dg), TableOf<Offset, 2>(db));
}

void MonoColorRow(const TFilterRows& r, int y, vcl::TColor tint)
{
    // The tint is a colour value (red low); the rows hold red high.
    const uint32_t t = uint32_t(tint) & 0xFFFFFFu;
    const uint32_t tintRow = 0xFF000000u | (t & 0xFF) << 16 | (t & 0xFF00) | t >> 16;
    const uint32_t* in = r.In[y];
    uint32_t* out = r.Out[y];
    for (int x = 0; x < r.Width; ++x) {
        const uint32_t c = in[x];
        // x / 100 for x of 0 .. 25500, in 32 bits so that it vectorises.
        const uint32_t grey = (31 * (c >> 16 & 0xFF) + 58 * (c >> 8 & 0xFF) + 11 * (c & 0xFF)) * 5243 >> 19;
        out[x] = grey * 0x010101u | tintRow;
    }
}

} // namespace filters
