// The viewer's main road as a user takes it: pictures from the open dialog, a blank picture,
// zoom by keys, undo, actual size, stretch, revert, and the command bar's buttons for them.
#include "E2E.h"

namespace e2e {
namespace {

// The pictures are of one colour (Solid), so that their shown sizes can be measured on the screen.
constexpr QRgb kRed = 0xFFFF0000;

using Commands = E2ETest;

TEST_F(Commands, TwoPicturesFromTheOpenDialogOpenAndItsFolderIsRemembered)
{
    const std::string a = Written("a.bmp", Solid({50, 40}, kRed)), b = Written("b.bmp", Solid({60, 30}, 0xFF00FF00));
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ChooseInOpenDialog(main, {"alt+f", "o"}, "\"" + a + "\" \"" + b + "\""));
    ShownSize(main, kRed, {50, 40});
    ShownSize(main, 0xFF00FF00, {60, 30});
    Menu(main, {"alt+f", "x"});
    ASSERT_EQ(WaitExit(), 0);
    EXPECT_EQ(Settings().String(kSettingsKey, "ROpenDir"), Folder().string());
}

TEST_F(Commands, ZoomByKeysUndoActualSizeStretchAndRevert)
{
    UndoOn();
    WindowId main = Start({Written("red.bmp", Solid({200, 100}, kRed))});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, kRed, {200, 100}));
    Keys(main, "Prior");
    EXPECT_TRUE(ShownSize(main, kRed, {220, 110})) << "Page Up zooms in";
    Keys(main, "Next");
    EXPECT_TRUE(ShownSize(main, kRed, {199, 99})) << "Page Down zooms out, a little below ten elevenths";
    Menu(main, {"alt+e", "u"});
    EXPECT_TRUE(ShownSize(main, kRed, {220, 110})) << "undo takes the zoom out back";
    Menu(main, {"alt+o", "o"});
    EXPECT_TRUE(ShownSize(main, kRed, {200, 100})) << "actual size";
    Keys(main, "Prior");
    ASSERT_TRUE(ShownSize(main, kRed, {220, 110}));
    Menu(main, {"alt+o", "i"});
    EXPECT_TRUE(ShownSize(main, kRed, {200, 100})) << "revert";

    Menu(main, {"alt+o", "s"});
    Menu(main, {"alt+w", "t"}); // tiling resizes the one window to the whole area
    QSize stretched;
    EXPECT_TRUE(WaitUntil([&] {
        auto areas = Regions(Grab(main), kRed, 100);
        stretched = areas.size() == 1 ? areas[0].size() : QSize();
        return stretched.width() > 400 && stretched.height() > 200;
    }, 5s)) << "in stretch mode the picture follows the window: " << stretched.width() << "x" << stretched.height();
    // Shown at another size than it was opened: the window asks whether to save it.
    ExitDiscarding(main);
}

TEST_F(Commands, ABlankPictureFromTheNewPictureDialog)
{
    // A size that the main window's first area shows whole, in red (0x00BBGGRR).
    StoreSettings("\"RNewImageWidth\"=dword:00000096\r\n\"RNewImageHeight\"=dword:00000078\r\n"
                  "\"RNewImageColor\"=dword:000000ff\r\n");
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(Answer(main, {"alt+f", "n"}, "イメージの新規作成", "Return"));
    EXPECT_TRUE(ShownSize(main, kRed, {150, 120}));
    Exit(main);
}

TEST_F(Commands, TheCommandBarOpensZoomsBackAndCloses)
{
    UndoOn();
    const std::string a = Written("a.bmp", Solid({120, 80}, kRed));
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    ClickBarButton(main, {32, 8}); // open
    WindowId dialog = WaitForWindow(kOpenDialog);
    ASSERT_NE(dialog, 0u);
    Type(dialog, a);
    Keys(dialog, "Return");
    ASSERT_TRUE(ShownSize(main, kRed, {120, 80}));
    Keys(main, "Prior");
    ASSERT_TRUE(ShownSize(main, kRed, {132, 88}));
    ClickBarButton(main, {344, 32}); // undo
    EXPECT_TRUE(ShownSize(main, kRed, {120, 80}));
    Keys(main, "Prior");
    ASSERT_TRUE(ShownSize(main, kRed, {132, 88}));
    ClickBarButton(main, {296, 8}); // actual size
    EXPECT_TRUE(ShownSize(main, kRed, {120, 80}));
    Keys(main, "Prior");
    ASSERT_TRUE(ShownSize(main, kRed, {132, 88}));
    ClickBarButton(main, {320, 8}); // revert
    EXPECT_TRUE(ShownSize(main, kRed, {120, 80}));
    ClickBarButton(main, {296, 32}); // stretch mode
    Menu(main, {"alt+w", "t"});
    EXPECT_TRUE(WaitUntil([&] {
        auto areas = Regions(Grab(main), kRed, 100);
        return areas.size() == 1 && areas[0].width() > 400;
    }, 5s)) << "the picture follows the tiled window";
    ClickBarButton(main, {296, 32}); // stretch mode off again
    ClickBarButton(main, {296, 8});  // actual size
    EXPECT_TRUE(ShownSize(main, kRed, {120, 80}));
    ClickBarButton(main, {8, 8}); // new picture: its dialog, cancelled
    WindowId dialog2 = WaitForWindow("イメージの新規作成");
    ASSERT_NE(dialog2, 0u);
    Keys(dialog2, "Escape");
    EXPECT_TRUE(WaitUntilGone(dialog2));
    ClickBarButton(main, {8, 32}); // close
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main), kRed, 100).empty(); }, 5s));
    RequestClose(main);
    EXPECT_EQ(WaitExit(), 0);
}

// Alt pressed and let go, then a letter, opens the menu that Alt with the letter opens: of the
// image window's ﾌｧｲﾙ(&F) and 効果(&F), the first, whose 終了(&X) ends the program.
TEST_F(Commands, AltThenFOpensTheFileMenuAsAltFDoes)
{
    const WindowId main = StartOn("red.bmp", Solid({60, 40}, kRed));
    ASSERT_NE(main, 0u);
    const int before = PopupCount();
    Keys(main, "alt");
    Keys(main, "f");
    ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << "no menu opened";
    Keys(main, "x");
    EXPECT_EQ(WaitExit(), 0) << "the menu opened was not ﾌｧｲﾙ";
}

} // namespace
} // namespace e2e
