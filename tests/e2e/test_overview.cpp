// The overview and histogram windows as a user opens them from the Window menu, enlarges the
// overview with a right click and finds both back after the next start.
#include "E2E.h"

#include <QPainter>

namespace e2e {
namespace {

using ToolWindows = E2ETest;

TEST_F(ToolWindows, BothOpenFromTheWindowMenuTheOverviewGrowsAndBothComeBackAtTheNextStart)
{
    // Red and blue halves: the histogram shows a graph of each.
    QImage picture = Solid(QSize(60, 40), qRgb(255, 0, 0));
    QPainter(&picture).fillRect(30, 0, 30, 40, QColor(0, 0, 255));
    WindowId main = StartOn("halves.bmp", picture);
    ASSERT_NE(main, 0u);

    Menu(main, {"alt+w", "o"});
    WindowId ov = WaitForWindow("Over View");
    ASSERT_NE(ov, 0u);
    EXPECT_TRUE(WaitUntil([&] { return FindAll(Grab(ov), picture).size() == 1; })) << "the picture is shown 1:1";
    const QRect first = Geometry(ov);
    Click(ov, QPoint(2, 2), 3);
    EXPECT_TRUE(WaitUntil([&] { return Geometry(ov).size() == first.size() + QSize(10, 10); }))
        << "a right click makes it 10 pixels larger";

    Menu(main, {"alt+w", "h"});
    WindowId hg = WaitForWindow("Histgram");
    ASSERT_NE(hg, 0u);
    EXPECT_TRUE(WaitUntil([&] { return Geometry(hg).size() == QSize(244, 160); }));
    EXPECT_TRUE(WaitUntil([&] { return !Regions(Grab(hg), qRgb(0, 0, 255), 20).empty(); })) << "the blue graph";
    const QRect ovPlace = Geometry(ov), hgPlace = Geometry(hg);

    Exit(main);
    const Hive settings = Settings();
    EXPECT_EQ(settings.DWord(kSettingsKey, "ROverView"), 1u);
    EXPECT_EQ(settings.DWord(kSettingsKey, "RHistgram"), 1u);
    EXPECT_EQ(settings.DWord(kSettingsKey, "RovWidth"), static_cast<uint32_t>(ovPlace.width()));
    EXPECT_EQ(settings.DWord(kSettingsKey, "RovHeight"), static_cast<uint32_t>(ovPlace.height()));

    WindowId again = Start();
    ASSERT_NE(again, 0u);
    ov = WaitForWindow("Over View");
    hg = WaitForWindow("Histgram");
    ASSERT_NE(ov, 0u);
    ASSERT_NE(hg, 0u);
    EXPECT_TRUE(WaitUntil([&] { return Geometry(ov) == ovPlace; })) << "the overview is back as it was left";
    EXPECT_TRUE(WaitUntil([&] { return Geometry(hg) == hgPlace; })) << "the histogram is back where it was";
    Exit(again);
}

} // namespace
} // namespace e2e
