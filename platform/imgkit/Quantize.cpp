/*
 * Turns a picture into one with the colours of a 1, 4, 8 or 24 bit depth, written as opaque 32-bit
 * pixels whatever the depth. ConvertColors allocates the output and picks the route: a plain copy,
 * a black and white split, or a palette that is either fixed or fitted to the picture. A fitted
 * palette comes from a colour histogram, which WuCuts divides into boxes and Refine then adjusts.
 * NearestTable finds a palette entry for each pixel, either on its own or inside the error
 * diffusion of Diffuse. Source pixels are read as B, G, R bytes, while palette colours are numbers
 * of the form 0xRRGGBB. Work by rows is shared among threads, except for FewColours and the
 * diffusion, where order matters.
 */
#include "Quantize.h"

#include "KitImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <thread>

namespace imgkit {
namespace {

// At most one worker per thread, and none for fewer than `least` units of work.
int Workers(int count, int least = 16)
{
    // The inner clamp also covers hardware_concurrency returning 0 for unknown. With least at 16,
    // 100 rows give at most 6 workers, while 15 rows give 15 / 16 = 0, which the outer max lifts
    // to 1.
    return std::max(1, std::min(std::clamp(int(std::thread::hardware_concurrency()), 1, 16), count / least));
}

// Work split into one contiguous range per worker; the results never depend on the split.
void InRanges(int count, const std::function<void(int begin, int end, int worker)>& body, int least = 16)
{
    const int workers = Workers(count, least);
    // A single range runs on the calling thread, even when count is 0, so body is called at least
    // once and may rely on that for its set-up.
    if (workers == 1) {
        body(0, count, 0);
        return;
    }
    // The destructor of each jthread joins, so the function returns only when the ranges are done.
    // That is what lets the threads hold body by reference.
    std::vector<std::jthread> pool;
    // One range ends where the next begins: 100 units for 6 workers give 0 to 16, 16 to 33, and so
    // on up to 83 to 100. The product of count and the number of workers has to fit an int.
    for (int t = 0; t < workers; ++t)
        pool.emplace_back([&body, count, workers, t] { body(count * t / workers, count * (t + 1) / workers, t); });
}

// The channels must already be within 0 to 255, since a larger or negative value would spill into
// its neighbours' bits. The top byte stays 0 until Opaque sets it.
constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
constexpr int Red(uint32_t c) { return int(c >> 16 & 0xFF); }
constexpr int Green(uint32_t c) { return int(c >> 8 & 0xFF); }
constexpr int Blue(uint32_t c) { return int(c & 0xFF); }
constexpr uint32_t Opaque(uint32_t c) { return 0xFF000000u | c; }

// scanLine detaches an image whose pixels are shared, so out has to hold its pixels alone before
// several workers call this at once.
uint32_t* OutRow(QImage& out, int y) { return reinterpret_cast<uint32_t*>(out.scanLine(y)); }

void CopyColours(const SourceRows& s, QImage& out)
{
    InRanges(s.height, [&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = s.Row(y);
            uint32_t* o = OutRow(out, y);
            for (int x = 0; x < s.width; ++x, p += s.pixelBytes) o[x] = Opaque(Rgb(p[2], p[1], p[0]));
        }
    });
}

// Whether the picture has at most `limit` (256 or fewer) colours.
bool FewColours(const SourceRows& s, int limit)
{
    // No colour can equal this mark, because Rgb leaves the top byte 0.
    constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<uint32_t> seen(1024, kEmpty);
    int count = 0;
    uint32_t last = kEmpty;
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* p = s.Row(y);
        for (int x = 0; x < s.width; ++x, p += s.pixelBytes) {
            const uint32_t c = Rgb(p[2], p[1], p[0]);
            // Runs of one colour skip the table lookup.
            if (c == last) continue;
            last = c;
            // The shift keeps the top 10 bits of the product, a slot from 0 to 1023. With no more
            // than 256 of the 1024 slots ever filled, the probing below must reach either the
            // colour or an empty slot.
            uint32_t h = (c * 2654435761u) >> 22;
            while (seen[h] != kEmpty && seen[h] != c) h = (h + 1) & 1023;
            if (seen[h] == c) continue;
            // Counted before it is stored, so with a limit of 16 the scan ends at the 17th
            // distinct colour, without reading the rest of the picture.
            if (++count > limit) return false;
            seen[h] = c;
        }
    }
    return true;
}

// The histogram on 5 bits a channel, with each cell's exact sums.
constexpr int kSide = 32;
// Pixel count, channel sums and the sum of r * r + g * g + b * b for the pixels of one cell. The
// sums use the full 8-bit values, so means taken from them are not rounded to the 5-bit grid.
struct Cell {
    uint64_t n = 0, r = 0, g = 0, b = 0, squares = 0;
};
using Histogram = std::vector<Cell>;

Histogram Histogram5(const SourceRows& s)
{
    // Sized by the same Workers call that InRanges makes, so each worker index has a slot. Change
    // the unit size in one place and it must change in the other.
    std::vector<Histogram> parts(size_t(Workers(s.height)));
    InRanges(s.height, [&](int y0, int y1, int worker) {
        Histogram& h = parts[size_t(worker)];
        // Each worker fills a table of its own, so no locking is needed, and each one gets its
        // full size here, which the merge below relies on.
        h.assign(kSide * kSide * kSide, Cell{});
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = s.Row(y);
            for (int x = 0; x < s.width; ++x, p += s.pixelBytes) {
                const int b = p[0], g = p[1], r = p[2];
                // Red in the high bits, then green, then blue: r 200, g 100, b 50 fall in cell 25,
                // 12, 6, which is index 25600 + 384 + 6 = 25990.
                Cell& c = h[size_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3)];
                ++c.n;
                c.r += r;
                c.g += g;
                c.b += b;
                c.squares += uint64_t(r * r + g * g + b * b);
            }
        }
    });
    // Worker 0's table becomes the total and the others are added to it.
    Histogram total = std::move(parts[0]);
    for (size_t k = 1; k < parts.size(); ++k)
        for (size_t i = 0; i < total.size(); ++i) {
            total[i].n += parts[k][i].n;
            total[i].r += parts[k][i].r;
            total[i].g += parts[k][i].g;
            total[i].b += parts[k][i].b;
            total[i].squares += parts[k][i].squares;
        }
    return total;
}

// Wu's greedy orthogonal bipartition of colour space: boxes of histogram cells, each time
// the box of the largest variance cut where the cut removes the most of it.
class WuCuts {
public:
    // Bounds run from 0 to 32 on each axis. As the lower one is exclusive, two boxes that touch
    // share the same number, and a box whose bounds differ by 1 is one cell thick and cannot be
    // cut along that axis.
    struct Box {
        int r0, r1, g0, g1, b0, b1; // lower bounds exclusive, upper inclusive
    };
    explicit WuCuts(const Histogram& h)
    {
        // One entry more than there are cells on each axis: the entries at index 0 stay zero, so a
        // box that starts at bound 0 needs no special case in Volume.
        constexpr int S = kSide + 1;
        for (auto* m : {&wt_, &mr_, &mg_, &mb_}) m->assign(S * S * S, 0);
        m2_.assign(S * S * S, 0);
        for (int r = 0; r < kSide; ++r)
            for (int g = 0; g < kSide; ++g)
                for (int b = 0; b < kSide; ++b) {
                    const Cell& c = h[size_t(r << 10 | g << 5 | b)];
                    const size_t i = At(r + 1, g + 1, b + 1);
                    wt_[i] = int64_t(c.n);
                    mr_[i] = int64_t(c.r);
                    mg_[i] = int64_t(c.g);
                    mb_[i] = int64_t(c.b);
                    m2_[i] = double(c.squares);
                }
        // Cumulative moments: each entry the sum over the box from the origin to it.
        for (int axis = 0; axis < 3; ++axis)
            for (int r = 1; r < S; ++r)
                for (int g = 1; g < S; ++g)
                    for (int b = 1; b < S; ++b) {
                        const size_t i = At(r, g, b);
                        // One pass per axis turns the cell values into sums along r, then over r
                        // and g, then over the whole box. The loops go upwards, so the entry
                        // before this one already holds its sum for the current pass.
                        const size_t j = axis == 0 ? At(r - 1, g, b) : axis == 1 ? At(r, g - 1, b) : At(r, g, b - 1);
                        wt_[i] += wt_[j];
                        mr_[i] += mr_[j];
                        mg_[i] += mg_[j];
                        mb_[i] += mb_[j];
                        m2_[i] += m2_[j];
                    }
    }

    // Returns at most the requested number of colours, fewer when no box is left worth cutting.
    // The number must be at least 1, as the whole space is box 0.
    std::vector<uint32_t> Palette(int colours)
    {
        std::vector<Box> boxes(static_cast<size_t>(colours));
        std::vector<double> variance(size_t(colours), 0);
        boxes[0] = {0, kSide, 0, kSide, 0, kSide};
        int made = 1, next = 0;
        while (made < colours) {
            // Cut shrinks the chosen box and writes the other half to the next free slot. The
            // first round tries box 0 without looking at its variance, which has not been worked
            // out yet.
            if (Cut(boxes[size_t(next)], boxes[size_t(made)])) {
                variance[size_t(next)] = Variance(boxes[size_t(next)]);
                variance[size_t(made)] = Variance(boxes[size_t(made)]);
                ++made;
            } else {
                // Zero keeps a box that cannot be cut from being chosen again, otherwise the loop
                // would pick it forever.
                variance[size_t(next)] = 0;
            }
            next = int(std::max_element(variance.begin(), variance.begin() + made) - variance.begin());
            if (variance[size_t(next)] <= 0) break;
        }
        std::vector<uint32_t> palette;
        for (int i = 0; i < made; ++i) {
            const Box& b = boxes[size_t(i)];
            const int64_t w = Volume(b, wt_);
            // Cut leaves pixels in both halves, so a box without any occurs only when the picture
            // has none, and the palette is then empty.
            if (w <= 0) continue;
            // Adding half the weight rounds to the nearest: a sum of 7 over 2 pixels gives (7 + 1)
            // / 2 = 4.
            auto mean = [w](int64_t sum) { return int(std::clamp<int64_t>((sum + w / 2) / w, 0, 255)); };
            palette.push_back(Rgb(mean(Volume(b, mr_)), mean(Volume(b, mg_)), mean(Volume(b, mb_))));
        }
        return palette;
    }

private:
    static size_t At(int r, int g, int b) { return size_t((r * (kSide + 1) + g) * (kSide + 1) + b); }

    // Sum over a box from its eight corners in the cumulative table: the parts below the lower
    // bounds are subtracted, and those subtracted twice are added back.
    template <typename T>
    static T Volume(const Box& c, const std::vector<T>& m)
    {
        return m[At(c.r1, c.g1, c.b1)] - m[At(c.r1, c.g1, c.b0)] - m[At(c.r1, c.g0, c.b1)] + m[At(c.r1, c.g0, c.b0)] -
               m[At(c.r0, c.g1, c.b1)] + m[At(c.r0, c.g1, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
    }
    // The part of Volume that does not depend on the cut along the axis, and the part that does.
    static int64_t Bottom(const Box& c, int axis, const std::vector<int64_t>& m)
    {
        switch (axis) {
        case 0: return -m[At(c.r0, c.g1, c.b1)] + m[At(c.r0, c.g1, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
        case 1: return -m[At(c.r1, c.g0, c.b1)] + m[At(c.r1, c.g0, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
        default: return -m[At(c.r1, c.g1, c.b0)] + m[At(c.r1, c.g0, c.b0)] + m[At(c.r0, c.g1, c.b0)] - m[At(c.r0, c.g0, c.b0)];
        }
    }
    // Bottom plus Top is the sum over the box cut short at the given bound, which is included.
    // Trying another cut position thus costs four lookups per table, not eight.
    static int64_t Top(const Box& c, int axis, int at, const std::vector<int64_t>& m)
    {
        switch (axis) {
        case 0: return m[At(at, c.g1, c.b1)] - m[At(at, c.g1, c.b0)] - m[At(at, c.g0, c.b1)] + m[At(at, c.g0, c.b0)];
        case 1: return m[At(c.r1, at, c.b1)] - m[At(c.r1, at, c.b0)] - m[At(c.r0, at, c.b1)] + m[At(c.r0, at, c.b0)];
        default: return m[At(c.r1, c.g1, at)] - m[At(c.r1, c.g0, at)] - m[At(c.r0, c.g1, at)] + m[At(c.r0, c.g0, at)];
        }
    }
    // Sum of the squared distances of the pixels from their mean, not divided by their number, so
    // well-filled boxes are cut sooner. Two pixels that differ only in red, 10 and 20, give 500 -
    // 30 * 30 / 2 = 50, which is 5 * 5 twice.
    double Variance(const Box& c) const
    {
        const double w = double(Volume(c, wt_));
        if (w <= 0) return 0;
        const double r = double(Volume(c, mr_)), g = double(Volume(c, mg_)), b = double(Volume(c, mb_));
        return Volume(c, m2_) - (r * r + g * g + b * b) / w;
    }
    // The best cut along the axis: the sum of the two halves' squared sums over weights, which
    // is largest where the variance left is smallest. at is -1 when no cut leaves two halves.
    double Maximize(const Box& c, int axis, int first, int last, int& at) const
    {
        const int64_t baseR = Bottom(c, axis, mr_), baseG = Bottom(c, axis, mg_), baseB = Bottom(c, axis, mb_),
                      baseW = Bottom(c, axis, wt_);
        const int64_t wholeR = Volume(c, mr_), wholeG = Volume(c, mg_), wholeB = Volume(c, mb_), wholeW = Volume(c, wt_);
        double best = 0;
        at = -1;
        // The cells up to and including i go to the first half. The callers start one above the
        // lower bound and stop before the upper one, so each half is at least one cell thick.
        for (int i = first; i < last; ++i) {
            const int64_t r = baseR + Top(c, axis, i, mr_), g = baseG + Top(c, axis, i, mg_),
                          b = baseB + Top(c, axis, i, mb_), w = baseW + Top(c, axis, i, wt_);
            // A cut with all the pixels on one side separates nothing, and its empty half would
            // mean a division by zero.
            if (w == 0 || w == wholeW) continue;
            auto part = [](double pr, double pg, double pb, double pw) { return (pr * pr + pg * pg + pb * pb) / pw; };
            const double value = part(double(r), double(g), double(b), double(w)) +
                                 part(double(wholeR - r), double(wholeG - g), double(wholeB - b), double(wholeW - w));
            if (value > best) {
                best = value;
                at = i;
            }
        }
        return best;
    }
    bool Cut(Box& first, Box& second) const
    {
        int at[3];
        const double best[3] = {Maximize(first, 0, first.r0 + 1, first.r1, at[0]),
                                Maximize(first, 1, first.g0 + 1, first.g1, at[1]),
                                Maximize(first, 2, first.b0 + 1, first.b1, at[2])};
        // Equal gains go to red before green and green before blue.
        const int axis = best[0] >= best[1] && best[0] >= best[2] ? 0 : best[1] >= best[2] ? 1 : 2;
        // A best axis without a cut has a gain of 0, so the other two have none either and the box
        // cannot be divided. Both boxes are left as they were.
        if (at[axis] < 0) return false;
        // The copy has to come before the bounds change. A cut at 12 of a box from 0 to 32 then
        // leaves 0 to 12 in the first and 12 to 32 in the second, with no cell lost or shared.
        second = first;
        switch (axis) {
        case 0: second.r0 = first.r1 = at[0]; break;
        case 1: second.g0 = first.g1 = at[1]; break;
        default: second.b0 = first.b1 = at[2]; break;
        }
        return true;
    }

    // Cumulative pixel counts and sums of red, green and blue, indexed through At.
    std::vector<int64_t> wt_, mr_, mg_, mb_;
    // Cumulative sums of squares, used only by Variance.
    std::vector<double> m2_;
};

int Distance(uint32_t a, int r, int g, int b)
{
    const int dr = Red(a) - r, dg = Green(a) - g, db = Blue(a) - b;
    return dr * dr + dg * dg + db * db;
}

// Moves each palette colour to the mean of the histogram cells nearest to it: Wu's boxes
// are cut along the axes, the colours they stand for need not be.
void Refine(std::vector<uint32_t>& palette, const Histogram& h)
{
    // The mean colour of a filled cell and its pixel count, so a round goes through at most 32768
    // samples however large the picture is.
    struct Sample {
        float r, g, b;
        uint64_t n;
    };
    std::vector<Sample> samples;
    for (const Cell& c : h)
        if (c.n) samples.push_back({float(double(c.r) / double(c.n)), float(double(c.g) / double(c.n)),
                                    float(double(c.b) / double(c.n)), c.n});
    const int count = int(samples.size());
    // Each round assigns the samples to the colours as the round before left them. The palette
    // changes only after the workers have finished, so they can read it without a lock.
    for (int round = 0; round < 4; ++round) {
        struct Sum {
            double r = 0, g = 0, b = 0, n = 0;
        };
        std::vector<std::vector<Sum>> parts(size_t(Workers(count)), std::vector<Sum>(palette.size()));
        InRanges(count, [&](int i0, int i1, int worker) {
            std::vector<Sum>& sums = parts[size_t(worker)];
            for (int i = i0; i < i1; ++i) {
                const Sample& s = samples[size_t(i)];
                int best = 0;
                float bestDistance = 1e30f;
                for (size_t k = 0; k < palette.size(); ++k) {
                    const float dr = float(Red(palette[k])) - s.r, dg = float(Green(palette[k])) - s.g,
                                db = float(Blue(palette[k])) - s.b;
                    const float d = dr * dr + dg * dg + db * db;
                    // On a tie the entry with the lower index keeps the sample.
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = int(k);
                    }
                }
                Sum& sum = sums[size_t(best)];
                const double n = double(s.n);
                sum.r += s.r * n;
                sum.g += s.g * n;
                sum.b += s.b * n;
                sum.n += n;
            }
        });
        for (size_t k = 0; k < palette.size(); ++k) {
            Sum total;
            for (const auto& part : parts) {
                total.r += part[k].r;
                total.g += part[k].g;
                total.b += part[k].b;
                total.n += part[k].n;
            }
            // An entry that is nearest to no sample keeps its colour, which also avoids dividing
            // by zero.
            if (total.n <= 0) continue;
            // Cells count by their pixels: red 10 with 3 pixels and red 20 with 1 give 50 / 4 =
            // 12.5, rounded to 13.
            auto mean = [&](double sum) { return int(std::clamp(std::lround(sum / total.n), 0L, 255L)); };
            palette[k] = Rgb(mean(total.r), mean(total.g), mean(total.b));
        }
    }
}

// The nearest palette entry of a colour. For a large picture, from a table of the two entries
// nearest to the centre of each colour's cell on 6 bits a channel: the colour takes the nearer
// of those two to itself, which is nearly always its nearest of all. A picture with fewer
// pixels than the table has cells is searched directly.
class NearestTable {
public:
    NearestTable(const std::vector<uint32_t>& palette, uint64_t pixels) : palette_(palette)
    {
        // Without a table Find searches the palette for each call. A picture of 400 by 300, 120000
        // pixels, goes that way; one of 512 by 512, exactly 262144, gets the table.
        if (pixels < kCells) return;
        pairs_.resize(kCells);
        // The 64 red slices are few but heavy, hence a unit size of 1 in the call: the default of
        // 16 would allow only 4 workers. Each slice writes its own part of the table. The colour
        // looked up is the middle of its cell, such as 42 for the values 40 to 43.
        InRanges(64, [&](int r0, int r1, int) {
            for (int r = r0; r < r1; ++r)
                for (int g = 0; g < 64; ++g)
                    for (int b = 0; b < 64; ++b) pairs_[size_t(r << 12 | g << 6 | b)] = TwoNearest(r * 4 + 2, g * 4 + 2, b * 4 + 2);
        }, 1);
    }
    int Find(int r, int g, int b) const
    {
        if (pairs_.empty()) return TwoNearest(r, g, b)[0];
        const std::array<uint8_t, 2> pair = pairs_[size_t((r >> 2) << 12 | (g >> 2) << 6 | b >> 2)];
        // Measured from the colour itself, not from the cell's centre. On a tie the entry nearer
        // to the centre stays.
        return Distance(palette_[pair[1]], r, g, b) < Distance(palette_[pair[0]], r, g, b) ? pair[1] : pair[0];
    }

private:
    static constexpr size_t kCells = size_t(1) << 18;
    std::array<uint8_t, 2> TwoNearest(int r, int g, int b) const
    {
        int best = 0, second = 0, bestDistance = INT_MAX, secondDistance = INT_MAX;
        for (int i = 0; i < int(palette_.size()); ++i) {
            const int d = Distance(palette_[size_t(i)], r, g, b);
            // The old best moves down to second place. Entries at equal distance keep their
            // palette order, so the earlier one is preferred.
            if (d < bestDistance) {
                second = best;
                secondDistance = bestDistance;
                best = i;
                bestDistance = d;
            } else if (d < secondDistance) {
                second = i;
                secondDistance = d;
            }
        }
        // With a palette of one entry no second was found, and the best is given twice so that
        // both indices are valid. Indices are stored as bytes, so a palette may have at most 256
        // entries.
        return {uint8_t(best), uint8_t(secondDistance == INT_MAX ? best : second)};
    }
    // Held by reference: the palette must outlive the table and stay unchanged, since the stored
    // pairs are indices into it.
    const std::vector<uint32_t>& palette_;
    std::vector<std::array<uint8_t, 2>> pairs_;
};

// Widened before multiplying, so the product is not cut to 32 bits.
uint64_t Pixels(const SourceRows& s) { return uint64_t(s.width) * uint64_t(s.height); }

void MapColours(const SourceRows& s, const std::vector<uint32_t>& palette, QImage& out)
{
    // Built before the workers start and only read by them.
    const NearestTable table(palette, Pixels(s));
    InRanges(s.height, [&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = s.Row(y);
            uint32_t* o = OutRow(out, y);
            for (int x = 0; x < s.width; ++x, p += s.pixelBytes)
                o[x] = Opaque(palette[size_t(table.Find(p[2], p[1], p[0]))]);
        }
    });
}

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Floyd-Steinberg error diffusion: each pixel's error, in sixteenths, goes 7 to the right, 3
// below left, 5 below and 1 below right. read gives a pixel's Channels values, choose the
// output colour of the values with the error that reached them, and the new error. One
// thread: each pixel needs the errors of the pixels before it, and rows run in step with
// each other cost more in waiting than they gain whenever the machine is busy.
template <int Channels, class Read, class Choose>
void Diffuse(const SourceRows& s, QImage& out, Read read, Choose choose)
{
    // This row's errors and the next row's, with a spare column on each side.
    const size_t rowValues = size_t(s.width + 2) * Channels;
    std::vector<int32_t> errors(rowValues, 0), below(rowValues, 0);
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* p = s.Row(y);
        uint32_t* o = OutRow(out, y);
        for (int x = 0; x < s.width; ++x, p += s.pixelBytes) {
            int v[Channels], e[Channels];
            read(p, v);
            // Pixel x uses column x + 1, so the first pixel's share to the lower left and the last
            // one's shares to the right land in the spare columns, which no pixel reads.
            int32_t* here = errors.data() + size_t(x + 1) * Channels;
            int32_t* under = below.data() + size_t(x + 1) * Channels;
            // The stored errors are sixteenths; adding 8 before the shift rounds to the nearest,
            // so -20 becomes -1. Clamping drops what goes beyond 0 to 255, which keeps errors from
            // building up where the palette cannot reach a colour.
            for (int c = 0; c < Channels; ++c) v[c] = Clamp255(v[c] + ((here[c] + 8) >> 4));
            o[x] = choose(v, e);
            for (int c = 0; c < Channels; ++c) {
                // The four weights add up to 16, so the error is passed on whole. An error of 32
                // adds 224, 96, 160 and 32, which by themselves come to 14, 6, 10 and 2 when read
                // back.
                here[Channels + c] += e[c] * 7;
                under[c - Channels] += e[c] * 3;
                under[c] += e[c] * 5;
                under[Channels + c] += e[c];
            }
        }
        // The errors gathered for the next row become the current ones, and the used buffer is
        // emptied to gather those of the row after it.
        std::swap(errors, below);
        std::fill(below.begin(), below.end(), 0);
    }
}

void DitherColours(const SourceRows& s, const std::vector<uint32_t>& palette, QImage& out)
{
    const NearestTable table(palette, Pixels(s));
    Diffuse<3>(
        s, out, [](const uint8_t* p, int* v) { v[0] = p[2], v[1] = p[1], v[2] = p[0]; },
        [&](const int* v, int* e) {
            const uint32_t c = palette[size_t(table.Find(v[0], v[1], v[2]))];
            // Taken from the clamped values that were looked up, so an error stays within 255
            // either way.
            e[0] = v[0] - Red(c), e[1] = v[1] - Green(c), e[2] = v[2] - Blue(c);
            return Opaque(c);
        });
}

// The weights add up to 256, so white gives exactly 255. Full red gives 77 and full green 150,
// which the threshold of 128 turns into black and white.
int Luminance(const uint8_t* bgr) { return (77 * bgr[2] + 151 * bgr[1] + 28 * bgr[0] + 128) >> 8; }

void BlackAndWhite(const SourceRows& s, bool dither, QImage& out)
{
    constexpr uint32_t kWhite = Opaque(0xFFFFFF), kBlack = Opaque(0);
    if (!dither) {
        InRanges(s.height, [&](int y0, int y1, int) {
            for (int y = y0; y < y1; ++y) {
                const uint8_t* p = s.Row(y);
                uint32_t* o = OutRow(out, y);
                for (int x = 0; x < s.width; ++x, p += s.pixelBytes) o[x] = Luminance(p) >= 128 ? kWhite : kBlack;
            }
        });
        return;
    }
    Diffuse<1>(
        s, out, [](const uint8_t* p, int* v) { v[0] = Luminance(p); },
        [](const int* v, int* e) {
            // In an even grey of 100 the first pixel turns black with an error of 100. Its right
            // neighbour receives 44, reaches 144 and turns white with an error of -111, and so the
            // mix of both keeps the average tone.
            const bool white = v[0] >= 128;
            e[0] = v[0] - (white ? 255 : 0);
            return white ? kWhite : kBlack;
        });
}

} // namespace

// Borrows the image's pixels without copying, so the image must stay alive and unchanged while the
// rows are in use. It must have 4 bytes a pixel in B, G, R order.
SourceRows RowsOf(const QImage& rgb32)
{
    return {rgb32.constBits(), size_t(rgb32.bytesPerLine()), rgb32.width(), rgb32.height(), 4, false};
}

std::vector<uint32_t> FixedPalette256()
{
    // These come first, so on equal distance they win over the same colour in the cube or the
    // greys.
    std::vector<uint32_t> palette(kFrameColors.begin(), kFrameColors.end());
    // A cube of 216 colours, with channel values 0, 51, 102, 153, 204 and 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.push_back(Rgb(r * 51, g * 51, b * 51));
    // 24 greys from 8 to 238 in steps of 10, finer than those of the cube. Cube and greys make 240
    // entries, which leaves 16 for the colours before them if the indices are to fit a byte.
    for (int i = 0; i < 24; ++i) palette.push_back(Rgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));
    return palette;
}

// One histogram serves both steps, so the picture is read only once here. The result may have
// fewer colours than asked for.
std::vector<uint32_t> FittedPalette(const SourceRows& source, int colours)
{
    const Histogram h = Histogram5(source);
    std::vector<uint32_t> palette = WuCuts(h).Palette(colours);
    Refine(palette, h);
    return palette;
}

bool ConvertColors(const SourceRows& source, int bits, bool fixedPalette, bool dither, QImage& out)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    // Gives out new pixels, so the source must not be a view of the same image.
    if (!Allocate(out, uint64_t(source.width), uint64_t(source.height))) return false;
    const int colours = bits == 4 ? 16 : 256;
    // A picture that already fits the depth is copied exactly, with no fitting or dithering. A
    // fixed palette rules this out, since the picture's own colours need not be in it, and at 24
    // bits the count is skipped.
    if (bits == 24 || (bits != 1 && !fixedPalette && FewColours(source, colours))) {
        CopyColours(source, out);
        return true;
    }
    // One bit has just black and white, so the choice between a fixed and a fitted palette has no
    // effect.
    if (bits == 1) {
        BlackAndWhite(source, dither, out);
        return true;
    }
    const std::vector<uint32_t> palette = !fixedPalette ? FittedPalette(source, colours)
                                          : bits == 4   ? std::vector<uint32_t>(kFrameColors.begin(), kFrameColors.end())
                                                        : FixedPalette256();
    if (dither)
        DitherColours(source, palette, out);
    else
        MapColours(source, palette, out);
    return true;
}

} // namespace imgkit
