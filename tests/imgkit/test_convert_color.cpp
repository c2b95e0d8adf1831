// The kit's colour-count reduction as the program calls it: a packed DIB in, a picture
// handle out, drawn at the picture's size and released.
#include "TestSupport.h"
#include "frame/ImagingKit.h"
#include "graphics/BmpCodec.h"
#include "win/Gdi.h"
#include "win/Memory.h"

#include <QImage>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// Holds the three entry points these tests need, each looked up in a different library. The
// constructor checks nothing: a failed lookup leaves its pointer null, and ConvertColorTest::SetUp
// stops the test before that pointer can be called.
struct ColorKit {
    ImgKitConvertColorProc convert = nullptr;
    ImgKitDisplayHdcProc display = nullptr;
    ImgKitMemFreeProc memFree = nullptr;
    ColorKit()
    {
        convert = reinterpret_cast<ImgKitConvertColorProc>(
            win::GetProcAddress(win::LoadLibrary("IMGETC3.DLL"), "ImgKitConvertColor"));
        display = reinterpret_cast<ImgKitDisplayHdcProc>(
            win::GetProcAddress(win::LoadLibrary("IMGDSP3.DLL"), "ImgKitDisplayHdc"));
        memFree = reinterpret_cast<ImgKitMemFreeProc>(win::GetProcAddress(win::LoadLibrary("IMGCOM3.DLL"), "ImgKitMemFree"));
    }
};

const ColorKit& kit()
{
    static const ColorKit k;
    return k;
}

win::HGLOBAL BlockOf(const QByteArray& bytes)
{
    win::HGLOBAL h = win::GlobalAlloc(win::GHND, size_t(bytes.size()));
    std::memcpy(win::GlobalLock(h), bytes.constData(), size_t(bytes.size()));
    win::GlobalUnlock(h);
    return h;
}

// The converted picture as the program gets it back; null when the kit answered 0.
QImage Convert(const QByteArray& dib, int bits, int fixed, int dither, int width, int height)
{
    win::HGLOBAL block = BlockOf(dib);
    const uint32_t handle = kit().convert(block, bits, fixed, dither, "色数の変更", "text");
    // The DIB block goes before anything is drawn, so the handle has to stand for a picture that
    // no longer needs the block.
    win::GlobalFree(block);
    if (!handle) return {};
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::magenta);
    win::HDC dc = win::CreateImageDC(&target);
    kit().display(dc, handle, width, height, 0);
    win::DeleteDC(dc);
    kit().memFree(handle);
    return target;
}
QImage Convert(const QImage& picture, int bits, int fixed, int dither, int bitCount = 24)
{
    return Convert(gfx::EncodeDib(picture, bitCount), bits, fixed, dither, picture.width(), picture.height());
}

std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) & 0xFFFFFF);
    return seen;
}

double MeanSquaredError(const QImage& a, const QImage& b)
{
    // Averaged over pixels and channels: a picture off by 10 in red alone scores 100 / 3, about
    // 33, and black against white scores 255 * 255 = 65025. Both images must have the same size.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    return sum / (3.0 * a.width() * a.height());
}

// Smooth in every channel, with many more colours than 256.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Dividing by w - 1 and h - 1 makes the last column and row reach 255, so both sides must be
    // at least 2. At 96 x 64 no two pixels share a red and green pair, which gives 6144 colours.
    // Blue starts again at 0 where x + y reaches 128.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 2 % 256));
    return image;
}

const std::set<QRgb> kFrame = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                               0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::set<QRgb> Fixed256()
{
    // Sixteen frame colours, a 6 x 6 x 6 cube in steps of 51 and 24 greys from 8 to 238 make 256
    // entries. The set holds 247, since eight cube corners and the grey 128 are already among the
    // frame colours.
    std::set<QRgb> palette = kFrame;
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) palette.insert(qRgb(r, g, b) & 0xFFFFFF);
    for (int v = 8; v <= 238; v += 10) palette.insert(qRgb(v, v, v) & 0xFFFFFF);
    return palette;
}

bool Within(const std::set<QRgb>& colours, const std::set<QRgb>& palette)
{
    for (QRgb c : colours)
        if (!palette.count(c)) return false;
    return true;
}

class ConvertColorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kit().convert && kit().display && kit().memFree) << "the kit did not load"; }
};

} // namespace

TEST_F(ConvertColorTest, EachDepthKeepsToItsColours)
{
    const QImage picture = Gradient(96, 64);
    const std::set<QRgb> blackWhite = {0x000000, 0xFFFFFF}, fixed256 = Fixed256();
    // The 1-bit rows have no real error limit: 1e9 is far above 65025, the most MeanSquaredError
    // can return. Fitted colours get a tighter limit than fixed ones, 400 against 2500 at 4 bits.
    const struct Case {
        int bits, fixed;
        const std::set<QRgb>* palette; // null: fitted, at most `most` colours
        size_t most;
        double worstError; // mean squared error against the picture, twice that dithered
    } cases[] = {
        {1, 0, &blackWhite, 2, 1e9},  {1, 1, &blackWhite, 2, 1e9},  {4, 1, &kFrame, 16, 2500},
        {4, 0, nullptr, 16, 400},     {8, 1, &fixed256, 256, 400},  {8, 0, nullptr, 256, 40},
    };
    for (const Case& c : cases)
        for (int dither : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.bits << " bits, fixed " << c.fixed << ", dither " << dither);
            const QImage converted = Convert(picture, c.bits, c.fixed, dither);
            ASSERT_EQ(converted.size(), picture.size());
            const std::set<QRgb> colours = Colours(converted);
            EXPECT_LE(colours.size(), c.most);
            // Rules out a picture of one flat colour, which could pass both the upper limit and
            // the palette check.
            EXPECT_GE(colours.size(), 2u);
            if (c.palette) {
                EXPECT_TRUE(Within(colours, *c.palette));
            }
            // Dithering gives up accuracy in single pixels for a better average over an area, so
            // it gets twice the room: 800 instead of 400 for 4 bits fitted.
            EXPECT_LE(MeanSquaredError(converted, picture), c.worstError * (dither ? 2 : 1));
            if (dither) {
                EXPECT_NE(converted, Convert(picture, c.bits, c.fixed, 0)) << "dithering changed nothing";
            }
        }
    // 24 bits keeps every colour, with and without the options; a 32-bit DIB reads the same.
    for (int options : {0, 1}) EXPECT_EQ(Convert(picture, 24, options, options), picture);
    EXPECT_EQ(Convert(picture, 8, 0, 1, 32), Convert(picture, 8, 0, 1, 24));
}

TEST_F(ConvertColorTest, APictureWithFewEnoughColoursComesBackUnchanged)
{
    // n distinct colours, none of them in a fixed palette.
    auto stripes = [](int n) {
        // Each colour fills three columns, and its number is the red value, so n may be at most
        // 256. Green 100 is not a level of either fixed palette.
        QImage image(n * 3, 20, QImage::Format_RGB32);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) image.setPixel(x, y, qRgb(x / 3, 100, 33));
        return image;
    };
    // The limit is 2 to the power of bits: 16 colours fit into 4 bits and must survive exactly,
    // while a 17th forces a change. 256 colours just fill 8 bits.
    const struct {
        int colours, bits;
        bool unchanged;
    } cases[] = {{16, 4, true}, {17, 4, false}, {256, 8, true}, {2, 4, true}};
    for (const auto& c : cases)
        for (int dither : {0, 1}) {
            const QImage picture = stripes(c.colours);
            ASSERT_EQ(Colours(picture).size(), size_t(c.colours));
            const QImage converted = Convert(picture, c.bits, 0, dither);
            EXPECT_EQ(converted == picture, c.unchanged) << c.colours << " colours at " << c.bits << " bits";
            EXPECT_LE(Colours(converted).size(), size_t(1) << c.bits);
        }
    // The fixed palette does not keep them.
    EXPECT_TRUE(Within(Colours(Convert(stripes(16), 4, 1, 0)), kFrame));
}

TEST_F(ConvertColorTest, MidGreyIsWhiteByThresholdAndHalfWhiteDithered)
{
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    EXPECT_EQ(Colours(Convert(grey, 1, 0, 0)), std::set<QRgb>{0xFFFFFF});
    grey.fill(qRgb(127, 127, 127));
    EXPECT_EQ(Colours(Convert(grey, 1, 0, 0)), std::set<QRgb>{0x000000});

    grey.fill(qRgb(128, 128, 128));
    const QImage dithered = Convert(grey, 1, 0, 1);
    int white = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) white += (dithered.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    // Grey 128 is 128 / 255, about 0.502 of full white, so about that share of the 4096 pixels
    // should be white. The tolerance admits counts from 1967 to 2129.
    EXPECT_NEAR(white / 4096.0, 0.5, 0.02);
    // Green weighs most in the luminance: pure green is white, pure blue black.
    QImage colours(2, 1, QImage::Format_RGB32);
    colours.setPixel(0, 0, qRgb(0, 255, 0));
    colours.setPixel(1, 0, qRgb(0, 0, 255));
    // A plain mean of the channels would be 85 for both pixels and turn both black, so this fails
    // if the weights are lost.
    const QImage bw = Convert(colours, 1, 0, 0);
    EXPECT_EQ(bw.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bw.pixel(1, 0) & 0xFFFFFF, 0x000000u);
}

TEST_F(ConvertColorTest, MalformedInputGivesZero)
{
    const QByteArray good = gfx::EncodeDib(Gradient(16, 8), 24);
    // Overwrites four bytes of a copy, so good stays whole for the next case. The offsets follow
    // BITMAPINFOHEADER: header size at 0, width at 4, height at 8, planes and bit count together
    // at 12. In little-endian order 1 | 7 << 16 gives one plane and 7 bits.
    auto patched = [&](int at, uint32_t value) {
        QByteArray b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    const struct {
        const char* what;
        QByteArray dib;
    } cases[] = {
        {"header only", good.left(40)},
        {"bits cut short", good.left(good.size() - 1)},
        {"wider than its block", patched(4, 1000)},
        {"taller than its block", patched(8, 1000)},
        {"no width", patched(4, 0)},
        {"header size", patched(0, 12345)},
        {"bit count 7", patched(12, 1 | 7 << 16)},
        {"a few bytes", good.left(6)},
    };
    for (const auto& c : cases) {
        win::HGLOBAL block = BlockOf(c.dib);
        EXPECT_EQ(kit().convert(block, 8, 0, 1, "", ""), 0u) << c.what;
        win::GlobalFree(block);
    }
    EXPECT_EQ(kit().convert(nullptr, 8, 0, 0, "", ""), 0u);
    win::HGLOBAL block = BlockOf(good);
    for (int bits : {0, 2, 16, 32}) EXPECT_EQ(kit().convert(block, bits, 0, 0, "", ""), 0u) << bits;
    // The same block converts with null texts, which shows that the refusals above came from the
    // depth and that the two strings are optional.
    const uint32_t handle = kit().convert(block, 24, 0, 0, nullptr, nullptr);
    EXPECT_NE(handle, 0u);
    kit().memFree(handle);
    win::GlobalFree(block);
}
