// The drawing bar: the pen and fill swatches and the chart by mouse button, the colour
// dialog, the read-out and its format, the pen width and its sample, the tool buttons, and
// hiding and showing the bar; nothing of it acts while a long operation runs.
#include "FrameFixture.h"

#include "view/MdiView.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Drives the drawing bar with simulated mouse events and then compares the fields and controls of
// the global FrameForm with what each action should leave behind. The small helpers turn a VCL
// control into its Qt widget, send one event and call Settle before anything is read. The fixture
// has the main window running before each test body, and a test that needs an image window calls
// Open itself. Colours are often written straight into the form, so the swatches have to be set
// along with the fields. Colour values hold red in the low byte, so 0xFF0000 is blue.
constexpr TColor kButtonFace = static_cast<TColor>(0x8000000F);

// Anything that is neither left nor right becomes the middle button.
Qt::MouseButton QtButton(TMouseButton b)
{
    return b == mbLeft ? Qt::LeftButton : b == mbRight ? Qt::RightButton : Qt::MiddleButton;
}

// The point is relative to the control. It decides the outcome on the chart, where the pixel under
// the mouse is the colour taken.
void Press(TControl* c, TMouseButton b, QPoint at = QPoint(3, 3))
{
    QTest::mouseClick(c->Widget(), QtButton(b), {}, at);
    testsupport::Settle();
}

void Move(TControl* c, QPoint at = QPoint(4, 4))
{
    QTest::mouseMove(c->Widget(), at);
    testsupport::Settle();
}

void Click(TSpeedButton* b) { Press(b, mbLeft); }

// One of the up-down's two arrows.
void Arrow(TUpDown* u, const char* which)
{
    // The arrows are found by Qt object name, so `which` must be exactly "up" or "down"; findChild
    // returns null for another name.
    QTest::mouseClick(u->Widget()->findChild<QToolButton*>(which), Qt::LeftButton);
    testsupport::Settle();
}

// The three captions come in the order red, green, blue; all three are empty strings when the
// read-out is blank.
std::vector<std::string> ReadOut()
{
    return {FrameForm->Label4->Caption.get().str(), FrameForm->Label5->Caption.get().str(), FrameForm->Label6->Caption.get().str()};
}

// The rows of the pen sample's middle column that are black.
std::vector<int> SampleRows()
{
    std::vector<int> rows;
    // The sample is 31 by 21 pixels, so column 15 is its centre and rows 0 to 20 are its whole
    // height. A horizontal line of width 5 gives the five rows 9 to 13.
    for (int y = 0; y < 21; ++y)
        if (FrameForm->Image1->Canvas->Pixels[15][y] == clBlack) rows.push_back(y);
    return rows;
}

// Reads the chart's bitmap, not the screen, so the result does not depend on painting.
TColor Chart(int x, int y) { return FrameForm->Image2->Picture->Bitmap->Canvas->Pixels[x][y]; }

} // namespace

class DrawBarTest : public FrameTest {
protected:
    // The base set-up has to come first; Start then brings up the main window, so a test body that
    // wants other start-up conditions has to use Restart.
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    // Writes a white 40 by 30 bitmap and opens it in an image window. The file name is fixed, so a
    // second call in one test would overwrite the first file.
    TViewForm* Open()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(0xFFFFFF);
        const std::string path = dir_.path().toStdString() + "/a.bmp";
        image.save(QString::fromStdString(path), "BMP");
        return OpenView(path);
    }
    // The bar's colour state as a test sets it up: the swatches show the colours.
    static void SetColours(TColor pen, TColor fill, bool fillOn)
    {
        // The preview in Panel7 and the read-out are left as they were; a test that depends on
        // them sets them itself.
        FrameForm->PenColor = pen;
        FrameForm->Panel3->Color = pen;
        FrameForm->FillColor = fill;
        FrameForm->Panel4->Color = fill;
        FrameForm->FillOn = fillOn;
    }
    // Deletes the folder and the saved bitmap when the test object is destroyed, which is after
    // TearDown.
    QTemporaryDir dir_;
};

TEST_F(DrawBarTest, StartsWithItsDesignedControlsChartAndSample)
{
    EXPECT_TRUE(FrameForm->Panel2->Visible);
    EXPECT_EQ(FrameForm->Panel3->Color, clBlue);
    EXPECT_EQ(FrameForm->Panel4->Color, kButtonFace);
    EXPECT_EQ(FrameForm->Panel7->Color, clBlue);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"0", "0", "255"}));
    // These buttons are disabled because no image window is open yet. Number 58 is left out since
    // it hides the bar and is not a drawing tool.
    for (int n : {49, 50, 51, 52, 53, 54, 55, 56, 57, 63}) {
        // The lookup is by component name, and a missing or renamed button would give null and
        // crash on the next line.
        auto* b = dynamic_cast<TSpeedButton*>(FrameForm->FindComponent("SpeedButton" + IntToStr(n)));
        EXPECT_FALSE(b->Enabled) << n;
        EXPECT_EQ(b->Tag, n);
        EXPECT_EQ(b->Glyph.isNull(), n == 56 || n == 63) << "a glyph unless captioned: " << n;
    }
    EXPECT_EQ(FrameForm->SpeedButton58->Glyph.size(), QSize(32, 16));

    // The pictures fill their panels inside both bevels.
    EXPECT_EQ(FrameForm->Image1->Left, 2);
    EXPECT_EQ(FrameForm->Image1->Width, 31);
    EXPECT_EQ(FrameForm->Image1->Height, 21);
    EXPECT_EQ(FrameForm->Image2->Width, 45);
    EXPECT_EQ(FrameForm->Image2->Height, 97);
    EXPECT_EQ(SampleRows(), std::vector<int>{11});
    EXPECT_EQ(FrameForm->Image1->Canvas->Pixels[29][11], clBlack);
    EXPECT_EQ(FrameForm->Image1->Canvas->Pixels[30][11], clWhite) << "the line leaves out its end";

    // The chart: the form's own 24-bit picture of the control's size.
    TBitmap* chart = FrameForm->Image2->Picture->Bitmap;
    // The 97 rows are six steps of 16 plus the closing row, so the pure hues stand at rows 0, 16,
    // 32 and so on to 96. Across a row the colour runs from black at column 0 through the pure hue
    // at column 22 to nearly white at column 44.
    EXPECT_EQ(chart->Width, 45);
    EXPECT_EQ(chart->Height, 97);
    EXPECT_EQ(chart->PixelFormat, pf24bit);
    EXPECT_EQ(Chart(0, 0), clBlack);
    EXPECT_EQ(Chart(0, 96), clBlack);
    EXPECT_EQ(Chart(22, 0), clRed);
    EXPECT_EQ(Chart(22, 16), clFuchsia);
    EXPECT_EQ(Chart(22, 32), clBlue);
    EXPECT_EQ(Chart(22, 48), clAqua);
    EXPECT_EQ(Chart(22, 64), clLime);
    EXPECT_EQ(Chart(22, 80), clYellow);
    EXPECT_EQ(Chart(22, 96), clRed) << "red again at the bottom";
    for (int y = 0; y < 97; ++y) {
        const TColor c = Chart(44, y);
        EXPECT_NE(c, clWhite) << y;
        // The shifts pick out red, green and blue in turn. Each must be at least 230, while the
        // check above rules out all three being 255.
        for (int shift : {0, 8, 16}) EXPECT_GE((c >> shift) & 0xFF, 230) << "nearly white at row " << y;
    }
}

TEST_F(DrawBarTest, SwatchesAndChartTakeColoursByMouseButton)
{
    // The three colours differ from each other and from black and the button face, so a swatch
    // that took the wrong source shows up.
    constexpr TColor pen = 0x123456, fill = 0x00FF00, blueOnChart = clBlue;
    const QPoint onBlue(22, 32);
    // One row gives the control, button and fill state before the click, then the expected
    // colours, fill state and preview. The last flag tells whether the read-out shows numbers; it
    // is false where the mouse is over the fill swatch with the fill off.
    struct Case {
        const char* what;
        TControl* control;
        TMouseButton button;
        bool fillOn;
        TColor penAfter, fillAfter;
        bool fillOnAfter;
        TColor preview;
        bool readOut;
    };
    TFrameForm* f = FrameForm;
    const Case cases[] = {
        {"pen left: blue", f->Panel3, mbLeft, true, clBlue, fill, true, clBlue, true},
        {"pen right, fill on: the fill", f->Panel3, mbRight, true, fill, fill, true, fill, true},
        {"pen right, fill off: button face", f->Panel3, mbRight, false, kButtonFace, fill, false, kButtonFace, true},
        {"pen middle: nothing", f->Panel3, mbMiddle, true, pen, fill, true, pen, true},
        {"fill left: off", f->Panel4, mbLeft, true, pen, kButtonFace, false, kButtonFace, false},
        {"fill right: the pen, on", f->Panel4, mbRight, false, pen, pen, true, pen, true},
        {"fill middle, off: nothing", f->Panel4, mbMiddle, false, pen, fill, false, fill, false},
        {"chart left: the pen", f->Image2, mbLeft, false, blueOnChart, fill, false, blueOnChart, true},
        {"chart right: the fill, on", f->Image2, mbRight, false, pen, blueOnChart, true, blueOnChart, true},
        {"chart middle: nothing", f->Image2, mbMiddle, false, pen, fill, false, blueOnChart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the same colours, because the row before may have changed them.
        SetColours(pen, fill, c.fillOn);
        // Black is no row's expected preview, so a preview that was not updated fails. The
        // middle-button rows expect an update too, since the preview follows the mouse and not the
        // button.
        f->Panel7->Color = clBlack;
        // The same point serves all three controls; only on the chart does it choose a colour, the
        // blue at row 32.
        Press(c.control, c.button, onBlue);
        EXPECT_EQ(f->PenColor, c.penAfter);
        EXPECT_EQ(f->FillColor, c.fillAfter);
        EXPECT_EQ(f->FillOn, c.fillOnAfter);
        EXPECT_EQ(f->Panel3->Color, c.penAfter) << "the pen swatch";
        EXPECT_EQ(f->Panel4->Color, c.fillAfter) << "the fill swatch";
        EXPECT_EQ(f->Panel7->Color, c.preview) << "the preview";
        EXPECT_EQ(ReadOut()[0].empty(), !c.readOut);
    }
}

TEST_F(DrawBarTest, PreviewFollowsTheMouseOverSwatchesAndChart)
{
    // 0x0000FF has its low byte full, so it is red and must read 255, 0, 0.
    SetColours(0x0000FF, 0x00FF00, false);
    Move(FrameForm->Panel3);
    EXPECT_EQ(FrameForm->Panel7->Color, 0x0000FF);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"255", "0", "0"}));
    Move(FrameForm->Panel4);
    EXPECT_EQ(FrameForm->Panel7->Color, 0x00FF00);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"", "", ""})) << "no fill: no values";
    Move(FrameForm->Image2, QPoint(22, 64));
    EXPECT_EQ(FrameForm->Panel7->Color, clLime);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"0", "255", "0"}));

    // The preview is painted at once, inside its bevels.
    QImage shown = FrameForm->Panel7->Widget()->grab().toImage();
    // QImage gives 0xRRGGBB while TColor keeps red lowest; green has the same value in both, so no
    // conversion is needed.
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0x00FF00u);

    // Dragged off the chart, the mouse is over no pixel of it.
    FrameForm->Image2MouseMove(FrameForm->Image2, TShiftState() << ssLeft, 50, 120);
    EXPECT_EQ(FrameForm->Panel7->Color, clLime);
}

TEST_F(DrawBarTest, ReadOutInDecimalOrHexadecimalSwitchedByAClickOnIt)
{
    struct Case {
        TColor colour;
        bool hex;
        std::vector<std::string> shown;
    };
    // 0x0B0C0A splits from the low byte up into red 0A, green 0C and blue 0B, each shown as two
    // digits and an H. The button face 0x8000000F gives 15, 0, 0 because its top byte is not
    // shown.
    const Case cases[] = {
        {clBlue, false, {"0", "0", "255"}},
        {clBlue, true, {"00H", "00H", "FFH"}},
        {0x0B0C0A, true, {"0AH", "0CH", "0BH"}},
        {kButtonFace, false, {"15", "0", "0"}}, // a system colour as it is stored
    };
    for (const Case& c : cases) {
        FrameForm->RGBHex = c.hex;
        FrameForm->Panel7->Color = c.colour;
        // The values come from the preview's colour in Panel7, so that has to be set before the
        // call; passing false blanks the labels.
        FrameForm->ShowRGBValues(true);
        EXPECT_EQ(ReadOut(), c.shown) << std::hex << c.colour;
    }
    FrameForm->ShowRGBValues(false);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"", "", ""}));

    // Each of its labels and the panel around them switch the format once per click.
    FrameForm->RGBHex = false;
    FrameForm->Panel7->Color = clBlue;
    FrameForm->ShowRGBValues(true);
    TControl* parts[] = {FrameForm->Label1, FrameForm->Label2, FrameForm->Label3, FrameForm->Label4,
                         FrameForm->Label5, FrameForm->Label6, FrameForm->Panel8};
    // Tracks the expected format across the clicks. A click handled by both a label and the panel
    // around it would switch twice and leave the format unchanged, which the comparison catches.
    // After seven parts it ends as true.
    bool hex = false;
    for (TControl* part : parts) {
        Press(part, mbRight, QPoint(1, 1));
        hex = !hex;
        EXPECT_EQ(FrameForm->RGBHex, hex) << part->Name.get().str();
        EXPECT_EQ(ReadOut()[2], hex ? "FFH" : "255") << part->Name.get().str();
    }

    // While the read-out is blank a click switches the format and shows nothing.
    SetColours(clBlue, 0x00FF00, false);
    Move(FrameForm->Panel4);
    Press(FrameForm->Label5, mbLeft, QPoint(1, 1));
    // The format was hexadecimal after the loop, so this click makes it decimal, and the pen
    // swatch later shows 255.
    EXPECT_EQ(FrameForm->RGBHex, !hex);
    EXPECT_EQ(ReadOut(), (std::vector<std::string>{"", "", ""}));
    Move(FrameForm->Panel3);
    EXPECT_EQ(ReadOut()[2], !hex ? "FFH" : "255");
}

TEST_F(DrawBarTest, ColourDialogStartsOnTheSwatchAndOnlyOkChangesIt)
{
    struct Case {
        const char* what;
        TButton* button;
        TPanel* swatch;
        bool ok;
    };
    const Case cases[] = {
        {"pen, cancelled", FrameForm->Button1, FrameForm->Panel3, false},
        {"pen, OK", FrameForm->Button1, FrameForm->Panel3, true},
        {"fill, cancelled", FrameForm->Button2, FrameForm->Panel4, false},
        {"fill, OK", FrameForm->Button2, FrameForm->Panel4, true},
    };
    constexpr TColor chosen = 0x123456;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the row before, so that a cancelled dialog is compared with known colours. It
        // must precede reading `before` from the swatch.
        SetColours(clBlue, kButtonFace, false);
        FrameForm->Panel7->Color = clBlack;
        const TColor before = c.swatch->Color;
        testsupport::ScriptedModals modals;
        // The answer is queued before the click, because the modal dialog runs inside it.
        modals.Expect([&](ModalCall& call) {
            EXPECT_EQ(call.kind, ModalCall::ColorDialog);
            EXPECT_EQ(call.dialog, FrameForm->ColorDialog1);
            EXPECT_EQ(FrameForm->ColorDialog1->Color, before) << "starts on the swatch's colour";
            // The dialog's colour is changed even when the answer is cancel, which proves that the
            // form ignores it unless OK was given.
            FrameForm->ColorDialog1->Color = chosen;
            return c.ok ? 1 : 0;
        });
        QTest::mouseClick(c.button->Widget(), Qt::LeftButton);
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        const bool pen = c.swatch == FrameForm->Panel3;
        EXPECT_EQ(c.swatch->Color, c.ok ? chosen : before);
        EXPECT_EQ(FrameForm->PenColor, c.ok && pen ? chosen : clBlue);
        EXPECT_EQ(FrameForm->FillColor, c.ok && !pen ? chosen : kButtonFace);
        // Choosing a fill colour also turns the fill on; choosing a pen colour leaves it off.
        EXPECT_EQ(FrameForm->FillOn, c.ok && !pen);
        EXPECT_EQ(FrameForm->Panel7->Color, c.ok ? chosen : clBlack);
        if (c.ok) {
            // 0x123456 read from the low byte up is 56, 34 and 12 in hexadecimal, which is 86, 52
            // and 18.
            EXPECT_EQ(ReadOut(), (std::vector<std::string>{"86", "52", "18"}));
        }
    }
}

TEST_F(DrawBarTest, PenWidthStopsAtOneAndTwentyAndTheSampleResetsIt)
{
    TUpDown* upDown = FrameForm->UpDown1;
    Arrow(upDown, "down");
    EXPECT_EQ(FrameForm->PenWidth, 1) << "no wrap below 1";
    EXPECT_EQ(upDown->Position, 1);
    // Four steps up from 1 give 5.
    for (int i = 0; i < 4; ++i) Arrow(upDown, "up");
    EXPECT_EQ(FrameForm->PenWidth, 5);
    EXPECT_EQ(SampleRows(), (std::vector<int>{9, 10, 11, 12, 13}));
    // Twenty more steps from 5 would reach 25, so the last five must have no effect.
    for (int i = 0; i < 20; ++i) Arrow(upDown, "up");
    EXPECT_EQ(FrameForm->PenWidth, 20) << "no wrap above 20";
    EXPECT_EQ(upDown->Position, 20);
    // At width 20 the line covers all but one of the sample's 21 rows.
    EXPECT_EQ(SampleRows().size(), 20u);

    // A click on the sample must reset the up-down's position as well as the width, or the next
    // arrow click would go on from the old value.
    Press(FrameForm->Image1, mbRight);
    EXPECT_EQ(FrameForm->PenWidth, 1);
    EXPECT_EQ(upDown->Position, 1);
    EXPECT_EQ(SampleRows(), std::vector<int>{11});
}

TEST_F(DrawBarTest, ChangesReachTheToolPenOnlyWhileAnImageWindowIsOpen)
{
    // No image window: nothing to apply the pen to, and nothing fails.
    Arrow(FrameForm->UpDown1, "up");
    // A right click on the fill swatch copies the pen colour and turns the fill on, so both a
    // width and a fill change are tried without a window.
    Press(FrameForm->Panel4, mbRight);
    EXPECT_EQ(FrameForm->PenWidth, 2);

    TViewForm* view = Open();
    ASSERT_TRUE(FrameForm->SpeedButton49->Enabled);
    ASSERT_EQ(FrameForm->DrawTool, 49);
    // The width was already 2 before the window opened, so one more step gives 3.
    Arrow(FrameForm->UpDown1, "up");
    EXPECT_EQ(view->Image1->Canvas->Pen->Width, 3) << "the rectangle's pen takes the width";
    Press(FrameForm->Panel4, mbLeft);
    EXPECT_EQ(view->Image1->Canvas->Brush->Style, bsClear) << "fill off";
    Press(FrameForm->Image2, mbRight, QPoint(22, 0));
    EXPECT_EQ(view->Image1->Canvas->Brush->Style, bsSolid) << "fill on";
}

TEST_F(DrawBarTest, ToolButtonsSwitchDrawingModeAndTheCursor)
{
    TViewForm* view = Open();
    Click(FrameForm->SpeedButton51);
    EXPECT_TRUE(FrameForm->SpeedButton51->Down);
    EXPECT_TRUE(FrameForm->DrawMode);
    EXPECT_EQ(FrameForm->DrawTool, 51);
    // Cursor 1 is the entry the main window puts into Screen->Cursors.
    EXPECT_EQ(view->Image1->Cursor, 1);

    Click(FrameForm->SpeedButton53);
    EXPECT_FALSE(FrameForm->SpeedButton51->Down) << "one tool at a time";
    EXPECT_TRUE(FrameForm->DrawMode);
    EXPECT_EQ(FrameForm->DrawTool, 53);

    Click(FrameForm->SpeedButton53);
    EXPECT_FALSE(FrameForm->SpeedButton53->Down);
    EXPECT_FALSE(FrameForm->DrawMode) << "the down tool pressed again ends drawing";
    EXPECT_EQ(view->Image1->Cursor, crDefault);
    // DrawTool keeps the last tool after drawing ends, so only DrawMode tells whether a tool is
    // active.
    EXPECT_EQ(FrameForm->DrawTool, 53);
}

TEST_F(DrawBarTest, HidingReleasesTheToolAndShowingStartsWithNoneAcrossRuns)
{
    TViewForm* view = Open();
    Click(FrameForm->SpeedButton52);
    ASSERT_TRUE(FrameForm->DrawMode);

    // Hiding has to change the panel, the menu item's check mark and the stored setting together,
    // and also end drawing, since the tool buttons are then out of reach.
    Click(FrameForm->SpeedButton58);
    EXPECT_FALSE(FrameForm->Panel2->Visible);
    EXPECT_FALSE(FrameForm->Speed2->Checked);
    EXPECT_FALSE(FrameForm->CfgDrawSpeedBar);
    EXPECT_FALSE(FrameForm->DrawMode);
    EXPECT_FALSE(FrameForm->SpeedButton52->Down);
    EXPECT_EQ(view->Image1->Cursor, crDefault);
    EXPECT_EQ(FrameForm->DrawTool, 52);

    FrameForm->Busy = true;
    // The menu item toggles the bar, and Busy blocks only one direction: showing works, hiding is
    // refused.
    FrameForm->Speed2->Click();
    EXPECT_TRUE(FrameForm->Panel2->Visible) << "shown also during a long operation";
    EXPECT_TRUE(FrameForm->Speed2->Checked);
    EXPECT_TRUE(FrameForm->CfgDrawSpeedBar);
    EXPECT_FALSE(FrameForm->DrawMode);
    FrameForm->Speed2->Click();
    EXPECT_TRUE(FrameForm->Panel2->Visible) << "but not hidden then";
    FrameForm->Busy = false;

    FrameForm->Speed2->Click();
    EXPECT_FALSE(FrameForm->Panel2->Visible);
    EXPECT_FALSE(FrameForm->CfgDrawSpeedBar);
    // The bar is hidden before the restart so that the new run must read the saved 0 instead of
    // starting with its default, visible.
    Restart();
    EXPECT_EQ(Stored("RDrawSpeedBar"), win::reg::Value::DWord(0));
    EXPECT_FALSE(FrameForm->Panel2->Visible);
    EXPECT_FALSE(FrameForm->Speed2->Checked);
}

TEST_F(DrawBarTest, NothingActsWhileBusy)
{
    TViewForm* view = Open();
    SetColours(0x123456, 0x00FF00, false);
    FrameForm->Panel7->Color = clBlack;
    FrameForm->ShowRGBValues(true);
    TFrameForm* f = FrameForm;
    // The actions are stored as functions so that one set of checks can run after each. They
    // capture by reference and must not outlive this test body.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"pen swatch", [&] { Press(f->Panel3, mbLeft); }},
        {"fill swatch", [&] { Press(f->Panel4, mbRight); }},
        {"chart", [&] { Press(f->Image2, mbLeft, QPoint(22, 0)); }},
        {"over the pen swatch", [&] { Move(f->Panel3); }},
        {"over the chart", [&] { Move(f->Image2, QPoint(22, 32)); }},
        {"pen dialog", [&] { QTest::mouseClick(f->Button1->Widget(), Qt::LeftButton); }},
        {"fill dialog", [&] { QTest::mouseClick(f->Button2->Widget(), Qt::LeftButton); }},
        {"width up", [&] { Arrow(f->UpDown1, "up"); }},
        {"sample", [&] { Press(f->Image1, mbLeft); }},
        {"read-out", [&] { Press(f->Label4, mbLeft, QPoint(1, 1)); }},
        {"hide", [&] { Click(f->SpeedButton58); }},
    };
    testsupport::ScriptedModals modals; // a dialog would fail the test
    // A width of 4 differs from the reset value 1, so a sample click that got through would show
    // as clearly as an arrow click.
    f->PenWidth = 4;
    f->Busy = true;
    // The state is not restored between actions, so one that gets through also fails the checks of
    // those after it.
    for (const auto& [what, act] : actions) {
        act();
        EXPECT_EQ(f->PenColor, 0x123456) << what;
        EXPECT_EQ(f->FillColor, 0x00FF00) << what;
        EXPECT_FALSE(f->FillOn) << what;
        EXPECT_EQ(f->Panel7->Color, clBlack) << what;
        EXPECT_EQ(f->PenWidth, 4) << what;
        EXPECT_FALSE(f->RGBHex) << what;
        EXPECT_TRUE(f->Panel2->Visible) << what;
    }
    // Cleared before the test ends, because the main window refuses to close while Busy is set.
    f->Busy = false;
    EXPECT_TRUE(modals.Shown().empty());
    EXPECT_EQ(view->Image1->Cursor, crDefault);
}
