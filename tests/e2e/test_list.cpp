// The thumbnail list as a user takes it: a folder opened as a list, opening by double-click
// and by the popup menu, the size, font, square-crop and comment options, and Cancel.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;


bool WaitForAreas(WindowId main, QRgb colour, QSize size, int count)
{
    return WaitUntil([&] { return AreasOf(Grab(main), colour, size) == count; }, 10s);
}

QRect FirstArea(WindowId main, QRgb colour, QSize size)
{
    for (const QRect& r : Regions(Grab(main), colour, 100))
        if (r.size() == size) return r;
    ADD_FAILURE() << "no area of that size";
    return {};
}

// The list's popup menu over a point of the grid, and keys pressed in it.
void Popup(WindowId main, QPoint at, const std::vector<std::string>& keys)
{
    const int before = PopupCount();
    Click(main, at, 3);
    ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << "no popup menu";
    for (const std::string& k : keys) Keys(main, k);
}

// The popup menu that a key opens, one menu alone, and an item's key pressed in it.
void PopupByKey(WindowId main, const std::string& key, const std::string& item)
{
    const int before = PopupCount();
    Keys(main, key);
    ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << key << " opened no menu";
    EXPECT_EQ(PopupCount(), before + 1) << key << " opened more than one menu";
    Keys(main, item);
    EXPECT_TRUE(WaitUntil([&] { return PopupCount() == before; }, 5s)) << "the menu stays";
}

class List : public E2ETest {
protected:
    // The program started with bitmaps as the list's file type, and the folder of anyFile
    // opened as a list through File > List > View; 0 (and a failure) when that fails.
    WindowId StartOnList(const fs::path& anyFile)
    {
        StoreSettings("\"RListFileType\"=dword:00000001\r\n");
        WindowId main = Start();
        if (!main) return 0;
        const bool chosen = ChooseInOpenDialog(main, {"alt+f", "l", "v"}, anyFile.string());
        EXPECT_TRUE(chosen) << "no folder was chosen";
        return chosen ? main : 0;
    }
    std::string Pics(const std::string& name) const
    {
        fs::create_directories(Folder() / "pics");
        return (Folder() / "pics" / name).string();
    }
};

TEST_F(List, AFolderOpensAsThumbnailsThatOpenByDoubleClickAndByThePopup)
{
    Written(Pics("a.bmp"), Solid({60, 40}, kRed));
    Written(Pics("b.bmp"), Solid({200, 100}, kGreen));
    Written(Pics("c.bmp"), Solid({50, 50}, kBlue));
    WindowId main = StartOnList(Pics("a.bmp"));
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitForAreas(main, kRed, {60, 40}, 1)) << "a small picture 1:1";
    ASSERT_TRUE(WaitForAreas(main, kGreen, {80, 40}, 1)) << "a large one scaled into the box";
    ASSERT_TRUE(WaitForAreas(main, kBlue, {50, 50}, 1));

    // A double-click opens the picture in an image window of its own.
    const QPoint red = FirstArea(main, kRed, {60, 40}).center();
    Click(main, red);
    Click(main, red);
    EXPECT_EQ(WaitForPicture(main, Solid({60, 40}, kRed)), "");
    Menu(main, {"alt+f", "c"}); // closes the image window

    // Ctrl+A and Open from the popup: every file in a window of its own, tiled beside the list.
    const QPoint blue = FirstArea(main, kBlue, {50, 50}).center();
    Click(main, blue);
    Keys(main, "ctrl+a");
    Popup(main, blue, {"o"});
    Menu(main, {"alt+w", "t"});
    EXPECT_TRUE(WaitForAreas(main, kGreen, {200, 100}, 1)) << "b.bmp at its own size";
    EXPECT_TRUE(WaitForAreas(main, kBlue, {50, 50}, 2)) << "c.bmp: the thumbnail and its window";
    EXPECT_TRUE(WaitForAreas(main, kRed, {60, 40}, 2)) << "a.bmp: the thumbnail and its window";
    Menu(main, {"alt+f", "l", "v"}); // closes the list
    EXPECT_TRUE(WaitForAreas(main, kGreen, {80, 40}, 0));
    Exit(main);
}

TEST_F(List, TheOptionsChangeSizeFontCropAndComments)
{
    Written(Pics("b.bmp"), Solid({200, 100}, kGreen));
    Written(Pics("c.bmp"), Solid({50, 50}, kBlue));
    WindowId main = StartOnList(Pics("b.bmp"));
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitForAreas(main, kGreen, {80, 40}, 1));
    QPoint green = FirstArea(main, kGreen, {80, 40}).center();

    // Size: a cell 110 wide is a box of 100.
    Popup(main, green, {"i", "s"});
    ASSERT_TRUE(AnswerWithText("サムネイルサイズの変更", "110"));
    ASSERT_TRUE(WaitForAreas(main, kGreen, {100, 50}, 1)) << "the grid rebuilt at the new size";

    // Square crop: the middle square fills the box.
    green = FirstArea(main, kGreen, {100, 50}).center();
    Popup(main, green, {"i", "q"});
    ASSERT_TRUE(WaitForAreas(main, kGreen, {100, 100}, 1));
    const QRect box = FirstArea(main, kGreen, {100, 100});
    // The caption band below the box, before and after a comment.
    const QRect band(box.left(), box.bottom() + 4, box.width(), 14);
    const QImage named = Grab(main, band);

    Popup(main, box.center(), {"i", "c"});
    WindowId comment = WaitForWindow("コメントの入力");
    ASSERT_NE(comment, 0u);
    Type(comment, "memo");
    Keys(comment, "Return");
    ASSERT_TRUE(WaitUntilGone(comment));
    EXPECT_TRUE(WaitUntil([&] { return Grab(main, band) != named; }, 5s)) << "the comment replaces the caption";

    // Font: a notice, then the font dialog; the grid is built again with the font chosen.
    Popup(main, box.center(), {"i", "f"});
    ASSERT_TRUE(AnswerWindow("Zembra", "Return"));
    ASSERT_TRUE(AnswerWindow(kFontDialog, "Return"));
    EXPECT_TRUE(WaitForAreas(main, kGreen, {100, 100}, 1));
    EXPECT_NE(Grab(main, band), named) << "the comment outlives the rebuild";

    // Square crop off again: the whole picture scaled.
    Popup(main, box.center(), {"i", "q"});
    EXPECT_TRUE(WaitForAreas(main, kGreen, {100, 50}, 1));
    Exit(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RListSize"), 100u);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RListSquare"), 0u);
}

TEST_F(List, EscapeCancelsTheFirstBuild)
{
    const std::string first = Written(Pics("f0000.bmp"), Solid({8, 8}, kRed));
    for (int i = 1; i < 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%04d.bmp", i);
        fs::copy_file(first, Pics(name));
    }
    WindowId main = StartOnList(first);
    ASSERT_NE(main, 0u);
    // The progress window, found by the percentage in its title.
    auto progressAt = [](int from, int to) -> WindowId {
        for (int p = from; p <= to; ++p)
            if (auto w = FindWindows("  " + std::to_string(p) + " %"); !w.empty()) return w[0];
        return 0;
    };
    WindowId progress = 0;
    ASSERT_TRUE(WaitUntil([&] { return (progress = progressAt(1, 40)) != 0; }, 20s)) << "no progress window";
    Keys(progress, "Escape");
    bool ranOn = false;
    EXPECT_TRUE(WaitUntil([&] {
        ranOn = ranOn || progressAt(70, 100) != 0;
        return FindWindows("Making list of *.bmp *.rle").empty() && progressAt(1, 100) == 0;
    }, 20s));
    EXPECT_FALSE(ranOn) << "the build went on after Cancel";
    EXPECT_FALSE(Regions(Grab(main), kRed, 50).empty()) << "the cells built stay";
    Menu(main, {"alt+f", "l", "v"});
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main), kRed, 50).empty(); }, 10s)) << "the list closes";
    Exit(main);
}

// A maximized list gives way to a picture opened over it: both windows stand at their own sizes.
TEST_F(List, APictureOpenedOverAMaximizedListOpensAtItsOwnSize)
{
    const std::string file = Written(Pics("a.bmp"), Solid({80, 80}, kRed));
    WindowId main = StartOnList(file);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitForAreas(main, kRed, {80, 80}, 1));
    // The thumbnail fills its box, which stands 5 pixels into the list's client.
    const QPoint thumb = FirstArea(main, kRed, {80, 80}).topLeft();
    const auto listAtItsSize = [&] {
        const QImage screen = Grab(main);
        return screen.pixel(thumb) == kRed && screen.pixel(thumb - QPoint(1, 1)) != kRed;
    };
    ASSERT_TRUE(listAtItsSize());
    // The end of the menu bar, where a maximized child window puts its buttons.
    const QRect corner(Geometry(main).width() - 80, 0, 80, 20);
    const QImage noButtons = Grab(main, corner);

    // A double click on the list's title bar, just above its client, maximizes it.
    const QPoint title = thumb + QPoint(200, -5 - 8);
    Click(main, title);
    Click(main, title);
    ASSERT_TRUE(WaitUntil([&] { return Grab(main, corner) != noButtons; })) << "the list is not maximized";

    ASSERT_TRUE(ChooseInOpenDialog(main, {"alt+f", "o"}, file));
    EXPECT_EQ(WaitForPicture(main, Solid({80, 80}, kRed)), "") << "the picture in a window of its own";
    EXPECT_TRUE(WaitUntil([&] { return Grab(main, corner) == noButtons; })) << "a window is maximized";
    EXPECT_TRUE(listAtItsSize()) << "the list is not at its own size";
    Exit(main);
}

// Shift+F10 and the menu key open the list's popup menu, as the right button does.
TEST_F(List, ShiftF10AndTheMenuKeyOpenThePopupMenu)
{
    WindowId main = StartOnList(Written(Pics("c.bmp"), Solid({50, 50}, kBlue)));
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitForAreas(main, kBlue, {50, 50}, 1));
    PopupByKey(main, "shift+F10", "l"); // すべて選択
    PopupByKey(main, "Menu", "o");      // 開く: every selected file in a window of its own
    Menu(main, {"alt+w", "t"});
    EXPECT_TRUE(WaitForAreas(main, kBlue, {50, 50}, 2)) << "the thumbnail and its window";
    Exit(main);
}

} // namespace
} // namespace e2e
