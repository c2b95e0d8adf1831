// The one reader by extension under the image window's and the list's options: where they
// differ, and only there.
#include "FrameFixture.h"

#include "frame/PictureReader.h"

#include <fstream>

namespace {

// kStood is neither the background nor white, so a pixel that a read leaves as it stood can be
// told from one the reader filled in.
constexpr TColor kStood = 0x123456, kBackground = 0x00FF00;

// A picture of w x h in one colour, as a window's picture may stand before a read.
std::unique_ptr<TBitmap> Standing(int w, int h)
{
    // The whole area is painted, so no pixel depends on what a fresh bitmap holds.
    auto b = std::make_unique<TBitmap>();
    b->Width = w;
    b->Height = h;
    b->Canvas->Brush->Color = kStood;
    b->Canvas->FillRect(Rect(0, 0, w, h));
    return b;
}

} // namespace

TEST_F(FrameTest, AMetafileIsDrawnOnTheBackgroundOrOnWhiteButNeverOnWhatStood)
{
    Start();
    const AnsiString path = testsupport::DataFile("view/rect100x50.wmf").c_str();
    TPictureReading onBackground;
    onBackground.background = kBackground;
    onBackground.metafileOnBackground = true;
    // Copied from the first reading, so that the two calls differ in the one flag.
    TPictureReading onWhite = onBackground;
    onWhite.metafileOnBackground = false;
    auto list = Standing(100, 50), view = Standing(100, 50);
    ASSERT_TRUE(ReadPictureFile(path, list.get(), onBackground));
    ASSERT_TRUE(ReadPictureFile(path, view.get(), onWhite));
    int undrawn = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const TColor l = list->Canvas->Pixels[x][y], v = view->Canvas->Pixels[x][y];
            if (l == kBackground) {
                ++undrawn;
                EXPECT_EQ(v, clWhite) << x << ", " << y << ": white where nothing is drawn";
            } else {
                EXPECT_EQ(v, l) << x << ", " << y << ": the metafile's own pixels alike";
            }
        }
    // Keeps the loop from passing on nothing: had both reads left kStood between the shapes, each
    // pixel would match in the else branch, and this count of 0 would be the check that fails.
    EXPECT_GT(undrawn, 0);
    EXPECT_EQ(list->Canvas->Pixels[20][20], 0x0000FF) << "the red rectangle";
}

TEST_F(FrameTest, AProgramFileIsReadOnlyWithAnIconHolder)
{
    Start();
    const std::string path = platformDir() + "/tool.exe";
    std::ofstream(path, std::ios::binary) << "MZ not really a program";
    TPictureReading how;
    how.background = kBackground;
    // Starts at 8 x 8, so the 32 x 32 below shows that the read resized the picture. The file
    // holds a few bytes of text after its MZ and no icon, so that size does not come from its
    // content.
    auto picture = Standing(8, 8);
    EXPECT_FALSE(ReadPictureFile(path.c_str(), picture.get(), how)) << "no holder and no plug-in";
    TIcon holder;
    how.programIcon = &holder;
    ASSERT_TRUE(ReadPictureFile(path.c_str(), picture.get(), how));
    EXPECT_EQ(picture->Width, 32);
    EXPECT_EQ(picture->Height, 32);
    EXPECT_EQ(holder.Width, 32) << "the holder keeps the icon";
}
