// The neighbourhood filters' pixel rules, on small pictures made here and run unit by unit as
// the filter frame runs them.
#include "view/Filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using filters::TFilterRows;

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr uint32_t kGuard = 0x0BADF00D; // around the picture: a write outside it shows
// Alpha is not FF here or in kGuard, so neither equals an opaque colour; a result pixel that a
// filter skips fails the comparison.
constexpr uint32_t kUnwritten = 0x00C0FFEE;

// Multiplying by 0x010101 repeats v in all three channels, 0x1C giving 0x1C1C1C. v must be 0 to
// 255, or it carries into the next channel.
uint32_t Grey(int v) { return 0xFF000000u | uint32_t(v) * 0x010101u; }
uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A picture and its result, each row with guard pixels on both sides and guard rows above and
// below.
class Picture {
public:
    // Both buffers start as guards, then the inside gets the source colours and the unwritten
    // mark. The row pointers lead into this object's own vectors, which must not be resized; a
    // copied Picture would still point at the first one's buffers, so pass it by reference.
    Picture(int w, int h, const std::function<uint32_t(int, int)>& colour)
        : w_(w), h_(h), in_(Size(), kGuard), out_(Size(), kGuard)
    {
        for (int y = 0; y < h; ++y) {
            inRows_.push_back(&in_[At(0, y)]);
            outRows_.push_back(&out_[At(0, y)]);
            for (int x = 0; x < w; ++x) {
                in_[At(x, y)] = colour(x, y);
                out_[At(x, y)] = kUnwritten;
            }
        }
    }
    // The pointers are valid only while this Picture lives. Input rows are const, output rows
    // writable.
    TFilterRows Rows() const { return {inRows_.data(), outRows_.data(), w_, h_}; }
    uint32_t In(int x, int y) const { return in_[At(x, y)]; }
    uint32_t Out(int x, int y) const { return out_[At(x, y)]; }
    int Width() const { return w_; }
    int Height() const { return h_; }

    // Every result pixel, rows top to bottom.
    std::vector<uint32_t> Result() const
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) all.push_back(Out(x, y));
        return all;
    }
    // Same order as Result(), so the two vectors compare directly when a filter should change
    // nothing.
    std::vector<uint32_t> Source() const
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) all.push_back(In(x, y));
        return all;
    }
    // Looks at the result buffer only, since filters get the input as const. Each index is turned
    // back into picture coordinates, where guards are those outside 0 .. w - 1 or 0 .. h - 1.
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < out_.size(); ++i) {
            // For a picture 3 wide the stride is 21, so index 0 is (-9, -9) and index 198 is (0,
            // 0).
            const int x = int(i % Stride()) - kMargin, y = int(i / Stride()) - kMargin;
            if ((x < 0 || x >= w_ || y < 0 || y >= h_) && out_[i] != kGuard) return false;
        }
        return true;
    }

private:
    // A stray write shows up to nine pixels beyond any side. Past the right margin it would land
    // in the next row's left guard.
    static constexpr int kMargin = 9;
    size_t Stride() const { return size_t(w_ + 2 * kMargin); }
    size_t Size() const { return Stride() * size_t(h_ + 2 * kMargin); }
    size_t At(int x, int y) const { return size_t(y + kMargin) * Stride() + size_t(x + kMargin); }

    // Members are initialised in this order, and Size() reads w_ and h_, so they must stay ahead
    // of the buffers.
    int w_, h_;
    std::vector<uint32_t> in_, out_;
    std::vector<const uint32_t*> inRows_;
    std::vector<uint32_t*> outRows_;
};

// The units of each filter as the frame runs them.
void EveryRow(Picture& p, const std::function<void(const TFilterRows&, int)>& unit)
{
    // Every unit reads the untouched source and writes its own result row, so no row sees
    // another's output.
    for (int y = 0; y < p.Height(); ++y) unit(p.Rows(), y);
    // A fatal assertion leaves only this helper; the calling test still goes on to its own
    // comparisons.
    ASSERT_TRUE(p.GuardsIntact());
}
// These wrappers share the signature (Picture&, int), which lets the table in the last test hold
// them directly.
void EdgeEnhance(Picture& p, int strength)
{
    EveryRow(p, [strength](const TFilterRows& r, int y) { filters::EdgeEnhanceRow(r, y, strength); });
}
void Median(Picture& p, int strength)
{
    EveryRow(p, [strength](const TFilterRows& r, int y) { filters::MedianRow(r, y, strength); });
}
void Blur(Picture& p) { EveryRow(p, [](const TFilterRows& r, int y) { filters::BlurRow(r, y); }); }
void Mosaic(Picture& p, int b)
{
    // A unit here is a row of blocks, counted by rounding up: height 5 in blocks of 3 gives (5 +
    // 2) / 3 = 2, the second one cut short. b must be above zero.
    for (int row = 0; row < (p.Height() + b - 1) / b; ++row) filters::MosaicRow(p.Rows(), row, b);
    ASSERT_TRUE(p.GuardsIntact());
}
void Sobel(Picture& p, int strength, bool paint)
{
    // Only inner rows are units. The border pass has to come last because it copies finished inner
    // pixels; with a height under 3 the loop does not run and the border pass produces the whole
    // result.
    for (int y = 1; y < p.Height() - 1; ++y) filters::SobelRow(p.Rows(), y, strength, paint);
    filters::SobelBorder(p.Rows());
    ASSERT_TRUE(p.GuardsIntact());
}

// A picture of greys given row by row.
Picture Greys(int w, int h, const std::vector<int>& greys)
{
    // Row by row indexing, so greys must hold w * h values. Capturing by reference is enough
    // because the constructor calls the function before it returns.
    return Picture(w, h, [&](int x, int y) { return Grey(greys[size_t(y * w + x)]); });
}
std::vector<uint32_t> AsGreys(const std::vector<int>& greys)
{
    std::vector<uint32_t> out;
    for (int v : greys) out.push_back(Grey(v));
    return out;
}

// Pixels from a few colours, with different colours of equal key among them.
Picture Random(int w, int h, unsigned seed)
{
    // The first four colours all have the key 30, and (0, 255, 0) ties with (128, 127, 0) at 255.
    static const uint32_t kColours[] = {Rgb(30, 0, 0), Rgb(0, 30, 0), Rgb(0, 0, 30), Rgb(10, 10, 10), Rgb(200, 0, 0),
                                        Rgb(0, 255, 0), Rgb(90, 90, 90), Rgb(255, 255, 255), Rgb(0, 0, 0),
                                        Rgb(128, 127, 0)};
    // The standard fixes the output of mt19937, and the remainder is used instead of a library
    // distribution, so a seed gives the same picture on every platform.
    std::mt19937 random(seed);
    return Picture(w, h, [&](int, int) { return kColours[random() % std::size(kColours)]; });
}

// Pixels of any colour.
Picture Noise(int w, int h, unsigned seed)
{
    std::mt19937 random(seed);
    return Picture(w, h, [&](int, int) { return 0xFF000000u | (random() & 0xFFFFFF); });
}

// The sizes at which every pixel of a picture is a border pixel of the 3 x 3 block.
const std::vector<std::pair<int, int>> kThinSizes = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 6}, {6, 1}, {2, 7}, {7, 2}};

// ---- blur

struct BlurCase {
    std::string name;
    int w, h;
    // Grey values row by row, w * h of them in each.
    std::vector<int> source, result;
};

// The divisor is 4 in a corner, 6 on an edge and 9 inside, with the quotient cut off: 255 gives
// 63, 42 and 28. In a single row it is 2 at the ends and 3 between, so 90 at the end gives 45
// there and 30 beside it.
TEST(BlurRow, DividesEachBlockByThePixelsInThePicture)
{
    const std::vector<BlurCase> cases = {
        {"white centre of 3 x 3", 3, 3, {0, 0, 0, 0, 255, 0, 0, 0, 0}, {63, 42, 63, 42, 28, 42, 63, 42, 63}},
        {"white corner",
         4,
         3,
         {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {63, 42, 0, 0, 42, 28, 0, 0, 0, 0, 0, 0}},
        {"white inside", 5, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 28, 28, 28, 0, 0, 28, 28, 28, 0, 0, 28, 28, 28, 0, 0, 0, 0, 0, 0}},
        {"one column", 1, 3, {0, 255, 0}, {127, 85, 127}},
        {"one row", 4, 1, {255, 0, 0, 90}, {127, 85, 30, 45}},
        {"one pixel", 1, 1, {201}, {201}},
    };
    for (const BlurCase& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = Greys(c.w, c.h, c.source);
        Blur(p);
        EXPECT_EQ(p.Result(), AsGreys(c.result));
    }
}

TEST(BlurRow, KeepsChannelsApartAndUniformPicturesAsTheyAre)
{
    // The red centre has no blue, so each block that holds it sums one 9 fewer than it has pixels,
    // while the divisor still counts the centre.
    Picture red(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Rgb(255, 0, 0) : Rgb(0, 0, 9); });
    Blur(red);
    EXPECT_EQ(red.Out(0, 0), Rgb(63, 0, 6)); // (3 x 9) / 4
    EXPECT_EQ(red.Out(1, 0), Rgb(42, 0, 7)); // (5 x 9) / 6
    EXPECT_EQ(red.Out(1, 1), Rgb(28, 0, 8));

    // n equal values divided by n give the value back without rounding loss, so any difference is
    // an error in the sum or the divisor.
    Picture uniform(19, 4, [](int, int) { return Rgb(17, 140, 250); });
    Blur(uniform);
    EXPECT_EQ(uniform.Result(), uniform.Source());
}

// ---- edge enhancement

struct EdgeCase {
    std::string name;
    // centre and sides are greys, strength is a percentage, and result is the grey expected at the
    // centre.
    int centre, sides, strength, result;
};

// The new value is centre + 4 x (centre - sides) x strength / 100. For 100 against 90 at 50 that
// is 100 + 40 x 50 / 100 = 120. Rounding down instead of toward zero would turn the first case
// into 98.
TEST(EdgeEnhanceRow, AddsTheScaledLaplacianTruncatedAndClamped)
{
    const std::vector<EdgeCase> cases = {
        {"truncated toward zero below", 100, 101, 30, 99}, // -4 x 30 / 100 = -1
        {"truncated toward zero above", 100, 99, 30, 101},
        {"an exact quotient", 100, 175, 21, 37}, // -300 x 21 / 100 = -63
        {"full strength", 100, 90, 100, 140},
        {"half strength", 100, 90, 50, 120},
        {"clamped high", 255, 0, 100, 255},
        {"clamped low", 0, 255, 100, 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A checkerboard: the centres' side neighbours are all `sides`; the inner centres at
        // x = 1 .. 9 go both through the pixels taken a few at a time and the ones left over.
        Picture p(11, 3, [&](int x, int y) { return Grey((x + y) % 2 ? c.sides : c.centre); });
        EdgeEnhance(p, c.strength);
        // In row 1 the odd columns hold the centre colour.
        for (int x = 1; x < 10; x += 2) EXPECT_EQ(p.Out(x, 1), Grey(c.result)) << x;
        // Border pixels lack a full set of side neighbours and must come through unchanged.
        for (int x = 0; x < 11; ++x) {
            EXPECT_EQ(p.Out(x, 0), p.In(x, 0));
            EXPECT_EQ(p.Out(x, 2), p.In(x, 2));
        }
        EXPECT_EQ(p.Out(0, 1), p.In(0, 1));
        EXPECT_EQ(p.Out(10, 1), p.In(10, 1));
    }
}

TEST(EdgeEnhanceRow, ChannelsApartAndThinPicturesCopied)
{
    // Red gains, green loses, blue stays: each channel has its own neighbours.
    Picture p(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Rgb(100, 100, 100) : Rgb(90, 110, 100); });
    EdgeEnhance(p, 100);
    // Red is 100 + 4 x (100 - 90) = 140, green 100 + 4 x (100 - 110) = 60.
    EXPECT_EQ(p.Out(1, 1), Rgb(140, 60, 100));

    for (auto [w, h] : kThinSizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Picture thin = Random(w, h, unsigned(w * 31 + h));
        EdgeEnhance(thin, 100);
        EXPECT_EQ(thin.Result(), thin.Source());
    }
}

// ---- noise removal

// The rule as written: gather the block's pixels in the picture, sort part way by key with
// equal keys left in place, take the middle entry if its key is far enough from the pixel's.
uint32_t LiteralMedian(const Picture& p, int x, int y, int strength)
{
    std::vector<uint32_t> colour;
    std::vector<int> key;
    // The key is the plain sum of the channels, 0 to 765, so different colours can tie and the
    // order of equal keys decides which one wins.
    const auto keyOf = [](uint32_t c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF); };
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < p.Width() && y + dy >= 0 && y + dy < p.Height()) {
                colour.push_back(p.In(x + dx, y + dy));
                key.push_back(keyOf(colour.back()));
            }
    // m is 4 for a full block, 3 on an edge, 2 in a corner and 0 for a lone pixel. The threshold
    // falls from 255 at strength 0 through 127 at 50 to 0 at 100.
    const int n = int(key.size()), m = n / 2, threshold = (100 - strength) * 255 / 100;
    // Stops once entry m is settled. The exchange order is part of the rule: equal keys are not
    // swapped with each other, but a swap with a smaller key can carry one past its equal. Keys
    // 30a, 30b, 10 become 10, 30b, 30a, so a stable sort could pick another colour.
    for (int i = 0; i <= n / 2; ++i)
        for (int j = i + 1; j < n; ++j)
            if (key[j] < key[i]) {
                std::swap(key[i], key[j]);
                std::swap(colour[i], colour[j]);
            }
    // At threshold 0 the middle entry is taken even when its key equals the pixel's, which can
    // still change the colour.
    return std::abs(keyOf(p.In(x, y)) - key[m]) >= threshold ? colour[m] : p.In(x, y);
}

struct MedianCase {
    std::string name;
    int w, h;
    // Whole pixels rather than greys, since the cases with equal keys need colours that differ.
    std::vector<uint32_t> source, result;
    int strength;
};

TEST(MedianRow, TakesTheMiddleEntryWhereItsKeyIsFarEnough)
{
    const uint32_t r30 = Rgb(30, 0, 0), g30 = Rgb(0, 30, 0), b30 = Rgb(0, 0, 30), grey30 = Rgb(10, 10, 10);
    const uint32_t b = kBlack, w = kWhite;
    // Strength 0 needs a distance of 255, which white (765) passes and 254 misses; strength 50
    // needs 127. In a 2 x 2 picture every pixel's block is the whole picture, so all four results
    // are the same entry.
    const std::vector<MedianCase> cases = {
        {"lone white at 0 becomes black", 3, 3, {b, b, b, b, w, b, b, b, b}, {b, b, b, b, b, b, b, b, b}, 0},
        {"key 254 away stays at 0",
         3,
         3,
         {b, b, b, b, Rgb(254, 0, 0), b, b, b, b},
         {b, b, b, b, Rgb(254, 0, 0), b, b, b, b},
         0},
        {"127 away is replaced at 50",
         3,
         3,
         {b, b, b, b, Rgb(127, 0, 0), b, b, b, b},
         {b, b, b, b, b, b, b, b, b},
         50},
        {"126 away stays at 50",
         3,
         3,
         {b, b, b, b, Rgb(126, 0, 0), b, b, b, b},
         {b, b, b, b, Rgb(126, 0, 0), b, b, b, b},
         50},
        // Keys 120, 30, 90, 60 in block order: the third smallest, 90, is entry 2.
        {"a corner takes entry 2 of four", 2, 2, AsGreys({40, 10, 30, 20}), AsGreys({30, 30, 30, 30}), 100},
        // Equal keys never change places, so entry 2 is still the pixel below the corner.
        {"equal keys stay in place at 100", 2, 2, {r30, g30, b30, grey30}, {b30, b30, b30, b30}, 100},
        {"uniform picture unchanged at 100", 4, 3, std::vector<uint32_t>(12, g30), std::vector<uint32_t>(12, g30),
         100},
    };
    for (const MedianCase& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(c.w, c.h, [&](int x, int y) { return c.source[size_t(y * c.w + x)]; });
        Median(p, c.strength);
        EXPECT_EQ(p.Result(), c.result);
    }
}

// ---- mosaic

TEST(MosaicRow, EachBlockTakesItsTopLeftPixel)
{
    struct Case {
        int w, h, b;
    };
    // Covers blocks cut off at the right and bottom, a block larger than the picture, and a width
    // that divides evenly.
    for (const Case c : {Case{3, 3, 2}, Case{3, 3, 50}, Case{7, 5, 3}, Case{1, 1, 2}, Case{10, 4, 5}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " by " + std::to_string(c.b));
        // Red encodes the column and green the row, so a pixel taken from the wrong place cannot
        // look right.
        Picture p(c.w, c.h, [](int x, int y) { return Rgb(x * 20, y * 20, 7); });
        Mosaic(p, c.b);
        // x - x % b is the block's left column: with b = 3, x = 5 gives 3.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) EXPECT_EQ(p.Out(x, y), p.In(x - x % c.b, y - y % c.b)) << x << "," << y;
    }
}

// ---- outline extraction and drawing

// A picture black on the left three columns and `right` on the others.
Picture Step(int w, int h, uint32_t right)
{
    return Picture(w, h, [right](int x, int) { return x < 3 ? kBlack : right; });
}

// A white step gives a gradient of 4 x 255 = 1020 across it and none along it. At strength 1 that
// is sqrt(1020 x 1020 / 100) = 102, leaving 255 - 102 = 153; at 50 the root is far above 255 and
// is capped, giving black.
TEST(SobelRow, DarkensTheColumnsBesideAStep)
{
    struct Case {
        std::string name;
        uint32_t right;
        int strength;
        bool paint;
        uint32_t edge; // the last black and the first other column
    };
    const std::vector<Case> cases = {
        {"capped at strength 50", kWhite, 50, false, kBlack},
        {"g = 102 at strength 1", kWhite, 1, false, Grey(153)},
        // Red gives 102, green 40: 255 - (102 OR 40) = 145, not 255 - 102.
        {"channels ORed", Rgb(255, 100, 0), 1, false, Grey(145)},
        {"drawn over the picture", Rgb(255, 0, 0), 1, true, Grey(153)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = Step(6, 4, c.right);
        Sobel(p, c.strength, c.paint);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Only columns 2 and 3 have the step inside their block. The outer rows and
                // columns repeat their inner neighbours, so the same expectation holds for the
                // whole picture.
                const uint32_t grey = x == 2 || x == 3 ? c.edge : kWhite;
                // Drawing ANDs the grey with the source: white keeps the picture, black covers it,
                // and alpha stays FF.
                EXPECT_EQ(p.Out(x, y), c.paint ? grey & p.In(x, y) : grey) << x << "," << y;
            }
    }
}

TEST(SobelRow, UniformPictureWhiteOrAsItWas)
{
    // Each kernel sums to zero, so a flat area has no gradient and its grey is 255. As an outline
    // that is white; ANDed with the picture it changes nothing.
    const uint32_t colour = Rgb(0x33, 0x66, 0xCC);
    Picture outline(5, 4, [=](int, int) { return colour; });
    Sobel(outline, 100, false);
    EXPECT_EQ(outline.Result(), std::vector<uint32_t>(20, kWhite));

    Picture drawn(5, 4, [=](int, int) { return colour; });
    Sobel(drawn, 100, true);
    EXPECT_EQ(drawn.Result(), drawn.Source());
}

TEST(SobelBorder, CopiesTheNearestInnerPixelAndCornersTheirDiagonal)
{
    Picture p = Random(6, 5, 7);
    Sobel(p, 20, false);
    std::vector<uint32_t> inner;
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x) inner.push_back(p.Out(x, y));
    // Inner pixels that differ, so a copy from the wrong one shows.
    ASSERT_GT(std::set<uint32_t>(inner.begin(), inner.end()).size(), 2u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // Clamping to the inner area names the source pixel: (0, 0) reads (1, 1), (5, 4) reads
            // (4, 3), and inner pixels compare with themselves.
            EXPECT_EQ(p.Out(x, y), p.Out(std::clamp(x, 1, 4), std::clamp(y, 1, 3))) << x << "," << y;
        }
}

TEST(SobelBorder, ThinPicturesStayAsTheyWere)
{
    // There is no inner pixel to copy from at these sizes, so the source is expected back with
    // paint off as well, not a white outline.
    for (auto [w, h] : kThinSizes)
        for (bool paint : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            Picture p = Random(w, h, unsigned(w * 7 + h));
            Sobel(p, 100, paint);
            EXPECT_EQ(p.Result(), p.Source());
        }
}

// ---- every filter against its rule as written, one pixel at a time, on pictures wide enough
// for the pixels that run side by side and the ones left over at the end of a row

int Ch(uint32_t c, int shift) { return int(c >> shift & 0xFF); }
// Shifts for red, green and blue, in the order in which Rgb() takes its arguments; LiteralBlur
// relies on that for its sums.
constexpr int kChannels[3] = {16, 8, 0};

uint32_t LiteralEdge(const Picture& p, int x, int y, int strength)
{
    if (x == 0 || y == 0 || x == p.Width() - 1 || y == p.Height() - 1) return p.In(x, y);
    uint32_t v = 0xFF000000;
    for (int shift : kChannels) {
        const int c = Ch(p.In(x, y), shift);
        // s - c below is therefore four times the centre minus its four side neighbours.
        const int s = 5 * c - (Ch(p.In(x, y - 1), shift) + Ch(p.In(x, y + 1), shift) + Ch(p.In(x - 1, y), shift) +
                               Ch(p.In(x + 1, y), shift));
        // Multiplies before dividing, so only the final quotient is truncated. The clamp must come
        // before the shift, or a negative or large value would spill into other channels.
        v |= uint32_t(std::clamp((s - c) * strength / 100 + c, 0, 255)) << shift;
    }
    return v;
}

uint32_t LiteralBlur(const Picture& p, int x, int y)
{
    int sum[3] = {}, n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < p.Width() && y + dy >= 0 && y + dy < p.Height()) {
                // The pixel itself is always inside the picture, so n is at least 1 when it
                // divides.
                ++n;
                for (int i = 0; i < 3; ++i) sum[i] += Ch(p.In(x + dx, y + dy), kChannels[i]);
            }
    return Rgb(sum[0] / n, sum[1] / n, sum[2] / n);
}

// The whole picture, the border pass included.
std::vector<uint32_t> LiteralSobel(const Picture& p, int strength, bool paint)
{
    // The signs of the kernels do not matter to the result, because both sums are squared.
    static const int gxKernel[3][3] = {{1, 0, -1}, {2, 0, -2}, {1, 0, -1}};
    static const int gyKernel[3][3] = {{1, 2, 1}, {0, 0, 0}, {-1, -2, -1}};
    const int w = p.Width(), h = p.Height();
    std::vector<uint32_t> out(size_t(w * h));
    const auto at = [&](int x, int y) -> uint32_t& { return out[size_t(y * w + x)]; };
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            int any = 0;
            for (int shift : kChannels) {
                int gx = 0, gy = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        gx += gxKernel[dy + 1][dx + 1] * Ch(p.In(x + dx, y + dy), shift);
                        gy += gyKernel[dy + 1][dx + 1] * Ch(p.In(x + dx, y + dy), shift);
                    }
                // Neither sum can exceed 1020 in size, so the product stays within 2 x 1020 x 1020
                // x 100 = 208,080,000 and fits an int.
                const int32_t e = (gx * gx + gy * gy) * strength / 100;
                // The root is truncated and capped per channel before the OR. Values up to 255
                // ORed together stay within 255, so the subtraction below cannot go negative.
                any |= std::min(int(std::sqrt(double(e))), 255);
            }
            const uint32_t grey = uint32_t(255 - any) * 0x010101u;
            at(x, y) = 0xFF000000u | (paint ? grey & p.In(x, y) : grey);
        }
    // Top and bottom rows are filled before the side columns, whose loop includes the corners:
    // at(0, 0) takes at(1, 0), already a copy of at(1, 1). In the other order the corners would
    // get zeros. Width and height must be at least 3.
    for (int x = 1; x < w - 1; ++x) {
        at(x, 0) = at(x, 1);
        at(x, h - 1) = at(x, h - 2);
    }
    for (int y = 0; y < h; ++y) {
        at(0, y) = at(1, y);
        at(w - 1, y) = at(w - 2, y);
    }
    return out;
}

// The rule applied to every pixel of the picture.
std::vector<uint32_t> EachPixel(const Picture& p, const std::function<uint32_t(int, int)>& rule)
{
    std::vector<uint32_t> out;
    // Same order as Result(), so the vectors can be compared as they are.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) out.push_back(rule(x, y));
    return out;
}

TEST(NeighbourFilters, MatchTheirRulesAsWritten)
{
    // run changes a picture through the real filter, while rule works out the expected pixels from
    // the same picture's source, which run leaves as it was.
    struct Family {
        std::string name;
        std::vector<int> strengths;
        bool fewColours; // equal keys matter to the noise removal
        std::function<void(Picture&, int)> run;
        std::function<std::vector<uint32_t>(const Picture&, int)> rule;
    };
    // Blur ignores its strength; the single 0 only makes the loop run once for it.
    const std::vector<Family> families = {
        {"edge enhancement", {1, 30, 77, 100}, false, EdgeEnhance,
         [](const Picture& p, int s) { return EachPixel(p, [&](int x, int y) { return LiteralEdge(p, x, y, s); }); }},
        {"noise removal", {0, 50, 100}, true, Median,
         [](const Picture& p, int s) { return EachPixel(p, [&](int x, int y) { return LiteralMedian(p, x, y, s); }); }},
        {"blur", {0}, false, [](Picture& p, int) { Blur(p); },
         [](const Picture& p, int) { return EachPixel(p, [&](int x, int y) { return LiteralBlur(p, x, y); }); }},
        {"outline extraction", {1, 7, 50, 100}, false, [](Picture& p, int s) { Sobel(p, s, false); },
         [](const Picture& p, int s) { return LiteralSobel(p, s, false); }},
        {"outline drawing", {1, 7, 50, 100}, false, [](Picture& p, int s) { Sobel(p, s, true); },
         [](const Picture& p, int s) { return LiteralSobel(p, s, true); }},
    };
    for (const Family& f : families)
        for (int w : {1, 2, 3, 4, 5, 8, 9, 10, 11, 17, 26})
            for (int h : {1, 2, 3, 4, 7})
                for (int strength : f.strengths) {
                    // LiteralSobel would index beyond its buffer at these sizes.
                    if ((w < 3 || h < 3) && f.name.starts_with("outline")) continue; // below: they stay as they were
                    SCOPED_TRACE(f.name + " " + std::to_string(w) + " x " + std::to_string(h) + " at " +
                                 std::to_string(strength));
                    // The seed depends on the size alone, so all strengths of a filter are tried
                    // on the same picture.
                    const unsigned seed = unsigned(w * 100 + h);
                    Picture p = f.fewColours ? Random(w, h, seed) : Noise(w, h, seed);
                    f.run(p, strength);
                    // Stops at the first mismatch, and the trace names the filter, size and
                    // strength needed to repeat it.
                    ASSERT_EQ(p.Result(), f.rule(p, strength));
                }
}

} // namespace
