// Files dropped on the main window by a drag source of the test's own, speaking XDND: what the
// source is told, and which pictures open.
#include "E2E.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kDropped = 0xFF30A050;

// A point of the main window's grey client area, where a drop lands on no child window.
QPoint FreeClientPoint(WindowId main)
{
    auto areas = Regions(Grab(main), kMdiGrey, 1000);
    if (areas.empty()) return {};
    const QRect largest = *std::max_element(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return largest.bottomRight() - QPoint(20, 20);
}

using Drops = E2ETest;

// A path far past the old limit of 254 characters opens whole.
TEST_F(Drops, ALongDroppedPathOpens)
{
    fs::path folder = Folder();
    for (char c : {'d', 'e', 'f'}) folder /= std::string(90, c);
    fs::create_directories(folder);
    const std::string path = (folder / "dropped picture.bmp").string();
    ASSERT_GT(path.size(), 260u);
    ASSERT_TRUE(Solid({40, 30}, kDropped).save(QString::fromStdString(path)));
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    const DropAnswer answer = DropFiles(main, FreeClientPoint(main), {path});
    EXPECT_TRUE(answer.overAccepted);
    EXPECT_TRUE(answer.dropAccepted);
    EXPECT_EQ(answer.action, "XdndActionCopy");
    EXPECT_EQ(WaitForPicture(main, Solid({40, 30}, kDropped)), "");
    EXPECT_TRUE(FindWindows("Zembra").empty()) << "no \"Can't open\"";
    Exit(main);
}

// While a filter runs, the drag source is told the drop is refused and nothing opens; once it
// has ended, the same drop is taken.
TEST_F(Drops, ADropWhileAnOperationRunsIsRefused)
{
    const std::string dropped = Written("dropped.bmp", Solid({40, 30}, kDropped));
    QImage tall(100, 60000, QImage::Format_RGB32);
    tall.fill(0xFF000000);
    WindowId main = Start({Written("large.bmp", tall)});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Regions(Grab(main), kImageOlive).empty(); })) << "the picture is not shown";
    const QPoint free = FreeClientPoint(main);
    {
        // The negative's key goes in once the program runs slowly: at full speed the run could
        // end before it is seen.
        std::vector<std::string> keys = Effect("n");
        keys.pop_back();
        Menu(main, keys);
        SlowMotion slow(program().Pid());
        Press("n");
        const WindowId progress = ProgressWindow("Drawing large.bmp", 20s);
        ASSERT_NE(progress, 0u) << "no progress window";
        const DropAnswer answer = DropFiles(main, free, {dropped});
        EXPECT_FALSE(answer.overAccepted);
        EXPECT_FALSE(answer.dropAccepted);
        EXPECT_TRUE(IsMapped(progress)) << "the drop came after the operation";
        Keys(progress, "Escape"); // its Cancel button
        ASSERT_TRUE(WaitUntilGone(progress, 20s));
    }
    EXPECT_TRUE(Regions(Grab(main), kDropped, 100).empty()) << "the refused drop opened nothing";
    const DropAnswer answer = DropFiles(main, free, {dropped});
    EXPECT_TRUE(answer.overAccepted);
    EXPECT_TRUE(answer.dropAccepted);
    EXPECT_EQ(answer.action, "XdndActionCopy");
    EXPECT_TRUE(WaitUntil([&] { return !Regions(Grab(main), kDropped, 100).empty(); })) << "the drop opened nothing";
    RequestClose(main); // nothing modified: no question
    EXPECT_EQ(WaitExit(), 0);
}

} // namespace
} // namespace e2e
