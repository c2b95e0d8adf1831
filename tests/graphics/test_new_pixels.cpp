// A bitmap's new pixels are white whichever way they are reached, though they are painted
// only when first used; an image that replaces the whole bitmap through its device context
// (a picture drawn at its own size) is kept as it is.
#include "TestSupport.h"

#include "graphics/Bitmap.h"
#include "win/Gdi.h"

#include <QImage>

#include <functional>
#include <string>

using namespace vcl;

namespace {

// Rows of characters: '.' white, 'X' red, 'o' green, '?' anything else.
std::string Map(const QImage& image)
{
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            out += c == 0xFFFFFF ? '.' : c == 0xFF0000 ? 'X' : c == 0x00FF00 ? 'o' : '?';
        }
        out += '\n';
    }
    return out;
}

using testsupport::Pic;

// A bitmap sized as the loaders size theirs, one side at a time, and not drawn on.
void Size(TBitmap& b, int w, int h)
{
    b.Width = w;
    b.Height = h;
}

QImage Filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

} // namespace

TEST(BitmapNewPixels, AreWhiteHoweverTheyAreReached)
{
    // Each way in to a new 4 x 2 bitmap, and what it then holds.
    struct Way {
        const char* name;
        std::function<QImage(TBitmap&)> reach;
        std::string want;
    };
    const Way ways[] = {
        {"canvas pixels",
         [](TBitmap& b) {
             b.Canvas->Pixels[0][0] = clRed;
             return b.Image();
         },
         Pic({"X...", "...."})},
        {"device context",
         [](TBitmap& b) {
             const uint32_t red = 0x00FF0000; // B, G, R, X
             win::BITMAPINFO info{};
             info.bmiHeader = {sizeof(win::BITMAPINFOHEADER), 1, -1, 1, 32, win::BI_RGB, 0, 0, 0, 0, 0};
             win::StretchDIBits(b.Canvas->Handle, 0, 0, 1, 1, 0, 0, 1, 1, &red, &info, win::DIB_RGB_COLORS,
                                win::SRCCOPY);
             return b.Image();
         },
         Pic({"X...", "...."})},
        {"bitmap handle", [](TBitmap& b) { return *b.Handle.get(); }, Pic({"....", "...."})},
        {"assigned copy",
         [](TBitmap& b) {
             TBitmap copy;
             copy.Assign(&b);
             return copy.Image();
         },
         Pic({"....", "...."})},
        {"drawn into another",
         [](TBitmap& b) {
             TBitmap other;
             Size(other, 4, 2);
             other.Canvas->Brush->Color = clLime;
             other.Canvas->FillRect(Rect(0, 0, 4, 2));
             other.Canvas->Draw(0, 0, &b);
             return other.Image();
         },
         Pic({"....", "...."})},
        {"resized before use",
         [](TBitmap& b) {
             b.Width = 6;
             b.Width = 4;
             return b.Image();
         },
         Pic({"....", "...."})},
    };
    for (const Way& way : ways) {
        TBitmap b;
        Size(b, 4, 2);
        EXPECT_EQ(Map(way.reach(b)), way.want) << way.name;
    }
}

TEST(BitmapNewPixels, AnImageReplacingTheWholeBitmapIsKept)
{
    TBitmap b;
    Size(b, 3, 2);
    QImage picture = Filled(3, 2, qRgb(255, 0, 0));
    picture.setPixel(2, 1, qRgb(0, 255, 0));
    ASSERT_TRUE(win::ReplaceDCImage(b.Canvas->Handle, picture));
    EXPECT_EQ(Map(b.Image()), Pic({"XXX", "XXo"}));
    picture.fill(qRgb(0, 255, 0));
    EXPECT_EQ(Map(b.Image()), Pic({"XXX", "XXo"})) << "the picture and the bitmap part when one of them changes";
    b.Width = 4;
    EXPECT_EQ(Map(b.Image()), Pic({"XXX.", "XXo."})) << "kept pixels stay, new ones are white";

    // Again at the same size (a revert), then images that do not fit: nothing changes.
    ASSERT_TRUE(win::ReplaceDCImage(b.Canvas->Handle, Filled(4, 2, qRgb(0, 255, 0))));
    EXPECT_EQ(Map(b.Image()), Pic({"oooo", "oooo"}));
    for (const QImage& misfit : {Filled(3, 2, qRgb(255, 0, 0)), Filled(4, 2, qRgb(255, 0, 0), QImage::Format_ARGB32),
                                 QImage()})
        EXPECT_FALSE(win::ReplaceDCImage(b.Canvas->Handle, misfit));
    EXPECT_EQ(Map(b.Image()), Pic({"oooo", "oooo"}));

    TBitmap fresh;
    Size(fresh, 2, 1);
    EXPECT_FALSE(win::ReplaceDCImage(fresh.Canvas->Handle, Filled(1, 1, qRgb(255, 0, 0))));
    EXPECT_EQ(Map(fresh.Image()), Pic({".."})) << "a refused replacement leaves the new pixels white";
    EXPECT_FALSE(win::ReplaceDCImage(nullptr, picture));
}
