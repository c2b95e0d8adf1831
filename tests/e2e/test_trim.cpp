// Trimming and margins as a user works them: the trimming dialog's inverted frame on the
// screen, a cut moved by a click on its value, OK and Cancel by the mouse; margins in a colour
// chosen in the colour dialog; undo of each, judged on the screen against pixels made here.
#include "E2E.h"

namespace e2e {
namespace {

QImage PatternImage(QSize size) { return Gradient(size, 5, 7, 3, 2); }

// The picture with the one-pixel outline of r inverted.
QImage Framed(QImage picture, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom())
                picture.setPixel(x, y, ~picture.pixel(x, y) | 0xFF000000u);
    return picture;
}

// Places in the dialogs as the forms design them (the middles of the controls).
const QPoint kTrimOk(52, 208), kTrimCancel(141, 208), kTrimTopValue(140, 48);
const QPoint kBlankOk(48, 212), kBlankCancel(140, 212), kBlankColour(156, 162), kBlankTopValue(132, 24);

class Trim : public E2ETest {
protected:
    // The program, with undo on, on a picture, and the dialog of an Edit menu item up; 0 (and
    // a failure) when it did not open. `origin` is where the picture stands on the main window.
    WindowId OpenDialog(const QImage& picture, const std::string& item, const std::string& title)
    {
        UndoOn();
        main = StartOn("pattern.bmp", picture);
        if (!main) return 0;
        origin = ImageClient(main);
        Menu(main, {"alt+e", item});
        return WaitForWindow(title);
    }
    WindowId main = 0;
    QPoint origin;
};

TEST_F(Trim, TheFrameShowsTheCutOkCutsItCancelTakesTheFrameAwayAndUndoBringsThePictureBack)
{
    // Narrower than the window's least width; the stored cuts are 10 on every side.
    const QImage picture = PatternImage({90, 60});
    const WindowId dialog = OpenDialog(picture, "m", "トリミング");
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(WaitForPictureAt(main, origin, Framed(picture, QRect(QPoint(10, 10), QPoint(79, 49)))), "");
    Click(dialog, kTrimTopValue, 3); // the top cut 10 more
    EXPECT_EQ(WaitForPictureAt(main, origin, Framed(picture, QRect(QPoint(10, 20), QPoint(79, 49)))), "");

    Click(dialog, kTrimOk);
    const QImage cut = picture.copy(10, 20, 70, 30);
    // The dialog stays, framed on the smaller picture: 20 + 10 of 30 rows start at 0.
    EXPECT_EQ(WaitForPictureAt(main, origin, Framed(cut, QRect(QPoint(10, 0), QPoint(59, 29)))), "");
    EXPECT_TRUE(IsMapped(dialog));
    Click(dialog, kTrimCancel);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(WaitForPictureAt(main, origin, cut), "") << "Cancel takes the frame away";

    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, picture), "") << "undo gives the picture back";
    RequestClose(main); // as it was opened: no question
    ASSERT_EQ(WaitExit(), 0);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RTrimUp"), 20u) << "OK stored the cuts";
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RTrimLeft"), 10u);
}

TEST_F(Trim, MarginsInAColourFromTheColourDialogAndTheirUndo)
{
    const QImage picture = PatternImage({40, 30});
    const WindowId dialog = OpenDialog(picture, "b", "余白の作成");
    ASSERT_NE(dialog, 0u);
    Click(dialog, kBlankColour);
    const WindowId colours = WaitForWindow(kColourDialog);
    ASSERT_NE(colours, 0u);
    TypeHtmlColour(colours, "#00ff00");
    Keys(colours, "Return");
    ASSERT_TRUE(WaitUntilGone(colours));
    Click(dialog, kBlankTopValue, 3); // the top margin 10 more
    Click(dialog, kBlankOk);

    // 10 on every side, 20 on top, in lime around the picture; the client takes its size.
    QImage enlarged = Solid({60, 60}, 0xFF00FF00);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) enlarged.setPixel(x + 10, y + 20, picture.pixel(x, y));
    EXPECT_EQ(WaitForPictureAt(main, origin, enlarged), "");
    Click(dialog, kBlankCancel);
    ASSERT_TRUE(WaitUntilGone(dialog));

    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, picture), "") << "undo gives the picture back";
    RequestClose(main);
    ASSERT_EQ(WaitExit(), 0);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RBlankUp"), 20u);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RBlankColor"), 0x00FF00u);
}

} // namespace
} // namespace e2e
