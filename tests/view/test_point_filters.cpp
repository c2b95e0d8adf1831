// The point filters' pixel rules and the frame effect's bands, on small rows made here.
#include "view/Filters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using filters::TFilterRows;

// A pixel as the rows hold it.
constexpr uint32_t Px(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
constexpr uint32_t Grey(int v) { return Px(v, v, v); }

// A source and a result of one size, the result filled with a mark no filter writes.
struct Rows {
    static constexpr uint32_t kUnwritten = 0x12345678;
    int w, h;
    std::vector<uint32_t> in, out;
    std::vector<const uint32_t*> inRows;
    std::vector<uint32_t*> outRows;
    TFilterRows r;

    Rows(int width, int height, uint32_t fill) : w(width), h(height), in(size_t(w) * h, fill), out(size_t(w) * h, kUnwritten)
    {
        for (int y = 0; y < h; ++y) {
            inRows.push_back(in.data() + size_t(y) * w);
            outRows.push_back(out.data() + size_t(y) * w);
        }
        r.In = inRows.data();
        r.Out = outRows.data();
        r.Width = w;
        r.Height = h;
    }
    explicit Rows(const std::vector<uint32_t>& row) : Rows(int(row.size()), 1, 0) { in = row; }
    uint32_t& In(int x, int y) { return in[size_t(y) * w + x]; }
    uint32_t Out(int x, int y) const { return out[size_t(y) * w + x]; }
};

// One row of pixels through a row kernel.
template <typename Kernel>
std::vector<uint32_t> Filtered(const std::vector<uint32_t>& pixels, Kernel kernel)
{
    Rows rows(pixels);
    kernel(rows.r, 0);
    return rows.out;
}

// The 256 channel values as grey pixels.
std::vector<uint32_t> AllGreys()
{
    std::vector<uint32_t> row;
    for (int v = 0; v < 256; ++v) row.push_back(Grey(v));
    return row;
}

TEST(PointFilters, ContrastTableMatchesTheSampleRowsAndEdgeCases)
{
    struct Case {
        int a, b;
        std::vector<std::pair<int, int>> values; // (i, T[i])
    };
    const Case cases[] = {
        {50, 0, {{20, 24}, {50, 62}, {100, 124}, {128, 159}, {200, 248}, {255, 255}}},
        {0, 50, {{20, 0}, {50, 0}, {100, 62}, {128, 97}, {200, 186}, {255, 255}}},
        {30, 20, {{20, 0}, {50, 37}, {100, 99}, {128, 134}, {200, 223}, {255, 255}}},
        {-50, 0, {{20, 16}, {50, 40}, {100, 80}, {128, 102}, {200, 160}, {255, 205}}},
        {0, -50, {{20, 0}, {50, 0}, {100, 40}, {128, 62}, {200, 120}, {255, 164}}},
        {-20, -30, {{20, 0}, {50, 16}, {100, 56}, {128, 78}, {200, 136}, {255, 180}}},
        // Both at the top: everything up to 100 black, from 155 up white.
        {100, 100, {{0, 0}, {100, 0}, {128, 129}, {154, 250}, {155, 255}, {255, 255}}},
        // Both at the bottom: almost black.
        {-100, -100, {{0, 0}, {100, 0}, {255, 33}}},
        // Opposite signs, only from the settings: raises with lo = -30.
        {50, -30, {{0, 32}, {255, 255}}},
    };
    for (const Case& c : cases) {
        int32_t table[256];
        filters::ContrastTable(c.a, c.b, table);
        for (auto [i, t] : c.values) EXPECT_EQ(table[i], t) << "a " << c.a << ", b " << c.b << ", T[" << i << "]";
        for (int i = 0; i < 256; ++i) ASSERT_TRUE(table[i] >= 0 && table[i] <= 255) << c.a << ", " << c.b << ": " << i;
    }
}

TEST(PointFilters, ContrastMapsEachChannelThroughTheTable)
{
    int32_t table[256];
    filters::ContrastTable(30, 20, table);
    const auto out = Filtered({Px(20, 128, 200), Px(200, 20, 128)},
                              [&](const TFilterRows& r, int y) { filters::ContrastRow(r, y, table); });
    EXPECT_EQ(out, (std::vector<uint32_t>{Px(0, 134, 223), Px(223, 0, 134)}));
}

TEST(PointFilters, BrightnessScalesUpAndDownWithTruncation)
{
    struct Case {
        int p;
        uint32_t in, out;
    };
    const Case cases[] = {
        {50, Px(100, 200, 0), Px(150, 255, 0)},
        {-50, Px(200, 100, 1), Px(133, 66, 0)},
        {-100, Px(255, 201, 2), Px(127, 100, 1)},
        {100, Px(127, 128, 255), Px(254, 255, 255)},
        {1, Px(99, 100, 255), Px(99, 101, 255)},
    };
    for (const Case& c : cases) {
        const auto out = Filtered({c.in}, [&](const TFilterRows& r, int y) { filters::BrightnessRow(r, y, c.p); });
        EXPECT_EQ(out[0], c.out) << "p " << c.p;
    }
}

TEST(PointFilters, NegativeInvertsEachChannelAndTwiceGivesTheOriginal)
{
    const std::vector<uint32_t> pixels{Px(0, 128, 255), Px(1, 2, 3), Grey(255)};
    const auto negative = [](const TFilterRows& r, int y) { filters::NegativeRow(r, y); };
    const auto once = Filtered(pixels, negative);
    EXPECT_EQ(once, (std::vector<uint32_t>{Px(255, 127, 0), Px(254, 253, 252), Grey(0)}));
    EXPECT_EQ(Filtered(once, negative), pixels);
}

TEST(PointFilters, PosterizationGivesExactlyTheLevelsOfEachBitCount)
{
    // bits, levels (L), step (m): the levels are 0, m, ..., (L - 1) m.
    const std::array<std::array<int, 3>, 7> table{{{1, 2, 255}, {2, 4, 85}, {3, 8, 36}, {4, 16, 17}, {5, 32, 8},
                                                   {6, 64, 4}, {7, 128, 2}}};
    for (auto [bits, levels, m] : table) {
        const auto out = Filtered(AllGreys(), [&](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, bits); });
        const int q = 256 / levels;
        for (int v = 0; v < 256; ++v) ASSERT_EQ(out[v], Grey(v / q * m)) << bits << " bits, value " << v;
    }
    const auto three = Filtered({Px(31, 32, 255)}, [](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, 3); });
    EXPECT_EQ(three[0], Px(0, 36, 252));
    const auto one = Filtered({Px(127, 128, 0)}, [](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, 1); });
    EXPECT_EQ(one[0], Px(0, 255, 0));
}

TEST(PointFilters, RGBOffsetsAddPerChannelAndClamp)
{
    const std::vector<uint32_t> pixels{Px(0, 0, 0), Px(100, 50, 200), Px(255, 255, 255)};
    const auto extreme = Filtered(pixels, [](const TFilterRows& r, int y) { filters::RGBRow(r, y, -255, 0, 255); });
    EXPECT_EQ(extreme, (std::vector<uint32_t>{Px(0, 0, 255), Px(0, 50, 255), Px(0, 255, 255)}));
    const auto small = Filtered(pixels, [](const TFilterRows& r, int y) { filters::RGBRow(r, y, 10, -60, 56); });
    EXPECT_EQ(small, (std::vector<uint32_t>{Px(10, 0, 56), Px(110, 0, 255), Px(255, 195, 255)}));
}

TEST(PointFilters, SingleColourIsTheGreyOrTheTint)
{
    struct Case {
        uint32_t in;
        vcl::TColor tint; // a colour value: red in the low byte
        uint32_t out;
    };
    const Case cases[] = {
        {Px(100, 50, 200), 0xFF0000, Px(82, 82, 255)}, // blue tint
        {Px(100, 50, 200), 0x0000FF, Px(255, 82, 82)}, // red tint
        {Px(100, 50, 200), 0, Grey(82)},               // monochrome
        {Grey(255), 0x123456, Grey(255)},
        {Grey(0), 0x123456, Px(0x56, 0x34, 0x12)},
        {Px(255, 0, 0), 0, Grey(79)},
        {Px(0, 0, 255), 0, Grey(28)},
    };
    for (const Case& c : cases) {
        const auto out = Filtered({c.in}, [&](const TFilterRows& r, int y) { filters::MonoColorRow(r, y, c.tint); });
        EXPECT_EQ(out[0], c.out) << std::hex << c.in << " tint " << c.tint;
    }
}

// A long row runs a few pixels at a time; every one, the last ones of an odd width too, must
// be the one-pixel rule's, and nothing past the row may be written.
TEST(PointFilters, SingleColourOfALongRowIsThePixelRule)
{
    const int w = 4 * 700 + 3;
    Rows rows(w, 2, 0);
    for (int x = 0; x < w; ++x) rows.In(x, 0) = Px(x % 256, (x * 7 + 3) % 256, 255 - x % 253);
    rows.In(w - 1, 0) = Grey(255);
    rows.In(w - 4, 0) = Px(255, 255, 0);
    for (const vcl::TColor tint : {vcl::TColor(0), vcl::TColor(0x123456)}) {
        filters::MonoColorRow(rows.r, 0, tint);
        const uint32_t t = Px(tint & 0xFF, tint >> 8 & 0xFF, tint >> 16 & 0xFF);
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rows.In(x, 0);
            const int grey = (31 * int(c >> 16 & 0xFF) + 58 * int(c >> 8 & 0xFF) + 11 * int(c & 0xFF)) / 100;
            ASSERT_EQ(rows.Out(x, 0), Grey(grey) | t) << "x " << x << " tint " << std::hex << tint;
        }
        for (int x = 0; x < w; ++x) ASSERT_EQ(rows.Out(x, 1), Rows::kUnwritten) << x;
    }
}

TEST(PointFilters, ARowWritesOnlyItsOwnPixels)
{
    Rows rows(3, 3, Px(10, 20, 30));
    filters::BrightnessRow(rows.r, 1, 50);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(rows.Out(x, y), y == 1 ? Px(15, 30, 45) : Rows::kUnwritten);
}

// ---- the frame effect

// The result of all the bands' units on a uniform grey 100 picture, the result a copy of the
// source first, as the worker makes it; each pixel named by its band from its value.
std::vector<std::string> Layout(const filters::TFramingBands& bands, int w, int h,
                                const std::array<int, 4>& values /* top, left, bottom, right */)
{
    Rows rows(w, h, Grey(100));
    rows.out = rows.in;
    for (int u = 0; u < bands.Units(); ++u) bands.Unit(rows.r, u);
    std::vector<std::string> out(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rows.Out(x, y);
            char name = '?';
            if (c == Grey(100)) name = '.';
            for (int band = 0; band < 4; ++band)
                if (c == Grey(values[band])) name = "TLBR"[band];
            out[y] += name;
        }
    return out;
}

TEST(FramingBands, TenByTenWidthTwoFollowsTheWorkedLayout)
{
    const filters::TFramingBands bands(10, 10, 2, true, 200);
    EXPECT_EQ(bands.Half, 150);
    EXPECT_EQ(bands.Units(), 8);
    const std::vector<std::string> want{
        "TTTTTTTTTT", //
        "LTTTTTTTTR", //
        "LL......RR", "LL......RR", "LL......RR", "LL......RR", "LL......RR", "LL......RR",
        "LLBBBBBBBR", //
        "LBBBBBBBBB",
    };
    EXPECT_EQ(Layout(bands, 10, 10, {150, 200, 66, 50}), want);
}

TEST(FramingBands, FactorsFollowTheRatioAndTheLight)
{
    struct Case {
        bool fromLeft;
        int ratio;
        std::array<int, 4> values; // a channel of 100 in the top, left, bottom and right bands
    };
    const Case cases[] = {
        {true, 200, {150, 200, 66, 50}},
        {true, 105, {102, 105, 98, 95}},
        {true, 300, {200, 255, 50, 33}},
        {false, 200, {66, 50, 150, 200}},
    };
    for (const Case& c : cases) {
        const filters::TFramingBands bands(10, 10, 2, c.fromLeft, c.ratio);
        const auto layout = Layout(bands, 10, 10, c.values);
        // The middle of each edge and the centre.
        EXPECT_EQ(std::string() + layout[0][5] + layout[5][0] + layout[9][5] + layout[5][9] + layout[5][5], "TLBR.")
            << (c.fromLeft ? "left" : "right") << ", ratio " << c.ratio;
    }
}

TEST(FramingBands, BandsMeetInTheMiddleOfASmallPicture)
{
    // Width 10 on 7 x 5: every band stops at the middle; the centre belongs to none.
    const filters::TFramingBands bands(7, 5, 10, true, 200);
    EXPECT_EQ(bands.Units(), 2 + 3 + 3 + 4);
    const std::vector<std::string> want{"TTTTTTT", "LTTTTTR", "LL.BBRR", "LLBBBBR", "LBBBBBB"};
    EXPECT_EQ(Layout(bands, 7, 5, {150, 200, 66, 50}), want);

    const filters::TFramingBands single(1, 1, 10, true, 200);
    EXPECT_EQ(Layout(single, 1, 1, {150, 200, 66, 50}), std::vector<std::string>{"."});
}

TEST(FramingBands, WidthOneRunsFourUnits)
{
    const filters::TFramingBands bands(600, 400, 1, true, 200);
    EXPECT_EQ(bands.Units(), 4);
    EXPECT_EQ((std::array<int, 4>{bands.Top, bands.Left, bands.Bottom, bands.Right}), (std::array<int, 4>{1, 1, 1, 1}));
}

TEST(FramingBands, SettingsOutsideTheDialogsRangesAreClamped)
{
    // Width 0 and ratios that would divide by zero: the dialog's smallest values instead.
    for (int ratio : {0, -100, 100}) {
        const filters::TFramingBands bands(10, 10, 0, false, ratio);
        EXPECT_EQ(bands.Band, 1);
        EXPECT_EQ(bands.Ratio, 105);
        EXPECT_EQ(bands.Half, 102);
        EXPECT_EQ(Layout(bands, 10, 10, {98, 95, 102, 105})[0], "TTTTTTTTTT");
    }
    EXPECT_EQ(filters::TFramingBands(10, 10, 5000, true, 9999).Ratio, 300);
}

} // namespace
