// The text tool as a user takes it: switched on from the Edit menu, Japanese text typed into
// its bar, committed at two places of the picture, vertical writing, closed, and undone.
#include "E2E.h"


namespace e2e {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF;

// The bar's buttons (left, top as designed).
constexpr QPoint kCommit{304, 5}, kCloseBar{352, 5}, kVertical{501, 6}, kSpacing{604, 5};

class Text : public E2ETest {
protected:
    // Pixels of the text's colour (black) in r of the picture at `at` on the main window.
    static int TextPixels(WindowId main, QPoint at, QRect r)
    {
        const QImage shown = Grab(main, r.translated(at));
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb p = shown.pixel(x, y);
                n += qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
            }
        return n;
    }
    static bool TextIn(WindowId main, QPoint at, QRect r)
    {
        return WaitUntil([&] { return TextPixels(main, at, r) > 10; }, 5s);
    }
    static bool NoTextIn(WindowId main, QPoint at, QRect r)
    {
        return WaitUntil([&] { return TextPixels(main, at, r) == 0; }, 5s);
    }
    // Typed one character at a time into the bar, each one seen in r of the picture before the
    // next: a key map changed for a character may reach the program after the key itself, and
    // such a character is typed again.
    static void TypeText(WindowId bar, WindowId main, QPoint at, QRect r, const std::vector<std::string>& characters)
    {
        for (const std::string& c : characters) {
            const int before = TextPixels(main, at, r);
            bool seen = false;
            for (int i = 0; i < 3 && !seen; ++i) {
                Type(bar, c);
                seen = WaitUntil([&] { return TextPixels(main, at, r) > before; }, 2s);
            }
            EXPECT_TRUE(seen) << c << " was not typed";
        }
    }
};

TEST_F(Text, TypedTextIsCommittedAtTwoPlacesShownVerticallyAndUndone)
{
    UndoOn();
    const QImage white = Solid({96, 90}, kWhite);
    WindowId main = StartOn("white.bmp", white);
    ASSERT_NE(main, 0u);
    const QPoint at = ImageClient(main);
    Menu(main, {"alt+e", "t"}); // ﾃｷｽﾄ(&T)
    const WindowId bar = WaitForWindow("Zembra");
    ASSERT_NE(bar, 0u) << "the text bar";
    const QRect bounds = Geometry(bar);
    EXPECT_EQ(bounds.size(), QSize(662, 30));
    EXPECT_LT(bounds.bottom(), Geometry(main).bottom()) << "above the status bar";

    Click(main, at + QPoint(39, 29), 3); // the selection 40 x 30 at the corner
    const QRect first(0, 0, 40, 30), second(50, 50, 40, 30);
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main, QRect(at, white.size())), kBlue, 20).size() == 1; }, 5s));
    TypeText(bar, main, at, first, {"漢", "字"});
    EXPECT_TRUE(TextIn(main, at, first)) << "shown at once";
    ClickButton(bar, {0, 0}, kCommit);
    EXPECT_TRUE(TextIn(main, at, first));

    Click(main, at + second.topLeft()); // the selection moves; the text comes along
    EXPECT_TRUE(TextIn(main, at, second));
    EXPECT_TRUE(TextIn(main, at, first)) << "the committed text stays";
    ClickButton(bar, {0, 0}, kCommit);

    // Vertical: the second character stands below the first, where a line has no text.
    const QRect below(50, 64, 16, 14);
    EXPECT_TRUE(NoTextIn(main, at, below));
    ClickButton(bar, {0, 0}, kVertical);
    EXPECT_TRUE(TextIn(main, at, below)) << "vertical writing";

    ClickButton(bar, {0, 0}, kCloseBar); // 閉じる
    EXPECT_TRUE(WaitUntilGone(bar));
    EXPECT_TRUE(NoTextIn(main, at, below)) << "not committed: gone with the bar";
    EXPECT_TRUE(TextIn(main, at, second));
    EXPECT_TRUE(TextIn(main, at, first));
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main, QRect(at, white.size())), kBlue, 20).empty(); }, 5s))
        << "the selection is off with the tool";

    Menu(main, {"alt+e", "u"}); // the second commit undone
    EXPECT_TRUE(NoTextIn(main, at, second));
    EXPECT_TRUE(TextIn(main, at, first));
    ExitDiscarding(main);
}

// The press reaches the spacing box before the bar is active: the digit goes there, not into
// the text and from there into the picture.
TEST_F(Text, ADigitTypedIntoTheSpacingBoxAfterAClickOnThePictureIsTheSpacing)
{
    const QImage white = Solid({96, 90}, kWhite);
    WindowId main = StartOn("white.bmp", white);
    ASSERT_NE(main, 0u);
    const QPoint at = ImageClient(main);
    Menu(main, {"alt+e", "t"});
    const WindowId bar = WaitForWindow("Zembra");
    ASSERT_NE(bar, 0u);
    Click(main, at + QPoint(39, 29), 3); // the selection 40 x 30 at the corner
    const QRect first(0, 0, 40, 30), beyond(13, 0, 27, 30);
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main, QRect(at, white.size())), kBlue, 20).size() == 1; }, 5s));
    TypeText(bar, main, at, first, {"漢"});

    Click(main, at); // the picture active, the selection where it was
    ClickButton(bar, {0, 0}, kSpacing);
    Keys(bar, "End");
    Type(bar, "5");
    ClickButton(bar, {0, 0}, kCommit);
    ClickButton(bar, {0, 0}, kCloseBar);
    ASSERT_TRUE(WaitUntilGone(bar));
    EXPECT_TRUE(TextIn(main, at, first));
    EXPECT_EQ(TextPixels(main, at, beyond), 0) << "the digit was written into the picture";
    ExitDiscarding(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RHorzTextSpace"), 5u);
}

} // namespace
} // namespace e2e
