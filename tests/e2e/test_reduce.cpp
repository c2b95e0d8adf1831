// The colour-count reduction as a user works it: the Effect menu's "色数の変更(&D)", its dialog
// answered by keys or clicks, the picture on the screen in the chosen colours, and its undo.
#include "E2E.h"

#include <set>
#include <string>

namespace e2e {
namespace {

QImage Colourful(QSize size) { return Gradient(size, 4, 5, 3, 7); }

std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) | 0xFF000000);
    return seen;
}

// Waits until the picture at `at` shows only colours of the palette, at least two of them.
bool ShowsOnly(WindowId main, QPoint at, QSize size, const std::set<QRgb>& palette, std::set<QRgb>& seen)
{
    return WaitUntil([&] {
        seen = Colours(Grab(main, QRect(at, size)));
        if (seen.size() < 2) return false;
        for (QRgb c : seen)
            if (!palette.count(c)) return false;
        return true;
    });
}

class Reduce : public E2ETest {
protected:
    // The program started on the picture, and the command from the Effect menu: main gets the
    // main window, origin the picture's place on it; the dialog once it is up (0 and a failure
    // if any step fails).
    WindowId DialogOn(const QImage& picture, WindowId& main, QPoint& origin)
    {
        main = Start({Written("colours.bmp", picture)});
        if (!main || WaitForPicture(main, picture) != "") {
            ADD_FAILURE() << "the picture is not shown";
            return 0;
        }
        origin = ImageClient(main);
        Menu(main, Effect("d"));
        return WaitForWindow("色数の変更");
    }
};

TEST_F(Reduce, OneBitByTheDefaultsShowsBlackAndWhiteAndUndoBringsThePictureBack)
{
    UndoOn();
    const QImage picture = Colourful({64, 48});
    WindowId main = 0;
    QPoint origin;
    const WindowId dialog = DialogOn(picture, main, origin);
    ASSERT_NE(dialog, 0u);
    Keys(dialog, "Return"); // OK, with 1 bit checked
    ASSERT_TRUE(WaitUntilGone(dialog));
    std::set<QRgb> seen;
    EXPECT_TRUE(ShowsOnly(main, origin, picture.size(), {0xFF000000, 0xFFFFFFFF}, seen)) << seen.size() << " colours";

    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, picture), "") << "undo takes the reduction back";
    RequestClose(main); // undone to the picture as opened: no question
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RReduceColor"), 1u);
}

TEST_F(Reduce, SixteenFixedColoursChosenByClicks)
{
    const QImage picture = Colourful({64, 48});
    WindowId main = 0;
    QPoint origin;
    const WindowId dialog = DialogOn(picture, main, origin);
    ASSERT_NE(dialog, 0u);
    Click(dialog, QPoint(24, 64));  // "4ビット  （１６色カラー）"
    Click(dialog, QPoint(24, 168)); // "固定パレットを使用する。"
    Click(dialog, QPoint(52, 236)); // OK
    ASSERT_TRUE(WaitUntilGone(dialog));
    const std::set<QRgb> frameColours = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                         0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                         0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    std::set<QRgb> seen;
    EXPECT_TRUE(ShowsOnly(main, origin, picture.size(), frameColours, seen)) << seen.size() << " colours";
    ExitDiscarding(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RReduceColor"), 4u);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RReducePallet"), 1u);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RReduceDither"), 0u);
}

} // namespace
} // namespace e2e
