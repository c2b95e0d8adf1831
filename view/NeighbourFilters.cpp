// The neighbourhood filters: each result pixel from the source pixels around it.
//
// Inner pixels run a few at a time in vector registers, without bounds tests; the first and
// last rows and columns, whose 3 x 3 block reaches out of the picture, and the pixels left
// over at the end of a row take the one-pixel path, which gives the same values. No read
// leaves the source: where a rule would need pixels outside it, the pixel is copied as it is.
#include "Filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace filters {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kShifts[3] = {16, 8, 0}; // red, green, blue

// Four pixels, or one channel of four pixels, side by side.
using TPixels = uint32_t __attribute__((vector_size(16)));
using TInts = int32_t __attribute__((vector_size(16)));
using TFloats = float __attribute__((vector_size(16)));
constexpr int kPixels = 4;

inline TPixels LoadPixels(const uint32_t* p)
{
    TPixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StorePixels(uint32_t* p, TPixels v) { std::memcpy(p, &v, sizeof v); }

inline int Channel(uint32_t c, int shift) { return c >> shift & 0xFF; }
inline TInts Channel(TPixels c, int shift) { return TInts(c >> shift & 0xFF); }
inline int Key(uint32_t c) { return Channel(c, 16) + Channel(c, 8) + Channel(c, 0); }

inline int Clamp(int v) { return std::clamp(v, 0, 255); }
inline TInts Clamp(TInts v)
{
    v = v < 0 ? TInts{} : v;
    return v > 255 ? TInts{} + 255 : v;
}

// Conversions that truncate toward zero, as the integer rules divide.
inline TFloats ToFloats(TInts v) { return __builtin_convertvector(v, TFloats); }
inline TInts Truncate(TFloats v) { return __builtin_convertvector(v, TInts); }

inline TFloats Sqrt(TFloats v)
{
#if defined(__SSE2__)
    return _mm_sqrt_ps(v);
#else
    for (int i = 0; i < kPixels; ++i) v[i] = std::sqrt(v[i]);
    return v;
#endif
}

void CopyRow(const TFilterRows& r, int y) { std::memcpy(r.Out[y], r.In[y], size_t(r.Width) * sizeof(uint32_t)); }

// The rows of the block around row y that lie in the picture, top to bottom.
struct TBlockRows {
    TBlockRows(const TFilterRows& r, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            if (y + dy >= 0 && y + dy < r.Height) Row[Count++] = r.In[y + dy];
    }
    const uint32_t* Row[3] = {};
    int Count = 0;
};

// A scratch array of each thread, kept between units so a row costs no allocation.
template <typename T>
T* Scratch(size_t n)
{
    thread_local std::vector<T> buffer;
    if (buffer.size() < n) buffer.resize(n);
    return buffer.data();
}

} // namespace

// ---- edge enhancement

void EdgeEnhanceRow(const TFilterRows& r, int y, int p)
{
    const int w = r.Width;
    if (y == 0 || y == r.Height - 1 || w < 3) return CopyRow(r, y);
    const uint32_t *up = r.In[y - 1], *in = r.In[y], *down = r.In[y + 1];
    uint32_t* out = r.Out[y];
    // s - c = 4c - (up + down + left + right) of one channel.
    const auto laplace = [up, in, down](const auto& ch) {
        return 4 * ch(in, 0) - (ch(up, 0) + ch(down, 0) + ch(in, -1) + ch(in, 1));
    };
    out[0] = in[0];
    out[w - 1] = in[w - 1];
    int x = 1;
    // (s - c) x p stays below 2^24, so the float quotient truncates to the integer one.
    const float strength = float(p);
    for (; x + kPixels < w; x += kPixels) {
        TPixels v = TPixels{} + kOpaque;
        for (int shift : kShifts) {
            const auto ch = [&](const uint32_t* row, int dx) { return Channel(LoadPixels(row + x + dx), shift); };
            v |= TPixels(Clamp(ch(in, 0) + Truncate(ToFloats(laplace(ch)) * strength / 100.0f))) << shift;
        }
        StorePixels(out + x, v);
    }
    for (; x < w - 1; ++x) {
        uint32_t v = kOpaque;
        for (int shift : kShifts) {
            const auto ch = [&](const uint32_t* row, int dx) { return Channel(row[x + dx], shift); };
            v |= uint32_t(Clamp(ch(in, 0) + laplace(ch) * p / 100)) << shift;
        }
        out[x] = v;
    }
}

// ---- noise removal

namespace {

// An entry of the block as the sort sees it: its key above four bits of its place in the block.
// Comparing one entry with the other's key bits alone orders by key and never by place, so
// equal keys stay where they are.
constexpr int kPlaceBits = 4;
constexpr int kPlaceMask = (1 << kPlaceBits) - 1;
constexpr int16_t kKeyBits = int16_t(~kPlaceMask);
constexpr int kCentre = 4; // the pixel's own place in a full block

using TKeys = uint16_t __attribute__((vector_size(16))); // eight pixels' keys
using TEntries = int16_t __attribute__((vector_size(16)));
constexpr int kKeyLanes = 8;

inline void Order(int& a, int& b)
{
    const bool swap = b < (a & kKeyBits);
    const int lower = swap ? b : a, higher = swap ? a : b;
    a = lower;
    b = higher;
}
inline void Order(TEntries& a, TEntries& b)
{
    const TEntries flip = (a ^ b) & (b < (a & kKeyBits));
    a ^= flip;
    b ^= flip;
}

// The partial selection sort: entries 0 .. n / 2 end in their places, entry n / 2 is returned.
template <typename T>
T Middle(T* e, int n)
{
#pragma GCC unroll 9
    for (int i = 0; i <= n / 2; ++i)
#pragma GCC unroll 8
        for (int j = i + 1; j < n; ++j) Order(e[i], e[j]);
    return e[n / 2];
}

// Noise removal of pixel x over the rows of its block that lie in the picture.
uint32_t MedianPixel(const TBlockRows& rows, const uint32_t* in, int x, int width, int threshold)
{
    const uint32_t* place[9];
    int entry[9];
    int n = 0;
    for (int i = 0; i < rows.Count; ++i)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < width) {
                place[n] = rows.Row[i] + x + dx;
                entry[n] = Key(*place[n]) << kPlaceBits | n;
                ++n;
            }
    const int middle = Middle(entry, n);
    return std::abs(Key(in[x]) - (middle >> kPlaceBits)) >= threshold ? *place[middle & kPlaceMask] : in[x];
}

// The keys of a row, eight at a time from the two halves of each pixel.
void KeysOf(const uint32_t* row, int w, int16_t* keys)
{
    int x = 0;
    for (; x + kKeyLanes <= w; x += kKeyLanes) {
        TKeys first, second; // per pixel: green and blue, then alpha and red
        std::memcpy(&first, row + x, sizeof first);
        std::memcpy(&second, row + x + kKeyLanes / 2, sizeof second);
        const TKeys low = __builtin_shufflevector(first, second, 0, 2, 4, 6, 8, 10, 12, 14);
        const TKeys high = __builtin_shufflevector(first, second, 1, 3, 5, 7, 9, 11, 13, 15);
        const TKeys key = (low & 0xFF) + (low >> 8) + (high & 0xFF);
        std::memcpy(keys + x, &key, sizeof key);
    }
    for (; x < w; ++x) keys[x] = int16_t(Key(row[x]));
}

} // namespace

void MedianRow(const TFilterRows& r, int y, int p)
{
    const int w = r.Width;
    const int16_t threshold = int16_t((100 - p) * 255 / 100);
    const TBlockRows rows(r, y);
    const uint32_t* in = r.In[y];
    uint32_t* out = r.Out[y];
    int x = 0;
    if (rows.Count == 3 && w >= 3) {
        int16_t* keys = Scratch<int16_t>(3 * size_t(w));
        for (int i = 0; i < 3; ++i) KeysOf(rows.Row[i], w, keys + i * w);
        const uint32_t* at[9]; // each place of the block, one column to the right
        for (int i = 0; i < 9; ++i) at[i] = rows.Row[i / 3] + i % 3;
        out[0] = MedianPixel(rows, in, 0, w, threshold);
        for (x = 1; x + kKeyLanes < w; x += kKeyLanes) {
            TEntries e[9], own;
            for (int i = 0; i < 9; ++i) {
                std::memcpy(&e[i], keys + (i / 3) * w + x + i % 3 - 1, sizeof e[i]);
                e[i] = e[i] << kPlaceBits | int16_t(i);
            }
            std::memcpy(&own, keys + w + x, sizeof own);
            const TEntries middle = Middle(e, 9), distance = own - (middle >> kPlaceBits);
            const TEntries place = (distance >= threshold || -distance >= threshold) ? middle & kPlaceMask
                                                                                     : TEntries{} + kCentre;
            for (int l = 0; l < kKeyLanes; ++l) out[x + l] = at[place[l]][x + l - 1];
        }
    }
    for (; x < w; ++x) out[x] = MedianPixel(rows, in, x, w, threshold);
}

// ---- blur

namespace {

// Each pixel's channels as two pairs of 16-bit sums: blue and red, green and alpha. A pair
// adds up nine channels without a carry into its neighbour.
constexpr uint32_t kPairMask = 0x00FF00FF;

template <typename T>
T BlueRed(T c)
{
    return c & kPairMask;
}
template <typename T>
T GreenAlpha(T c)
{
    return c >> 8 & kPairMask;
}

// Both 16-bit halves of a pair divided by d.
inline uint32_t Divide(uint32_t pair, int d) { return (pair & 0xFFFF) / d | (pair >> 16) / d << 16; }
template <int Divisor>
TPixels Divide(TPixels pairs)
{
    using TLanes = uint16_t __attribute__((vector_size(sizeof(TPixels))));
    return TPixels(TLanes(pairs) / uint16_t(Divisor)); // a multiplication, not a division
}

// The inner pixels of a row from the column sums of its block, Divisor pixels each.
template <int Divisor>
int BlurInner(const uint32_t* blueRed, const uint32_t* greenAlpha, int w, uint32_t* out)
{
    int x = 1;
    for (; x + kPixels < w; x += kPixels) {
        const TPixels br = LoadPixels(blueRed + x - 1) + LoadPixels(blueRed + x) + LoadPixels(blueRed + x + 1);
        const TPixels ga =
            LoadPixels(greenAlpha + x - 1) + LoadPixels(greenAlpha + x) + LoadPixels(greenAlpha + x + 1);
        StorePixels(out + x, Divide<Divisor>(br) | Divide<Divisor>(ga) << 8 | kOpaque);
    }
    return x;
}

} // namespace

void BlurRow(const TFilterRows& r, int y)
{
    const int w = r.Width;
    const TBlockRows rows(r, y);
    // Column sums over the block's rows.
    uint32_t *blueRed = Scratch<uint32_t>(2 * size_t(w)), *greenAlpha = blueRed + w;
    int x = 0;
    for (; x + kPixels <= w; x += kPixels) {
        TPixels br{}, ga{};
        for (int i = 0; i < rows.Count; ++i) {
            const TPixels c = LoadPixels(rows.Row[i] + x);
            br += BlueRed(c);
            ga += GreenAlpha(c);
        }
        StorePixels(blueRed + x, br);
        StorePixels(greenAlpha + x, ga);
    }
    for (; x < w; ++x) {
        blueRed[x] = greenAlpha[x] = 0;
        for (int i = 0; i < rows.Count; ++i) {
            blueRed[x] += BlueRed(rows.Row[i][x]);
            greenAlpha[x] += GreenAlpha(rows.Row[i][x]);
        }
    }
    uint32_t* out = r.Out[y];
    const auto pixel = [&](int x) {
        const int first = std::max(x - 1, 0), last = std::min(x + 1, w - 1), count = rows.Count * (last - first + 1);
        uint32_t br = 0, ga = 0;
        for (int k = first; k <= last; ++k) {
            br += blueRed[k];
            ga += greenAlpha[k];
        }
        out[x] = Divide(br, count) | Divide(ga, count) << 8 | kOpaque;
    };
    pixel(0);
    if (w == 1) return;
    x = rows.Count == 3 ? BlurInner<9>(blueRed, greenAlpha, w, out)
        : rows.Count == 2 ? BlurInner<6>(blueRed, greenAlpha, w, out)
                          : BlurInner<3>(blueRed, greenAlpha, w, out);
    for (; x < w; ++x) pixel(x);
}

// ---- mosaic

void MosaicRow(const TFilterRows& r, int blockRow, int b)
{
    const int top = blockRow * b, bottom = std::min(top + b, r.Height), w = r.Width;
    if (top >= bottom) return;
    // The block row's first row, then the same pixels in the rows below it.
    const uint32_t* corners = r.In[top];
    uint32_t* first = r.Out[top];
    for (int x = 0; x < w; x += b) std::fill(first + x, first + std::min(x + b, w), corners[x]);
    for (int y = top + 1; y < bottom; ++y) std::memcpy(r.Out[y], first, size_t(w) * sizeof(uint32_t));
}

// ---- outline extraction and drawing

namespace {

// g of one channel: the truncated square root of (gx² + gy²) x p / 100, at most 255.
// Beyond `cap` the root passes 255 anyway; below it every step is exact in float: the
// products stay under 2^24, and a truncated quotient at most 65025 has a root far enough
// from the next integer.
inline TInts Gradient(TInts gx, TInts gy, float strength, float cap)
{
    const TFloats fx = ToFloats(gx), fy = ToFloats(gy);
    TFloats sum = fx * fx + fy * fy;
    sum = sum < cap ? sum : TFloats{} + cap;
    const TInts e = Truncate(sum * strength / 100.0f);
    return Truncate(Sqrt(ToFloats(e)));
}
inline int Gradient(int gx, int gy, int strength)
{
    const int32_t e = (gx * gx + gy * gy) * strength / 100;
    return std::min(int(std::sqrt(double(e))), 255);
}

// 255 - (gR OR gG OR gB) as a grey, or that grey over the source pixel.
template <typename T>
T Outline(T anyGradient, T source, bool paint)
{
    const T v = 255 - anyGradient, grey = v | v << 8 | v << 16;
    return (paint ? grey & source : grey) | kOpaque;
}

} // namespace

void SobelRow(const TFilterRows& r, int y, int strength, bool paint)
{
    const int w = r.Width;
    if (y < 1 || y > r.Height - 2) return;
    const uint32_t *up = r.In[y - 1], *in = r.In[y], *down = r.In[y + 1];
    uint32_t* out = r.Out[y];
    // Nine source reads, shared by both kernels: gx = left - right and gy = top - bottom,
    // weighted 1, 2, 1 across.
    const auto kernels = [up, in, down](const auto& ch, auto& gx, auto& gy) {
        gx = ch(up, -1) - ch(up, 1) + 2 * (ch(in, -1) - ch(in, 1)) + ch(down, -1) - ch(down, 1);
        gy = ch(up, -1) + 2 * ch(up, 0) + ch(up, 1) - (ch(down, -1) + 2 * ch(down, 0) + ch(down, 1));
    };
    const float strengthf = float(strength), cap = float((255 * 255 * 100 + strength - 1) / std::max(strength, 1));
    int x = 1;
    for (; x + kPixels < w; x += kPixels) {
        TInts any{};
        for (int shift : kShifts) {
            TInts gx, gy;
            kernels([&](const uint32_t* row, int dx) { return Channel(LoadPixels(row + x + dx), shift); }, gx, gy);
            any |= Gradient(gx, gy, strengthf, cap);
        }
        StorePixels(out + x, Outline(TPixels(any), LoadPixels(in + x), paint));
    }
    for (; x < w - 1; ++x) {
        uint32_t any = 0;
        for (int shift : kShifts) {
            int gx, gy;
            kernels([&](const uint32_t* row, int dx) { return Channel(row[x + dx], shift); }, gx, gy);
            any |= uint32_t(Gradient(gx, gy, strength));
        }
        out[x] = Outline(any, in[x], paint);
    }
}

void SobelBorder(const TFilterRows& r)
{
    const int w = r.Width, h = r.Height;
    if (w < 3 || h < 3) {
        // No inner pixel was made to copy from: the picture stays as it was.
        for (int y = 0; y < h; ++y) CopyRow(r, y);
        return;
    }
    std::memcpy(r.Out[0] + 1, r.Out[1] + 1, size_t(w - 2) * sizeof(uint32_t));
    std::memcpy(r.Out[h - 1] + 1, r.Out[h - 2] + 1, size_t(w - 2) * sizeof(uint32_t));
    for (int y = 0; y < h; ++y) {
        r.Out[y][0] = r.Out[y][1];
        r.Out[y][w - 1] = r.Out[y][w - 2];
    }
}

} // namespace filters
