// The overview and the histogram while the thumbnail list is the active child.
#include "ListFixture.h"

#include "view/Histgram.h"
#include "view/OverView.h"

#include <gtest/gtest.h>

namespace {

TRect Placed(TImage* i) { return Rect(i->Left, i->Top, i->Left + i->Width, i->Top + i->Height); }

bool SameRect(const TRect& a, const TRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool AllOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

TEST_F(ListTest, TheOverviewFollowsTheGridAndTheHistogramShowsItsBareAxes)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) Picture(name, QSize(30, 30), qRgb(255, 0, 0));
    OpenList(1);
    ASSERT_TRUE(ListForm);
    FrameForm->OverView1Click(FrameForm);
    FrameForm->Histgram1Click(FrameForm);
    testsupport::Settle();
    ASSERT_NE(OverViewForm, nullptr);
    ASSERT_NE(HistgramForm, nullptr);

    const int gw = ListForm->Image1->Width, gh = ListForm->Image1->Height;
    EXPECT_TRUE(SameRect(Placed(OverViewForm->Image1), OverviewPlace(gw, gh, 210, 210)));
    EXPECT_EQ(HistgramForm->Image1->Picture->Bitmap->Image(), HistgramForm->AxesBitmap->Image());

    ListForm->SetFocus();
    testsupport::Settle();
    QTest::mouseClick(OverViewForm->Panel1->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    testsupport::Settle();
    EXPECT_TRUE(SameRect(Placed(OverViewForm->Image1), OverviewPlace(gw, gh, 220, 220))) << "the grid drawn again";

    ListForm->Close();
    testsupport::Settle();
    EXPECT_TRUE(AllOf(OverViewForm->Image1->Picture->Bitmap->Image(), qRgb(192, 192, 192)))
        << "the last child's close empties the view";
}

} // namespace
