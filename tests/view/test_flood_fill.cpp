// The flood fill as a function over rows of pixels, without a window.
#include "view/FloodFill.h"

#include "graphics/GdiRaster.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using filters::TFillRun;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u;
// TColor keeps red in its low byte while the pixels keep it in bits 16 to 23, so 0x0000FF here and
// 0xFFFF0000 above are the same red.
constexpr vcl::TColor kPenRed = 0x0000FF;

// A picture of its own rows: '.' white, '#' black.
struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    // Pointers into px, one per row: px must not be resized after construction, and a copied
    // Picture would still point at the source's pixels.
    std::vector<uint32_t*> rows;

    Picture(int width, int height, std::vector<uint32_t> pixels) : w(width), h(height), px(std::move(pixels))
    {
        for (int y = 0; y < h; ++y) rows.push_back(px.data() + y * w);
    }
    // The width comes from the first string, so the map needs at least one row and all rows the
    // same length.
    explicit Picture(const std::vector<std::string>& map) : Picture(int(map[0].size()), int(map.size()), Pixels(map)) {}
    static std::vector<uint32_t> Pixels(const std::vector<std::string>& map)
    {
        std::vector<uint32_t> px;
        for (const std::string& row : map)
            for (char c : row) px.push_back(c == '#' ? kBlack : kWhite);
        return px;
    }
    filters::TFillRows Rows() const { return {rows.data(), w, h}; }
    // 'F' for the fill's red.
    std::vector<std::string> AsText() const
    {
        std::vector<std::string> out;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = px[size_t(y * w + x)];
                // Any other value becomes '?', so a wrongly painted pixel fails the comparison
                // instead of passing for a known one.
                row += p == kWhite ? '.' : p == kBlack ? '#' : p == kRed ? 'F' : '?';
            }
            out.push_back(row);
        }
        return out;
    }
};

} // namespace

TEST(FloodFillFunction, PaintsInPlaceAndReturnsTheRunsInTheOrderPainted)
{
    // The start lies in a narrow run: it stays, and the passes go up and then down.
    Picture p({"..........", "###..#####", ".........."});
    // The start's run covers only x 3 to 4. Runs are listed as row, left, right with both ends
    // included, so {0, 0, 9} is the whole ten-pixel top row.
    const auto runs = filters::FloodFill(p.Rows(), {3, 1}, kPenRed, filters::TFillSeed(vcl::clWhite, 0));
    EXPECT_EQ(runs, (std::vector<TFillRun>{{0, 0, 9}, {2, 0, 9}}));
    EXPECT_EQ(p.AsText(), (std::vector<std::string>{"FFFFFFFFFF", "###..#####", "FFFFFFFFFF"}));
}

TEST(FloodFillFunction, AStartOutsideOrAPenThatMatchesTheSeedPaintsNothing)
{
    struct Case {
        const char* name;
        vcl::TPoint start;
        vcl::TColor pen;
        int tolerance;
    };
    // The picture is 4 x 3, so y = 3 is the first row below it. The pen 0xF8FAFF differs from
    // white by 0, 5 and 7 in red, green and blue, all within 8.
    const Case cases[] = {
        {"left of the picture", {-1, 0}, kPenRed, 0},
        {"below the picture", {0, 3}, kPenRed, 0},
        {"the seed colour", {1, 1}, vcl::clWhite, 0},
        {"within the tolerance", {1, 1}, 0xF8FAFF, 8},
        {"a system colour that paints as the seed", {1, 1}, vcl::clBtnFace, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The system colour case needs a silver picture, so that the pen resolves to the colour
        // already there.
        const vcl::TColor seed = c.pen == vcl::clBtnFace ? vcl::clSilver : vcl::clWhite;
        Picture p(4, 3, std::vector<uint32_t>(12, gdi::ToQRgb(vcl::ColorToRGB(seed))));
        const std::vector<uint32_t> before = p.px;
        EXPECT_TRUE(filters::FloodFill(p.Rows(), c.start, c.pen, filters::TFillSeed(seed, c.tolerance)).empty());
        EXPECT_EQ(p.px, before);
    }
}

TEST(FloodFillFunction, TheRunsReturnedAreExactlyThePixelsPainted)
{
    // Random pictures of walls and near colours, filled with and without a tolerance.
    std::mt19937 random(20270102);
    // Against the first colour, the second differs by at most 6 in a channel, the third by 10 in
    // blue and the fourth by 12 in each, so they lie on both sides of the tolerance of 8. None is
    // red, which the check for double painting relies on.
    const uint32_t palette[] = {0xFF646464u, 0xFF60606Au, 0xFF646A5Au, 0xFF707070u, kBlack};
    for (int round = 0; round < 200; ++round) {
        const int w = 3 + int(random() % 30), h = 3 + int(random() % 30), tolerance = round % 3 == 0 ? 0 : 8;
        std::vector<uint32_t> pixels;
        // Picks how many palette entries are used: 0 gives a uniform picture, and black appears
        // only with 4.
        const unsigned walls = random() % 5;
        for (int i = 0; i < w * h; ++i) pixels.push_back(palette[random() % (walls + 1)]);
        Picture p(w, h, pixels);
        const vcl::TPoint start{int(random() % w), int(random() % h)};
        // Taken from the start pixel before the fill, so the start matches the seed in every
        // round.
        const filters::TFillSeed seed(vcl::TColor(gdi::FromQRgb(p.px[size_t(start.y * w + start.x)])), tolerance);
        const auto runs = filters::FloodFill(p.Rows(), start, kPenRed, seed);
        std::vector<uint32_t> expected = pixels;
        for (const TFillRun& r : runs) {
            // A run holds at least three pixels, as Right is inclusive.
            ASSERT_GE(r.Right - r.Left, 2) << "round " << round;
            for (int x = r.Left; x <= r.Right; ++x) {
                uint32_t& e = expected[size_t(r.Y * w + x)];
                ASSERT_NE(e, kRed) << "painted twice: round " << round << ", (" << x << ", " << r.Y << ")";
                e = kRed;
            }
        }
        // Catches both a painted pixel that no run reports and a reported one left unpainted; with
        // no runs, the picture must be unchanged.
        ASSERT_EQ(p.px, expected) << "round " << round << ", " << w << " x " << h;
    }
}
