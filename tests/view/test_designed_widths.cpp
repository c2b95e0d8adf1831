// The places the forms give a text hold all of it in the font that stands in for the forms'
// font: the picture size in the status bar and the radio captions of the wallpaper and
// single-colour dialogs. A text that is cut shows more of itself in a wider place.
#include "ViewFixture.h"

#include "view/MonoColor.h"
#include "view/Wall.h"

#include <QWidget>

namespace {

using testsupport::ScriptedModals;

// The rightmost column and the width of the text's ink (darker than the face, the bevels and
// the frames) in the columns [0, right) of the widget as it shows itself now.
struct Ink {
    int last = -1, width = 0;
    bool operator==(const Ink&) const = default;
};

Ink InkOf(QWidget* w, int right)
{
    const QImage image = w->grab().toImage();
    int first = -1;
    Ink ink;
    for (int x = 0; x < std::min(right, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0) first = x;
                ink.last = x;
                break;
            }
    ink.width = first < 0 ? 0 : ink.last - first + 1;
    return ink;
}

void PrintTo(const Ink& ink, std::ostream* os) { *os << "last column " << ink.last << ", width " << ink.width; }

// The control's text as it shows at its designed width and as it shows 100 pixels wider: the
// same ink, clear of the control's last column.
void ExpectHeld(TControl* c, const char* what)
{
    SCOPED_TRACE(what);
    testsupport::Settle();
    const int width = c->Width;
    const Ink designed = InkOf(c->Widget(), width);
    c->Width = width + 100;
    testsupport::Settle();
    EXPECT_EQ(designed, InkOf(c->Widget(), width + 100));
    EXPECT_LT(designed.last, width - 1);
    c->Width = width;
}

class DesignedWidths : public UndoFixture {};

TEST_F(DesignedWidths, StatusPanelHoldsAFourKPictureSize)
{
    NewPicture(3840, 2160);
    ASSERT_EQ(Panel(0), "3840 * 2160");
    TStatusPanel* panel = FrameForm->StatusBar1->Panels->Items(0);
    QWidget* bar = FrameForm->StatusBar1->Widget();
    const Ink designed = InkOf(bar, panel->Width);
    panel->Width = 300;
    const Ink wide = InkOf(bar, 300);
    EXPECT_EQ(designed.width, wide.width) << "the text is cut at the panel's edges";
    EXPECT_GT(designed.width, 40);
}

TEST_F(DesignedWidths, WallpaperPositionsShowTheirWholeCaptions)
{
    NewPicture(60, 40);
    ScriptedModals modals;
    modals.Expect([](ModalCall& call) {
        auto* wall = dynamic_cast<TWallForm*>(call.form);
        EXPECT_TRUE(wall);
        if (wall) ExpectHeld(wall->RadioGroup1, "Screen Center, Whole Screen");
        return int(mrCancel);
    });
    ActiveView->Wallpaper1Click(nullptr);
    EXPECT_TRUE(modals.AllAnswered());
}

TEST_F(DesignedWidths, SingleColourRadiosKeepApart)
{
    TMonoColorForm mono(FrameForm);
    ScriptedModals modals;
    modals.Expect([&](ModalCall&) {
        ExpectHeld(mono.RadioButton1, "ﾓﾉｸﾛ表示");
        ExpectHeld(mono.RadioButton2, "単色表示");
        return int(mrCancel);
    });
    mono.ShowModal();
    EXPECT_TRUE(modals.AllAnswered());
}

} // namespace
