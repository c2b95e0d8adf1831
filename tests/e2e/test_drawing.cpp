// The drawing tools as a user takes them: the buttons of the drawing bar at the left, drags,
// clicks and the fill on a new picture, a colour picked with the right button, undo, and
// zoom by click.
#include "E2E.h"

#include <cstdio>

namespace e2e {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF, kRed = 0xFFFF0000;

// The tool buttons' places on the drawing bar (left, top as designed).
constexpr QPoint kRectangle{8, 8}, kLine{8, 56}, kPoint{32, 56}, kBrush{8, 80}, kFill{8, 104};

class Drawing : public E2ETest {
protected:
    // The program started with undo on and the new picture's size and colour stored as the
    // program stores them, and one new picture from the File menu, once it shows.
    WindowId StartOnNewPicture(int width, int height, uint32_t colour)
    {
        char values[200];
        std::snprintf(values, sizeof values,
                      "\"RCanUndo\"=dword:00000001\r\n\"RNewImageWidth\"=dword:%08x\r\n"
                      "\"RNewImageHeight\"=dword:%08x\r\n\"RNewImageColor\"=dword:%08x\r\n",
                      width, height, colour);
        StoreSettings(values);
        WindowId main = Start();
        if (main) NewPicture(main);
        return main;
    }
    void NewPicture(WindowId main) { EXPECT_TRUE(Answer(main, {"alt+f", "n"}, "イメージの新規作成", "Return")); }
    // The drawing bar stands at the left of the windows' grey area, under the command bar;
    // found while the grey shows.
    void PressTool(WindowId main, QPoint place)
    {
        if (bar_.isNull()) {
            auto areas = Regions(Grab(main), kMdiGrey, 10000);
            ASSERT_EQ(areas.size(), 1u) << "the windows' area";
            bar_ = areas.front().topLeft() - QPoint(65, 0);
        }
        ClickButton(main, bar_, place);
    }
    static void Paint(QImage& image, QRect r, QRgb colour)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, colour);
    }

private:
    QPoint bar_;
};

TEST_F(Drawing, ToolsOfTheDrawingBarDrawOnANewPictureAndUndoTakesTheLastBack)
{
    WindowId main = StartOnNewPicture(80, 60, 0xFFFFFF);
    ASSERT_NE(main, 0u);
    QImage expected = Solid({80, 60}, kWhite);
    ASSERT_EQ(WaitForPicture(main, expected), "");
    const QPoint at = ImageClient(main);

    PressTool(main, kPoint);
    Click(main, at + QPoint(72, 50));
    expected.setPixel(72, 50, kBlue);
    PressTool(main, kRectangle);
    Drag(main, at + QPoint(10, 10), at + QPoint(40, 30));
    PressTool(main, kLine);
    Drag(main, at + QPoint(5, 55), at + QPoint(30, 55));
    Paint(expected, QRect(QPoint(5, 55), QPoint(29, 55)), kBlue); // the end pixel left out
    PressTool(main, kBrush);
    Drag(main, at + QPoint(50, 5), at + QPoint(75, 5));
    Paint(expected, QRect(QPoint(50, 5), QPoint(75, 5)), kBlue); // the end dab included
    EXPECT_EQ(WaitForPicture(main, [&] {
        QImage outline = expected;
        Paint(outline, QRect(QPoint(10, 10), QPoint(39, 29)), kBlue);
        Paint(outline, QRect(QPoint(11, 11), QPoint(38, 28)), kWhite);
        return outline;
    }()), "") << "a point, a rectangle's outline, a line and a brush stroke";

    PressTool(main, kFill);
    Click(main, at + QPoint(20, 20));
    Paint(expected, QRect(QPoint(10, 10), QPoint(39, 29)), kBlue);
    EXPECT_EQ(WaitForPicture(main, expected), "") << "the fill fills the rectangle's inside";

    // The right button picks white from the picture; the next point is white.
    PressTool(main, kPoint);
    Click(main, at + QPoint(60, 40), 3);
    Click(main, at + QPoint(20, 20));
    QImage picked = expected;
    picked.setPixel(20, 20, kWhite);
    EXPECT_EQ(WaitForPicture(main, picked), "");

    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, at, expected), "") << "undo takes the last point back";
    ExitDiscarding(main);
}

TEST_F(Drawing, TheClickThatActivatesAWindowDrawsNothing)
{
    WindowId main = StartOnNewPicture(80, 60, 0xFFFFFF);
    ASSERT_NE(main, 0u);
    NewPicture(main);
    PressTool(main, kPoint);
    Menu(main, {"alt+w", "t"});
    std::vector<QRect> clients;
    ASSERT_TRUE(WaitUntil([&] { return (clients = Regions(Grab(main), kImageOlive)).size() == 2; }, 5s));
    // Two clicks in each window: whichever window was active, the second one's first click
    // activates it and draws nothing.
    for (const QRect& client : clients) {
        Click(main, client.topLeft() + QPoint(10, 10));
        Click(main, client.topLeft() + QPoint(12, 10));
    }
    QImage expected = Solid({80, 60}, kWhite);
    expected.setPixel(12, 10, kBlue);
    EXPECT_EQ(WaitForPictureAt(main, clients[1].topLeft(), expected), "");
}

TEST_F(Drawing, ClicksZoomWithoutAToolAndUndoTakesTheZoomBack)
{
    WindowId main = StartOnNewPicture(200, 100, 0x0000FF);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, kRed, {200, 100}));
    const QPoint at = Regions(Grab(main), kRed, 100).front().topLeft();
    Click(main, at + QPoint(50, 50));
    EXPECT_TRUE(ShownSize(main, kRed, {181, 90})) << "the left button zooms out";
    Click(main, at + QPoint(50, 50), 3);
    EXPECT_TRUE(ShownSize(main, kRed, {199, 99})) << "the right button zooms in";
    Menu(main, {"alt+e", "u"});
    EXPECT_TRUE(ShownSize(main, kRed, {181, 90})) << "undo";
    ExitDiscarding(main);
}

TEST_F(Drawing, AStrokeReleasedOutsideThePictureEndsThereAndRecordsOneStep)
{
    WindowId main = StartOnNewPicture(80, 60, 0xFFFFFF);
    ASSERT_NE(main, 0u);
    const QImage white = Solid({80, 60}, kWhite);
    ASSERT_EQ(WaitForPicture(main, white), "");
    const QPoint at = ImageClient(main);
    PressTool(main, kBrush);
    // Out past the picture's right edge, into the window's olive.
    Drag(main, at + QPoint(40, 20), at + QPoint(95, 20));
    QImage stroke = white;
    Paint(stroke, QRect(QPoint(40, 20), QPoint(79, 20)), kBlue);
    EXPECT_EQ(WaitForPicture(main, stroke), "") << "drawn up to the edge";
    // The release reached the picture: a new stroke is a new drag, not the old one going on.
    Drag(main, at + QPoint(10, 40), at + QPoint(20, 40));
    Paint(stroke, QRect(QPoint(10, 40), QPoint(20, 40)), kBlue);
    EXPECT_EQ(WaitForPicture(main, stroke), "");
    Menu(main, {"alt+e", "u"});
    Paint(stroke, QRect(QPoint(10, 40), QPoint(20, 40)), kWhite);
    EXPECT_EQ(WaitForPictureAt(main, at, stroke), "") << "one step for each drag";
    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, at, white), "");
    // Both steps taken back: the picture is as new, and the program ends without asking.
    Exit(main);
}

} // namespace
} // namespace e2e
