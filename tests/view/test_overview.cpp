// The overview: its size by clicks, the fitting rule, what it draws from and when it does not.
#include "ViewFixture.h"

#include "view/OverView.h"

#include <gtest/gtest.h>

namespace {

// What the overview's bitmap holds where there is no picture. qRgb sets alpha to 255, so it can be
// compared with QImage::pixel as it is.
const QRgb kBtnFace = qRgb(192, 192, 192);

class OverviewTest : public UndoFixture {
protected:
    // Returns the global form pointer, which is null if the click opened nothing, so each test
    // asserts it before use.
    TOverViewForm* Open()
    {
        FrameForm->OverView1Click(FrameForm);
        testsupport::Settle();
        return OverViewForm;
    }
    static std::pair<int, int> ClientOf(TOverViewForm* ov) { return {ov->ClientWidth, ov->ClientHeight}; }
    static TRect Placed(TOverViewForm* ov)
    {
        TImage* i = ov->Image1;
        return Rect(i->Left, i->Top, i->Left + i->Width, i->Top + i->Height);
    }
    static QImage Shown(TOverViewForm* ov) { return ov->Image1->Picture->Bitmap->Image(); }
    // The click lands at 2, 2, in the panel's corner, outside the picture, which OverviewPlace
    // starts at 5 or further in.
    static void Click(TOverViewForm* ov, Qt::MouseButton button)
    {
        QTest::mouseClick(ov->Panel1->Widget(), button, Qt::NoModifier, QPoint(2, 2));
        testsupport::Settle();
    }
    // Left and right halves in two colours: a picture whose reduction shows where it went.
    static QImage Halves(int w, int h)
    {
        // For an odd width the blue half gets the extra column, since w / 2 truncates.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
        return image;
    }
};

TEST(OverviewPlace, FitsIntoTheBoxWithoutEnlarging)
{
    struct Case {
        int w, h;
        TRect expected;
    };
    // A margin of 5 on each side leaves 200 x 200 of the 210 box. 400 x 300 is halved to 200 x 150
    // and centred: top (210 - 150) / 2 = 30, bottom 180. 80 x 60 already fits, so it keeps its
    // size and is only centred, at 65, 75.
    const Case cases[] = {
        {80, 60, Rect(65, 75, 145, 135)},
        {400, 300, Rect(5, 30, 205, 180)},
        {300, 400, Rect(30, 5, 180, 205)},
        {400, 400, Rect(5, 5, 205, 205)},
        {200, 200, Rect(5, 5, 205, 205)},
    };
    for (const Case& c : cases) {
        const TRect r = OverviewPlace(c.w, c.h, 210, 210);
        EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom),
                  std::tie(c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom))
            << c.w << " x " << c.h;
    }
}

TEST_F(OverviewTest, StoredSizesAreClampedAndClicksStopAtTheLimits)
{
    // One value lies below the range and one above it. Opening must also write the clamped sizes
    // back to the settings.
    FrameForm->CfgOvWidth = 50;
    FrameForm->CfgOvHeight = 400;
    TOverViewForm* ov = Open();
    ASSERT_NE(ov, nullptr);
    EXPECT_EQ(ClientOf(ov), std::make_pair(110, 310));
    EXPECT_EQ(FrameForm->CfgOvWidth, 110);
    EXPECT_EQ(FrameForm->CfgOvHeight, 310);
    // A left click takes 10 off each side and a right click adds 10, each side stopping at its own
    // limit: the width stays at 110 while the height drops to 300, then two right clicks give 130
    // and 310.
    Click(ov, Qt::LeftButton);
    EXPECT_EQ(ClientOf(ov), std::make_pair(110, 300));
    Click(ov, Qt::RightButton);
    Click(ov, Qt::RightButton);
    EXPECT_EQ(ClientOf(ov), std::make_pair(130, 310));
    Click(ov, Qt::MiddleButton);
    EXPECT_EQ(ClientOf(ov), std::make_pair(130, 310));
}

TEST_F(OverviewTest, TheToggleOpensAndClosesAndTheWindowKeepsFlagCheckAndButton)
{
    TOverViewForm* ov = Open();
    ASSERT_NE(ov, nullptr);
    EXPECT_TRUE(FrameForm->CfgOverView);
    EXPECT_TRUE(FrameForm->OverView1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton62->Down);
    Click(ov, Qt::RightButton);
    // Opened by the menu handler and closed by the button's, so both must keep the same state. The
    // form is gone afterwards, and ov must not be used again.
    FrameForm->SpeedButton62Click(FrameForm);
    testsupport::Settle();
    EXPECT_EQ(OverViewForm, nullptr);
    EXPECT_FALSE(FrameForm->CfgOverView);
    EXPECT_FALSE(FrameForm->OverView1->Checked);
    EXPECT_FALSE(FrameForm->SpeedButton62->Down);
    EXPECT_EQ(FrameForm->CfgOvWidth, 220) << "the size is kept for the next opening";
}

TEST_F(OverviewTest, AZoomedPictureIsFittedByItsDisplayedSizeAndDrawnFromItsBitmap)
{
    TViewForm* v = NewPictureOf(Halves(100, 50));
    v->ChangeDisplaySize([&] { v->SetDisplaySize(100, 200, false); });
    TOverViewForm* ov = Open();
    ASSERT_NE(ov, nullptr);
    EXPECT_EQ(ClientOf(ov), std::make_pair(210, 210));
    // The 100 x 50 bitmap alone would not be enlarged and would lie at 55, 80. A rectangle of 200
    // x 100 can only come from the displayed size.
    const TRect r = Placed(ov);
    EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom), std::make_tuple(5, 55, 205, 155));
    EXPECT_EQ(Shown(ov), Halves(100, 50).scaled(200, 100)) << "each bitmap pixel doubled";
}

TEST_F(OverviewTest, ChangesFollowButNotWhileBusyAndNothingAfterTheLastWindow)
{
    TViewForm* v = NewPictureOf(Halves(40, 40));
    TOverViewForm* ov = Open();
    ASSERT_NE(ov, nullptr);
    ASSERT_EQ(Shown(ov), Halves(40, 40));

    // The picture changes while Busy is set, so the overview must still hold the old halves. The
    // redraw is checked after UpdateImageState, called once Busy is cleared.
    FrameForm->Busy = true;
    ChangePicture(v, 40, 40, 0x00FF00);
    EXPECT_EQ(Shown(ov), Halves(40, 40)) << "no redraw while an operation runs";
    FrameForm->Busy = false;
    v->UpdateImageState(true);
    EXPECT_EQ(Shown(ov).pixel(20, 20), qRgb(0, 255, 0));

    v->Modified = false;
    v->Close();
    testsupport::Settle();
    EXPECT_EQ(ActiveView, nullptr);
    EXPECT_EQ(Shown(ov).pixel(20, 20), kBtnFace) << "the last window's close empties the view";
    // With no active view, both a direct redraw and the one a resize may bring must leave the
    // empty face colour.
    ov->ShowViewImage();
    Click(ov, Qt::LeftButton);
    EXPECT_EQ(Shown(ov).pixel(0, 0), kBtnFace);
}

TEST_F(OverviewTest, ItReopensAtTheNextStartWithItsSize)
{
    TOverViewForm* ov = Open();
    ASSERT_NE(ov, nullptr);
    Click(ov, Qt::RightButton);
    // Read before Restart, because ov belongs to the old session; the checks after it go through
    // the global pointer.
    const int left = ov->Left, top = ov->Top;
    Restart();
    ASSERT_NE(OverViewForm, nullptr);
    EXPECT_TRUE(FrameForm->CfgOverView);
    EXPECT_TRUE(FrameForm->SpeedButton62->Down);
    EXPECT_EQ(ClientOf(OverViewForm), std::make_pair(220, 220));
    EXPECT_EQ(std::make_pair(int(OverViewForm->Left), int(OverViewForm->Top)), std::make_pair(left, top));
}

} // namespace
