// The Turn menu as a user works it: quarter turns from the menu and the command bar, the
// mirror, and undo of a turn, judged on the screen against pixels turned here.
#include "E2E.h"

#include <QTransform>

namespace e2e {
namespace {

QImage PatternImage(QSize size) { return Gradient(size, 3, 5, 7, 2); }

QImage Clockwise(const QImage& picture) { return picture.transformed(QTransform().rotate(90)); }

class Rotate : public E2ETest {};

TEST_F(Rotate, QuarterTurnsFromMenuAndBarTheMirrorAndUndoOfATurn)
{
    UndoOn();
    // Narrower than the window's least width, and taller than wide once turned.
    const QImage picture = PatternImage({70, 50});
    WindowId main = Start({Written("pattern.bmp", picture)});
    ASSERT_NE(main, 0u);
    ASSERT_EQ(WaitForPicture(main, picture), "");
    const QPoint origin = ImageClient(main);

    Menu(main, {"alt+t", "q"}); // 90゜
    const QImage quarter = Clockwise(picture);
    EXPECT_EQ(WaitForPictureAt(main, origin, quarter), "");

    ClickBarButton(main, {432, 8}); // the bar's 90
    const QImage half = Clockwise(quarter);
    EXPECT_EQ(WaitForPictureAt(main, origin, half), "");

    Menu(main, {"alt+t", "r"}); // 反転
    EXPECT_EQ(WaitForPictureAt(main, origin, half.mirrored(true, false)), "");

    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, half), "") << "undo takes the mirror back";
    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, quarter), "") << "and then the second turn, at its size";
    ExitDiscarding(main);
}

} // namespace
} // namespace e2e
