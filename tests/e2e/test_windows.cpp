// The Window menu's arrangements of the image windows, judged by where their pictures stand;
// windows started from stored bounds that could not show them.
#include "E2E.h"

#include <algorithm>
#include <map>

namespace e2e {
namespace {

// The frame's client: its grey where it lies at least three pixels thick (the panels' bevels
// share the colour in lines of one), or an empty rectangle when windows cover it all.
QRect GreyClient(const QImage& screen)
{
    QImage solid(screen.size(), QImage::Format_RGB32);
    solid.fill(Qt::black);
    for (int y = 1; y + 1 < screen.height(); ++y)
        for (int x = 1; x + 1 < screen.width(); ++x) {
            bool all = true;
            for (int j = -1; all && j <= 1; ++j)
                for (int i = -1; all && i <= 1; ++i) all = screen.pixel(x + i, y + j) == kMdiGrey;
            if (all) solid.setPixel(x, y, kMdiGrey);
        }
    QRect largest;
    for (const QRect& r : Regions(solid, kMdiGrey))
        if (r.width() * r.height() > largest.width() * largest.height()) largest = r;
    return largest.isEmpty() ? largest : largest.adjusted(-1, -1, 1, 1);
}

using Arrange = E2ETest;

TEST_F(Arrange, TileSetsTwoWindowsSideBySideAndCascadeStacksThemAtAUsableSize)
{
    const std::string a = DataFile("bmp/rgb24.bmp"), b = DataFile("bmp/os2pal4.bmp");
    const QImage pictures[] = {DecodeWithQt(a), DecodeWithQt(b)};
    WindowId main = Start({a, b});
    ASSERT_NE(main, 0u);

    // A picture stands at its window's client's top-left.
    QImage screen;
    std::vector<QPoint> at[2];
    auto look = [&] {
        screen = Grab(main);
        for (int i = 0; i < 2; ++i) at[i] = FindAll(screen, pictures[i]);
    };
    auto both = [&] { return look(), at[0].size() == 1 && at[1].size() == 1; };
    ASSERT_TRUE(WaitUntil(both)) << "both pictures are shown";
    const QRect area = GreyClient(screen);
    ASSERT_FALSE(area.isEmpty());
    // The first window opened at the client's origin: where a client stands in its window.
    const QPoint inset = at[0].front() - area.topLeft();

    Menu(main, {"alt+w", "t"});
    // Two windows share the client in two columns of one row and cover it.
    const bool tiled = WaitUntil([&] { return both() && at[0].front().y() == at[1].front().y(); });
    Keep(screen, "tiled.png");
    ASSERT_TRUE(tiled);
    EXPECT_NEAR(std::abs(at[1].front().x() - at[0].front().x()), area.width() / 2, 1);
    EXPECT_EQ(std::min(at[0].front().x(), at[1].front().x()), area.x() + inset.x());
    EXPECT_EQ(at[0].front().y(), area.y() + inset.y());
    EXPECT_TRUE(GreyClient(screen.copy(area)).isEmpty()) << "the client is covered";

    Menu(main, {"alt+w", "c"});
    // The window behind at the origin again, the front one a step right of and below it, by
    // about a title bar.
    const QPoint origin = area.topLeft() + inset;
    const bool cascaded = WaitUntil([&] {
        if (!both() || at[0].front() != origin) return false;
        const QPoint step = at[1].front() - origin;
        return step.x() == step.y() && step.x() > 0;
    });
    Keep(screen, "cascaded.png");
    ASSERT_TRUE(cascaded);
    const int step = at[1].front().x() - origin.x();
    EXPECT_GE(step, inset.y() - inset.x()) << "the title bar behind shows whole";
    EXPECT_LE(step, inset.y() + inset.x());
    // Both are as large as the client less the steps: the front one's client, its olive beside
    // its picture, takes most of it.
    const QPoint besideFront = at[1].front() + QPoint(pictures[1].width(), 0);
    QRect front;
    for (const QRect& r : Regions(screen, kImageOlive))
        if (r.contains(besideFront)) front = r;
    EXPECT_GE(front.width(), area.width() / 2) << "a usable width";
    EXPECT_GE(front.height(), area.height() / 2) << "a usable height";
    EXPECT_TRUE(area.contains(front)) << "inside the client";
    EXPECT_FALSE(GreyClient(screen.copy(area)).isEmpty()) << "the client shows right of and below it";
}

// New windows open a step apart, the latest in front; a click brings one forward and a drag
// on its title bar moves it.
TEST_F(Arrange, AClickBringsAWindowForwardAndADragMovesIt)
{
    const std::string a = DataFile("bmp/rgb24.bmp"), b = DataFile("bmp/os2pal4.bmp");
    const QImage first = DecodeWithQt(a), second = DecodeWithQt(b);
    WindowId main = Start({a, b});
    ASSERT_NE(main, 0u);
    QImage screen;
    auto where = [&](const QImage& picture) {
        auto found = FindAll(screen = Grab(main), picture);
        return found.size() == 1 ? found.front() : QPoint(-1, -1);
    };
    QPoint at;
    ASSERT_TRUE(WaitUntil([&] { return (at = where(first)) != QPoint(-1, -1) && where(second) != QPoint(-1, -1); }));

    // The first window's client below its picture, left of the second window.
    Click(main, at + QPoint(1, first.height() + 2));
    EXPECT_TRUE(WaitUntil([&] { return where(first) == at && where(second) == QPoint(-1, -1); }))
        << "the first window covers the second";

    const QPoint by(300, 200), title = at + QPoint(first.width() + 16, -10);
    Drag(main, title, title + by);
    const bool moved = WaitUntil([&] { return where(first) == at + by && where(second) != QPoint(-1, -1); });
    Keep(screen, "dragged.png");
    EXPECT_TRUE(moved) << "the first picture stands at " << where(first).x() << "," << where(first).y();
}

using StoredBounds = E2ETest;

// A width of -100 once left the main window unmapped at every start, and a stored place far
// off the screen kept the overview out of reach.
TEST_F(StoredBounds, AMainWindowOfNegativeWidthShowsAndTheOverviewComesOntoTheScreen)
{
    StoreSettings("\"RWidth\"=dword:ffffff9c\r\n\"ROverView\"=dword:00000001\r\n\"RovLeft\"=dword:0000c350\r\n");
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    const WindowId ov = WaitForWindow("Over View");
    ASSERT_NE(ov, 0u);
    const QRect screen(0, 0, 1280, 1024); // the X server's
    EXPECT_TRUE(WaitUntil([&] { return screen.contains(Geometry(ov)); })) << "the overview is on the screen";
    EXPECT_GT(Geometry(main).width(), 700);
    Exit(main);
    const std::optional<uint32_t> width = Settings().DWord(kSettingsKey, "RWidth");
    ASSERT_TRUE(width.has_value());
    EXPECT_GT(static_cast<int32_t>(*width), 700) << "the width shown is stored";
    const std::optional<uint32_t> left = Settings().DWord(kSettingsKey, "RovLeft");
    ASSERT_TRUE(left.has_value());
    EXPECT_LT(*left, 1280u);
}

// The window list under the Window menu marks the active window alone: with the two speed
// bars' marks, three check boxes show, and none stands empty beside the other window.
TEST_F(Arrange, TheWindowListMarksTheActiveWindowAlone)
{
    WindowId main = Start({DataFile("bmp/rgb24.bmp"), DataFile("bmp/os2pal4.bmp")});
    ASSERT_NE(main, 0u);
    const QImage before = Grab(main);
    Menu(main, {"alt+w"});
    // The check boxes: small white squares that the menu brought, one above the other.
    int boxes = 0;
    QImage screen;
    const bool shown = WaitUntil([&] {
        screen = Grab(main);
        std::map<int, int> inColumn;
        for (const QRect& r : Regions(screen, 0xFFFFFFFF, 20))
            if (r.width() <= 16 && r.height() <= 16 && before.pixel(r.center()) != 0xFFFFFFFF) ++inColumn[r.x()];
        boxes = 0;
        for (const auto& [x, count] : inColumn) boxes = std::max(boxes, count);
        return boxes >= 3;
    });
    Keep(screen, "menu.png");
    ASSERT_TRUE(shown) << "the menu shows " << boxes << " check boxes";
    EXPECT_EQ(boxes, 3);
}

} // namespace
} // namespace e2e
