// Texts as the user reads them on the screen: each caption whole in the place its form gives it,
// in the faces that stand in for the forms' font, and the toolkit's own dialogs in Japanese.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The width of the core of a text as the forms' font draws it in a control.
int ControlTextWidth(const std::string& text)
{
    const QImage alone = FormsText(text, true);
    return InkWidth(InkColumns(alone, alone.rect()));
}

// The columns of a radio button's caption in the rows [top, top + height) between the columns
// left and right: right of the button's round mark, the first thing darker than the face there.
std::pair<int, int> RadioCaption(const QImage& image, int top, int height, int left, int right)
{
    const QRect band(left, top, right - left, height);
    int mark = -1;
    for (int x = band.left(); x <= band.right() && mark < 0; ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 170) {
                mark = x;
                break;
            }
    if (mark < 0) return {-1, -1};
    return InkColumns(image, QRect(QPoint(mark + 14, top), QPoint(band.right(), band.bottom())));
}

// The rows of text (any pixel darker than grey 100) in the area, top to bottom.
std::vector<std::pair<int, int>> TextRows(const QImage& image, const QRect& area)
{
    std::vector<std::pair<int, int>> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 100;
        if (!ink) continue;
        if (!rows.empty() && rows.back().second == y - 1) rows.back().second = y;
        else rows.push_back({y, y});
    }
    return rows;
}

class Texts : public E2ETest {};

// The displayed size of a 4K photo fits the status bar's first panel, clear of its edges.
TEST_F(Texts, APhotosSizeFitsTheFirstStatusPanel)
{
    WindowId main = Start({Written("photo.jpg", Solid({3840, 2160}, qRgb(30, 90, 160)))});
    ASSERT_NE(main, 0u);
    const int expected = ControlTextWidth("3840 * 2160");
    std::pair<int, int> shown;
    const bool whole = WaitUntil([&] {
        const QImage window = Grab(main);
        shown = InkColumns(window, QRect(0, window.height() - 19, 70, 19));
        return InkWidth(shown) == expected;
    });
    EXPECT_TRUE(whole) << "the text is " << InkWidth(shown) << " wide, " << expected << " when whole";
    EXPECT_GE(shown.first, 2) << "clear of the panel's left edge";
    EXPECT_LE(shown.second, 65) << "clear of the panel's right edge";
    Exit(main);
}

// The two positions of the wallpaper dialog, each whole inside the group's frame.
TEST_F(Texts, TheWallpaperPositionsShowWhole)
{
    WindowId main = StartOn("wall.bmp", Solid({60, 40}, qRgb(200, 40, 40)));
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+o", "w"});
    const WindowId dialog = WaitForWindow("Wallpaper");
    ASSERT_NE(dialog, 0u);
    const QRect group(8, 8, 105, 73); // as the form places it
    QImage shown;
    std::vector<std::pair<int, int>> rows;
    EXPECT_TRUE(WaitUntil([&] {
        shown = Grab(dialog);
        rows = TextRows(shown, group);
        return rows.size() == 3;
    })) << "the group's caption and its two items";
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::string item = i == 1 ? "Screen Center" : "Whole Screen";
        SCOPED_TRACE(item);
        const int top = rows[i].first - 3, height = rows[i].second - rows[i].first + 7;
        const auto text = RadioCaption(shown, top, height, group.left() + 1, group.right() - 1);
        EXPECT_EQ(InkWidth(text), ControlTextWidth(item)) << "the whole caption";
        EXPECT_LE(text.second, group.right() - 3) << "clear of the group's frame";
    }
    if (HasFailure()) Keep(shown, "wallpaper.png");
    Keys(dialog, "Escape");
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);
}

// The single-colour dialog's two modes side by side, the first clear of the second's mark.
TEST_F(Texts, TheSingleColourModesKeepApart)
{
    WindowId main = StartOn("mono.bmp", Solid({60, 40}, qRgb(200, 40, 40)));
    ASSERT_NE(main, 0u);
    Menu(main, Effect("o"));
    const WindowId dialog = WaitForWindow("単色表示");
    ASSERT_NE(dialog, 0u);
    // As the form places them: at 4, 6 and 72, 6 inside the panel at 4, 26; 66 and 70 wide.
    const int top = 32, height = 17, first = 8, second = 76;
    QImage shown;
    std::pair<int, int> mono, tint;
    EXPECT_TRUE(WaitUntil([&] {
        shown = Grab(dialog);
        mono = RadioCaption(shown, top, height, first, second - 1);
        tint = RadioCaption(shown, top, height, second, second + 69);
        return InkWidth(mono) > 0 && InkWidth(tint) > 0;
    })) << "both captions are drawn";
    EXPECT_EQ(InkWidth(mono), ControlTextWidth("ﾓﾉｸﾛ表示")) << "the whole caption";
    EXPECT_LE(mono.second, second - 3) << "clear of the next button";
    EXPECT_EQ(InkWidth(tint), ControlTextWidth("単色表示"));
    if (HasFailure()) Keep(shown, "mono.png");
    Click(dialog, QPoint(112, 212)); // Cancel: Escape is no button's here
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);
}

// A photo's caption in the list, dot and all, from the fifth column of its cell.
TEST_F(Texts, AListCaptionShowsTheWholeName)
{
    fs::create_directories(Folder() / "pics");
    const std::string photo = Written((Folder() / "pics" / "IMG_0001.JPG").string(), Solid({60, 40}, qRgb(40, 160, 60)));
    StoreSettings("\"RListFileType\"=dword:00000002\r\n");
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ChooseInOpenDialog(main, {"alt+f", "l", "v"}, photo));

    const QImage caption = FormsText("IMG_0001.JPG", false);
    std::vector<QPoint> found;
    QImage shown;
    EXPECT_TRUE(WaitUntil([&] {
        shown = Grab(main);
        found = FindAll(shown, caption);
        return found.size() == 1;
    })) << "the name as the caption's face draws it, once";
    if (found.size() == 1) {
        // The caption starts at (5, size + 7) of its cell, whose frame is white at the top left
        // and black down its right.
        const int size = 80;
        const QPoint cell = found[0] - QPoint(5, size + 7);
        EXPECT_EQ(shown.pixel(cell), 0xFFFFFFFFu);
        EXPECT_EQ(shown.pixel(cell + QPoint(size + 8, 1)), 0xFF000000u);
    }
    if (HasFailure()) {
        Keep(shown, "list.png");
        Keep(caption, "caption.png");
    }
    Exit(main);
}

// The undo tab's count and total begin with a blank inside their sunken panels, as their
// captions do: the first ink stands where " 0個" and " 0KB" put it, a blank right of "0".
TEST_F(Texts, TheUndoPanelsKeepTheBlankBeforeTheirFigures)
{
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "e"});
    const WindowId dialog = WaitForWindow("ｺﾝﾄﾛｰﾙｾﾝﾀｰ");
    ASSERT_NE(dialog, 0u);
    // The two panels, 160 x 20 as designed, each found by the dark top and left of its bevel.
    std::vector<QRect> panels;
    QImage shown;
    EXPECT_TRUE(WaitUntil([&] {
        shown = Grab(dialog);
        panels.clear();
        for (const QRect& r : Regions(shown, 0xFF808080, 100))
            if (r.width() >= 159 && r.width() <= 160 && r.height() >= 19 && r.height() <= 20) panels.push_back(r);
        return panels.size() == 2;
    })) << "the count's and the total's panels";
    const char* texts[] = {" 0個", " 0KB"};
    for (size_t i = 0; i < panels.size() && i < 2; ++i) {
        SCOPED_TRACE(texts[i]);
        const int start = InkColumns(FormsText(texts[i], true), QRect(0, 0, 40, 20)).first;
        const int unblanked = InkColumns(FormsText(texts[i] + 1, true), QRect(0, 0, 40, 20)).first;
        ASSERT_GT(start, unblanked) << "a blank takes room in the forms' font";
        const QRect inside = panels[i].adjusted(1, 1, -1, -1); // less the one-pixel bevel
        EXPECT_EQ(InkColumns(shown, inside).first, inside.left() + start);
    }
    if (HasFailure()) Keep(shown, "control.png");
    Click(dialog, QPoint(421, 492)); // Cancel
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);
}

// The toolkit's own dialogs speak the program's language.
TEST_F(Texts, TheToolkitsOpenDialogIsJapanese)
{
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(Answer(main, {"alt+f", "o"}, kOpenDialog, "Escape"));
    Exit(main);
}

} // namespace
} // namespace e2e
