// The point filters: each result pixel from the source pixel at the same place.
//
// Where a channel's result depends on that channel alone, the rule is computed once per value
// into a table, so a pixel costs three look-ups, whatever divisions the rule has.
#include "Filters.h"

#include <algorithm>
#include <array>
#include <climits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

// The grey (31 R + 58 G + 11 B) / 100 in the three channels, over the tint's bits.
inline uint32_t MonoColorPixel(uint32_t c, uint32_t tintRow)
{
    // x / 100 for x of 0 .. 25500 as a multiply and a shift.
    const uint32_t grey = (31 * (c >> 16 & 0xFF) + 58 * (c >> 8 & 0xFF) + 11 * (c & 0xFF)) * 5243 >> 19;
    return grey * 0x010101u | tintRow;
}

// The pixels of a row four at a time, as MonoColorPixel computes them; returns how many it
// did, a multiple of four (the rest take the one-pixel path). The compiler does not vectorise
// the one-pixel rule at this optimisation level, and its 32-bit products would cost more than
// these 16-bit ones: the weighted sum as pairs of 16-bit products, and the division as the
// high half of x * 5243 shifted by 3, which is x * 5243 >> 19.
int MonoColorFours(const uint32_t* in, uint32_t* out, int width, uint32_t tintRow)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set_epi16(0, 31, 58, 11, 0, 31, 58, 11); // per pixel: blue, green, red, top
    const __m128i low32 = _mm_set1_epi64x(0xFFFFFFFF);
    const __m128i divisor = _mm_set1_epi16(5243);
    const __m128i tint = _mm_set1_epi32(static_cast<int>(tintRow));
    // Per pixel pair (64 bits): 11 B + 58 G and 31 R, summed into the low 32 bits.
    const auto sums = [&](__m128i channels) {
        const __m128i p = _mm_madd_epi16(channels, weights);
        return _mm_and_si128(_mm_add_epi32(p, _mm_srli_epi64(p, 32)), low32);
    };
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        // At most 25500, so the packing to 16 bits saturates nothing; each sum in the low
        // half of a 32-bit lane, zero above.
        const __m128i sum = _mm_packs_epi32(sums(_mm_unpacklo_epi8(c, zero)), sums(_mm_unpackhi_epi8(c, zero)));
        const __m128i grey = _mm_srli_epi32(_mm_mulhi_epu16(sum, divisor), 3);
        const __m128i pixels = _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)),
                                            _mm_or_si128(_mm_slli_epi32(grey, 16), tint));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pixels);
    }
    return x;
#else
    return 0;
#endif
}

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
    const int w = r.Width;
    int x = MonoColorFours(in, out, w, tintRow);
    for (; x < w; ++x) out[x] = MonoColorPixel(in[x], tintRow);
}

} // namespace filters
