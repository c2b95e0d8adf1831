// The selection and the clipboard as a user works them: the frame switched on by menu and
// button, moved by clicks, copy and cut checked on the desktop's clipboard from outside,
// paste into another picture, a picture another program put there, and undo.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kBlue = 0xFF0000FF, kFuchsia = 0xFFFF00FF;

QRgb Pattern(int x, int y) { return qRgb(x * 2 & 0xFF, y * 3 & 0xFF, (x * 5 + y * 7) & 0xFF); }

QImage PatternImage(QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) out.setPixel(x, y, Pattern(x, y));
    return out;
}

// The selection's frame over a picture: two pixels wide inside the block, which ends before
// the selection's right column and bottom row.
QImage Framed(QImage picture, QRect block, QRgb colour = kBlue)
{
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            if (x < block.left() + 2 || x > block.right() - 2 || y < block.top() + 2 || y > block.bottom() - 2)
                picture.setPixel(x, y, colour);
    return picture;
}

QImage Filled(QImage picture, QRect r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) picture.setPixel(x, y, colour);
    return picture;
}

QImage Pasted(QImage picture, const QImage& clip, QPoint at)
{
    for (int y = 0; y < clip.height(); ++y)
        for (int x = 0; x < clip.width(); ++x)
            if (picture.rect().contains(at + QPoint(x, y))) picture.setPixel(at + QPoint(x, y), clip.pixel(x, y));
    return picture;
}

// Stretched as the program's blits stretch: column i reads column i * sw / dw, rows alike.
QImage Stretched(const QImage& source, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, source.pixel(x * source.width() / size.width(), y * source.height() / size.height()));
    return out;
}

class Selection : public E2ETest {
protected:
    QImage ClipboardPicture() { return e2e::ClipboardPicture(Folder() / "clipboard.png"); }
    // Waits until the clipboard holds expected; empty when it does, else what differs.
    std::string WaitForClipboard(const QImage& expected)
    {
        std::string diff = "nothing on the clipboard";
        WaitUntil([&] {
            const QImage got = ClipboardPicture();
            diff = got.isNull() ? "nothing on the clipboard" : Differences(got, expected);
            return diff.empty();
        }, 5s);
        return diff;
    }
    void ClickPicture(WindowId main, QPoint at, int button = 1) { Click(main, ImageClient(main) + at, button); }
};

TEST_F(Selection, TheFrameShowsMovesByClicksAndCopyTakesThePixelsWithoutIt)
{
    const QImage picture = PatternImage({96, 80});
    WindowId main = StartOn("pattern.bmp", picture);
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+e", "a"});
    // 100 x 100 does not fit: the selection is the whole picture.
    EXPECT_EQ(WaitForPicture(main, Framed(picture, QRect(0, 0, 95, 79))), "") << "the frame";

    ClickPicture(main, {40, 30}, 3); // the lower-right corner: 41 x 31
    EXPECT_EQ(WaitForPicture(main, Framed(picture, QRect(0, 0, 40, 30))), "");
    ClickPicture(main, {20, 25}); // moves it
    EXPECT_EQ(WaitForPicture(main, Framed(picture, QRect(20, 25, 40, 30))), "");
    ClickPicture(main, {93, 10}); // in the last three columns: refused
    Keys(main, "ctrl+c");
    EXPECT_EQ(WaitForClipboard(picture.copy(20, 25, 41, 31)), "") << "the selected display pixels, no frame";
    EXPECT_EQ(WaitForPicture(main, Framed(picture, QRect(20, 25, 40, 30))), "");

    Menu(main, {"alt+e", "a"});
    EXPECT_EQ(WaitForPicture(main, picture), "") << "off: no trace of the frame";
    Exit(main);
}

// At 17 zoom steps a 20 x 20 picture shows 86 x 86: a 5 x 5 selection in the corner covers no
// pixel of the picture, and no frame may stand in it, on the screen or in the saved file.
TEST_F(Selection, ASelectionOverNoPixelLeavesNoFrameInTheSavedPicture)
{
    StoreSettings("\"RSaveFileType\"=dword:00000001\r\n");
    const QImage picture = PatternImage({20, 20});
    WindowId main = StartOn("small.bmp", picture);
    ASSERT_NE(main, 0u);
    for (int i = 0; i < 17; ++i) Keys(main, "Prior");
    const QImage zoomed = Stretched(picture, {86, 86});
    ASSERT_EQ(WaitForPicture(main, zoomed), "");
    Menu(main, {"alt+e", "a"});
    const QRect shown(ImageClient(main), zoomed.size());
    ASSERT_TRUE(WaitUntil([&] { return !Regions(Grab(main, shown), kBlue).empty(); })) << "the whole picture selected";
    ClickPicture(main, {4, 4}, 3); // 5 x 5 at the corner
    EXPECT_EQ(WaitForPicture(main, zoomed), "") << "no frame, and nothing under it";

    Menu(main, {"alt+f", "s"});
    const WindowId type = WaitForWindow("ﾌｧｲﾙの保存");
    ASSERT_NE(type, 0u);
    Keys(type, "Return");
    EXPECT_TRUE(WaitUntilGone(type));
    const WindowId dialog = WaitForWindow(kSaveDialog);
    ASSERT_NE(dialog, 0u);
    const fs::path saved = Folder() / "saved.bmp";
    Keys(dialog, "ctrl+a");
    Type(dialog, saved.string());
    Keys(dialog, "Return");
    EXPECT_TRUE(WaitUntilGone(dialog));
    Exit(main); // saved: no question
    EXPECT_EQ(Differences(DecodeWithQt(saved.string(), "bmp"), zoomed), "") << "the picture at its shown size";
}

TEST_F(Selection, CutByTheCommandBarBlackensTheSelectionAndTheFrameChangesColour)
{
    const QImage picture = PatternImage({90, 70});
    WindowId main = StartOn("pattern.bmp", picture);
    ASSERT_NE(main, 0u);
    ClickBarButton(main, {192, 8}); // the selection
    ASSERT_EQ(WaitForPicture(main, Framed(picture, QRect(0, 0, 89, 69))), "");
    ClickPicture(main, {30, 20}, 3);
    ASSERT_EQ(WaitForPicture(main, Framed(picture, QRect(0, 0, 30, 20))), "");
    ClickBarButton(main, {216, 32}); // cut
    const QImage cut = Filled(picture, QRect(0, 0, 30, 20), kBlack);
    EXPECT_EQ(WaitForPicture(main, Framed(cut, QRect(0, 0, 30, 20))), "");
    EXPECT_EQ(WaitForClipboard(picture.copy(0, 0, 31, 21)), "");
    ClickBarButton(main, {240, 8}); // the frame colour: blue to fuchsia
    EXPECT_EQ(WaitForPicture(main, Framed(cut, QRect(0, 0, 30, 20), kFuchsia)), "");
    ExitDiscarding(main);
}

TEST_F(Selection, APasteIntoANewPictureIsUndone)
{
    StoreSettings("\"RCanUndo\"=dword:00000001\r\n\"RNewImageWidth\"=dword:0000005a\r\n"
                  "\"RNewImageHeight\"=dword:00000046\r\n\"RNewImageColor\"=dword:00ffffff\r\n");
    const QImage picture = PatternImage({60, 50});
    WindowId main = StartOn("pattern.bmp", picture);
    ASSERT_NE(main, 0u);
    Keys(main, "ctrl+c"); // no selection: the whole picture
    ASSERT_EQ(WaitForClipboard(picture), "");
    Menu(main, {"alt+f", "c"});
    ASSERT_TRUE(Answer(main, {"alt+f", "n"}, "イメージの新規作成", "Return"));
    const QImage white = Solid({90, 70}, kWhite);
    ASSERT_EQ(WaitForPicture(main, white), "");
    // Undo gives the client the picture's size: no olive shows where it stands from then on.
    const QPoint origin = ImageClient(main);

    Keys(main, "ctrl+v"); // at the top-left corner
    EXPECT_EQ(WaitForPictureAt(main, origin, Pasted(white, picture, {0, 0})), "");
    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, white), "") << "undo takes the paste back";

    // Into the selection: the picture is stretched onto the block, 89 x 69 here.
    Menu(main, {"alt+e", "a"});
    ASSERT_EQ(WaitForPictureAt(main, origin, Framed(white, QRect(0, 0, 89, 69))), "");
    Keys(main, "ctrl+v");
    const QImage fitted = Pasted(white, Stretched(picture, {89, 69}), {0, 0});
    EXPECT_EQ(WaitForPictureAt(main, origin, Framed(fitted, QRect(0, 0, 89, 69))), "");
    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, Framed(white, QRect(0, 0, 89, 69))), "") << "undone, the frame in place";
    Menu(main, {"alt+e", "a"});
    EXPECT_EQ(WaitForPictureAt(main, origin, white), "") << "nothing of the paste is left under the frame";
    Exit(main); // undone to the picture as created: no question
}

TEST_F(Selection, APictureAnotherProgramPutOnTheClipboardIsPastedAndTheClipboardCleared)
{
    QImage clip = Solid({30, 20}, 0xFF00A0FF);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 15; ++x) clip.setPixel(x, y, 0xFFC03000);
    const fs::path png = Written("other.png", clip);
    const QImage white = Solid({90, 70}, kWhite);
    WindowId main = StartOn("white.bmp", white);
    ASSERT_NE(main, 0u);
    ASSERT_EQ(Xclip({"-t", "image/png", "-i"}, png, {}), 0);

    Menu(main, {"alt+e", "a"});
    ASSERT_EQ(WaitForPicture(main, Framed(white, QRect(0, 0, 89, 69))), "");
    ClickPicture(main, {19, 14}, 3); // 20 x 15
    ClickPicture(main, {70, 60});    // kept inside the picture: its corner at (70, 55)
    ASSERT_EQ(WaitForPicture(main, Framed(white, QRect(70, 55, 19, 14))), "");
    // The paste commands follow the clipboard at idle moments.
    QImage pasted;
    EXPECT_TRUE(WaitUntil([&] {
        Keys(main, "ctrl+l"); // at the selection's corner, at its own size, clipped by the picture
        pasted = Framed(Pasted(white, clip, {70, 55}), QRect(70, 55, 19, 14));
        return WaitForPicture(main, pasted, 0, 1s).empty();
    }, 10s)) << "paste with location";

    Keys(main, "ctrl+z"); // clear the clipboard
    EXPECT_TRUE(WaitUntil([&] { return ClipboardPicture().isNull(); }, 5s)) << "the clipboard holds no picture";
    ExitDiscarding(main);
}

// Far more than Qt's readers take by themselves (128 MB) and within what a bitmap holds; a
// picture whose header says more than that is refused with a message.
TEST_F(Selection, AnEightThousandBySixThousandPhotoFromAnotherProgramPastesAndALargerOneIsRefused)
{
    const QRgb kGreen = 0xFF00A050, kYellow = 0xFFFAC800;
    const fs::path photo = Written("photo.png", Filled(Solid({8000, 6000}, kGreen), QRect(0, 0, 30, 20), kYellow));
    const QImage white = Solid({90, 70}, kWhite);
    WindowId main = StartOn("white.bmp", white);
    ASSERT_NE(main, 0u);
    ASSERT_EQ(Xclip({"-t", "image/png", "-i"}, photo, {}), 0);
    const QImage pasted = Filled(Solid({90, 70}, kGreen), QRect(0, 0, 30, 20), kYellow);
    // The paste commands follow the clipboard at idle moments.
    EXPECT_TRUE(WaitUntil([&] {
        Keys(main, "ctrl+v");
        return WaitForPicture(main, pasted, 0, 5s).empty();
    }, 30s)) << "at its own size from the top-left corner";

    ASSERT_EQ(Xclip({"-t", "image/png", "-i"}, DataFile("view/claims20000x14000.png"), {}), 0);
    WindowId notice = 0;
    EXPECT_TRUE(WaitUntil([&] {
        Keys(main, "ctrl+v");
        const std::vector<WindowId> shown = FindWindows("Zembra");
        notice = shown.empty() ? 0 : shown.front();
        return notice != 0;
    }, 20s)) << "no message";
    ASSERT_NE(notice, 0u);
    Keys(notice, "Return");
    ASSERT_TRUE(WaitUntilGone(notice));
    EXPECT_EQ(WaitForPicture(main, pasted), "") << "the picture as it was";
    ExitDiscarding(main);
}

} // namespace
} // namespace e2e
