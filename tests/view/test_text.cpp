// The text tool: its bar writes a line or a column into the selection, shows it until it is
// committed, and gives way to the commands that must not run with it.
#include "ViewFixture.h"

#include "view/Text.h"

#include <QApplication>
#include <QtTest/QTest>

#include <vector>

namespace {

constexpr QRgb kBlue = 0xFF0000FF;
constexpr TColor kPaper = 0xC0FFE0; // the picture: no text pixel has this colour

class TextTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        TFont* font = FrameForm->TextBitmap->Canvas->Font;
        font->Name = "ＭＳ Ｐゴシック";
        font->Height = -16;
        font->Color = clBlack;
    }
    // A picture with the selection at `area` (display pixels, right and bottom included).
    TViewForm* WithSelection(QSize size, TRect area)
    {
        TViewForm* v = NewPicture(size.width(), size.height(), kPaper);
        v->AreaRect = area;
        FrameForm->AreaWidth = area.Right - area.Left + 1;
        FrameForm->AreaHeight = area.Bottom - area.Top + 1;
        return v;
    }
    // The tool switched on with this text and these settings.
    static void Open(TViewForm* v, const AnsiString& text, bool vertical = false, int spacing = 0)
    {
        FrameForm->LastText = text;
        FrameForm->CfgHorzText = vertical;
        FrameForm->CfgHorzTextSpace = spacing;
        v->Text1Click(nullptr);
        testsupport::Settle();
    }
    static void Close(TViewForm* v)
    {
        v->Text1Click(nullptr);
        testsupport::Settle();
    }
    // The picture as it is to look: `draw` writes onto the block of `base` in the text font
    // and brush, and the frame stands over it.
    static QImage Expected(const QImage& base, const TRect& block, const std::function<void(TCanvas*)>& draw,
                           bool framed = true)
    {
        TBitmap out;
        out.Width = base.width();
        out.Height = base.height();
        out.Image() = base.convertToFormat(QImage::Format_RGB32);
        TBitmap text;
        text.Width = block.Width();
        text.Height = block.Height();
        text.Canvas->CopyRect(Rect(0, 0, block.Width(), block.Height()), out.Canvas, block);
        text.Canvas->Font->Assign(*FrameForm->TextBitmap->Canvas->Font);
        text.Canvas->Brush->Color = FrameForm->TextBitmap->Canvas->Brush->Color;
        text.Canvas->Brush->Style = FrameForm->TextBitmap->Canvas->Brush->Style;
        draw(text.Canvas);
        out.Canvas->Draw(block.Left, block.Top, &text);
        if (framed) {
            out.Canvas->Pen->Color = FrameForm->AreaColor;
            out.Canvas->Pen->Width = 2;
            out.Canvas->Pen->Style = psSolid;
            out.Canvas->Brush->Style = bsClear;
            out.Canvas->Rectangle(block.Left + 1, block.Top + 1, block.Right, block.Bottom);
        }
        return out.Image();
    }
    static void Nothing(TCanvas*) {}
    // Closes the window without the question to save.
    static void Discard(TViewForm* v)
    {
        v->Modified = false;
        v->Close();
        testsupport::Settle();
    }
    static void PressOn(TControl* c, Qt::MouseButton button)
    {
        QTest::mousePress(c->Widget(), button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(c->Widget(), button, Qt::NoModifier, QPoint(5, 5));
        testsupport::Settle();
    }
};

} // namespace

TEST_F(TextTest, TheTextStandsInTheSelectionAsItsWritingAndSpacingPlaceIt)
{
    struct Char {
        const char* c;
        int x, y;
    };
    struct Case {
        const char* name;
        const char* text;
        bool vertical;
        int spacing;
        TRect area;
        std::vector<Char> at; // empty: the whole text at (0, 0)
    };
    const Case cases[] = {
        {"vertical, spacing 0", "漢字体", true, 0, Rect(10, 5, 69, 84), {{"漢", 0, 0}, {"字", 0, 16}, {"体", 0, 32}}},
        {"vertical, spacing -16: one over the other", "漢字体", true, -16, Rect(10, 5, 69, 84),
         {{"漢", 0, 0}, {"字", 0, 0}, {"体", 0, 0}}},
        // 40 rows: the third starts at 32, the fourth would start beyond the bottom.
        {"vertical, cut at the height", "漢字体漢", true, 0, Rect(0, 0, 39, 39),
         {{"漢", 0, 0}, {"字", 0, 16}, {"体", 0, 32}}},
        {"horizontal, spacing 0, wider than the selection", "漢字体漢字体", false, 0, Rect(3, 4, 52, 33), {}},
        {"horizontal, spacing 5", "漢i字", false, 5, Rect(3, 4, 102, 33), {}},
    };
    for (const bool opaque : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? ", opaque" : ", transparent"));
            TCanvas* canvas = FrameForm->TextBitmap->Canvas;
            canvas->Brush->Color = clYellow;
            canvas->Brush->Style = opaque ? bsSolid : bsClear;
            TViewForm* v = WithSelection({160, 100}, c.area);
            const QImage before = Pixels(v);
            const QImage expected = Expected(before, v->SelectionBlock(), [&](TCanvas* t) {
                if (!c.vertical && c.spacing == 0) {
                    t->TextOut(0, 0, c.text);
                    return;
                }
                if (!c.vertical) {
                    // Each character starts `spacing` pixels after the end of the one before.
                    int x = 0;
                    for (const AnsiString& ch : TextCharacters(c.text)) {
                        t->TextOut(x, 0, ch);
                        x += t->TextWidth(ch) + c.spacing;
                    }
                    return;
                }
                for (const Char& ch : c.at) t->TextOut(ch.x, ch.y, ch.c);
            });
            Open(v, c.text, c.vertical, c.spacing);
            ASSERT_TRUE(FrameForm->TextMode);
            EXPECT_EQ(Pixels(v), expected);
            Close(v);
            EXPECT_EQ(Pixels(v), before) << "nothing committed: nothing left";
            Discard(v);
        }
    }
}

TEST_F(TextTest, AHalfWidthCharacterIsCentredOnTheWidthOfAWideOne)
{
    TViewForm* v = WithSelection({100, 100}, Rect(0, 0, 59, 59));
    TCanvas* canvas = FrameForm->TextBitmap->Canvas;
    // A character whose width differs from the wide one's by an odd number: the half rounds up.
    AnsiString narrow;
    int d = 0;
    for (const char* c : {"i", "l", "a", "1", "m", "w", "r", "t"}) {
        d = canvas->TextWidth("漢") - canvas->TextWidth(c);
        if (d % 2 == 1) {
            narrow = c;
            break;
        }
    }
    ASSERT_FALSE(narrow.IsEmpty()) << "no half-width character of an odd difference in this font";
    const QImage expected = Expected(Pixels(v), v->SelectionBlock(), [&](TCanvas* t) {
        t->TextOut(0, 0, "漢");
        t->TextOut((d + 1) / 2, 16, narrow);
    });
    Open(v, "漢" + narrow, true);
    EXPECT_EQ(Pixels(v), expected);
}

TEST_F(TextTest, TheSpacingIsAWholeNumberWithinItsRangeOrTheLastOne)
{
    TViewForm* v = WithSelection({200, 60}, Rect(0, 0, 199, 39));
    Open(v, "漢字", false, 5);
    struct Step {
        const char* typed;
        int spacing;
        const char* shown;
    };
    const Step steps[] = {{"12", 12, "12"}, {"abc", 12, "abc"}, {"-", 12, "-"}, {"150", 100, "100"}, {"-250", -100, "-100"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        TextForm->Edit2->Text = s.typed;
        testsupport::Settle();
        EXPECT_EQ(TextForm->UpDown1->Position, s.spacing);
        EXPECT_EQ(TextForm->Edit2->Text, s.shown);
    }
    Close(v);
    EXPECT_EQ(FrameForm->CfgHorzTextSpace, -100);
}

TEST_F(TextTest, ClosingWithoutCommitLeavesThePictureAndTheTextComesBackNextTime)
{
    TViewForm* v = WithSelection({120, 80}, Rect(5, 5, 104, 64));
    const QImage before = Pixels(v);
    Open(v, "");
    EXPECT_EQ(TextForm->Edit1->Text, "");
    EXPECT_EQ(Pixels(v), Expected(before, v->SelectionBlock(), Nothing)) << "no text: only the frame";
    TextForm->Edit1->Text = "漢字かな";
    TextForm->CheckBox1->Checked = true;
    TextForm->Edit2->Text = "3";
    testsupport::Settle();
    EXPECT_NE(Pixels(v), before);
    PressOn(TextForm->Button2, Qt::LeftButton); // 閉じる
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_EQ(TextForm, nullptr);
    EXPECT_FALSE(FrameForm->AreaMode) << "the selection goes with the tool";
    EXPECT_EQ(Pixels(v), before) << "byte for byte";
    EXPECT_EQ(FrameForm->UndoCount, 0);
    EXPECT_EQ(FrameForm->LastText, "漢字かな");
    EXPECT_TRUE(FrameForm->CfgHorzText);
    EXPECT_EQ(FrameForm->CfgHorzTextSpace, 3);

    v->Text1Click(nullptr);
    testsupport::Settle();
    ASSERT_NE(TextForm, nullptr);
    EXPECT_EQ(TextForm->Edit1->Text, "漢字かな");
    EXPECT_TRUE(TextForm->CheckBox1->Checked);
    EXPECT_EQ(TextForm->UpDown1->Position, 3);

    TextForm->Close(); // from the desktop: the selection stays, without the text
    testsupport::Settle();
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_EQ(Pixels(v), Expected(before, v->SelectionBlock(), Nothing));
    v->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(v), before);
}

TEST_F(TextTest, CommitWithAndMakesTheTextPartOfThePictureAndUndoTakesItBack)
{
    TViewForm* v = WithSelection({120, 80}, Rect(10, 10, 89, 49));
    const QImage before = Pixels(v);
    TCanvas* canvas = FrameForm->TextBitmap->Canvas;
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = 0x40FF80; // ANDed with the paper: 0x40FF80
    FrameForm->CfgCopyMode = cmSrcAnd;
    Open(v, "漢字");
    // The text over the block, ANDed with the block as it was.
    QImage anded = Expected(before, v->SelectionBlock(), [](TCanvas* t) { t->TextOut(0, 0, "漢字"); }, false);
    const TRect block = v->SelectionBlock();
    for (int y = block.Top; y < block.Bottom; ++y)
        for (int x = block.Left; x < block.Right; ++x) anded.setPixel(x, y, anded.pixel(x, y) & before.pixel(x, y));
    PressOn(TextForm->Button1, Qt::RightButton); // 確定, any button
    EXPECT_TRUE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 1);
    EXPECT_TRUE(v->AreaFrameShown) << "the frame came back over the committed text";
    Close(v);
    EXPECT_EQ(Pixels(v), anded) << "committed: it stays when the tool goes";

    v->Undo1Click(nullptr);
    testsupport::Settle();
    EXPECT_EQ(Pixels(v), before);
}

TEST_F(TextTest, ACommitLeavesTheToolOnAndAMovedSelectionTakesTheTextAlong)
{
    TViewForm* v = WithSelection({150, 90}, Rect(0, 0, 59, 29));
    const auto write = [](TCanvas* t) { t->TextOut(0, 0, "漢"); };
    const QImage committed = Expected(Pixels(v), v->SelectionBlock(), write, false);
    Open(v, "漢");
    PressOn(TextForm->Button1, Qt::LeftButton);
    v->Tag = 0; // as after the click that activated the window
    QTest::mouseClick(v->Image1->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 40));
    testsupport::Settle();
    ASSERT_EQ(v->AreaRect.Left, 70);
    EXPECT_TRUE(FrameForm->TextMode);
    EXPECT_EQ(Pixels(v), Expected(committed, v->SelectionBlock(), write)) << "the text at both places";
    Close(v);
    EXPECT_EQ(Pixels(v), committed) << "only the committed one stays";
}

TEST_F(TextTest, TheColourPanelsAndTheFontDialogSetTheTextAndItsBackground)
{
    TViewForm* v = WithSelection({120, 60}, Rect(0, 0, 99, 39));
    const QImage paper = Pixels(v);
    const auto write = [](TCanvas* t) { t->TextOut(0, 0, "漢字"); };
    Open(v, "漢字");
    testsupport::ScriptedModals modals;
    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::ColorDialog);
        EXPECT_EQ(FrameForm->ColorDialog1->Color, clBlack) << "starts at the panel's colour";
        FrameForm->ColorDialog1->Color = clRed;
        return 1;
    });
    PressOn(TextForm->Panel1, Qt::RightButton);
    EXPECT_EQ(TextForm->Panel1->Color, clRed);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Font->Color, clRed);
    modals.Expect([](ModalCall&) { return 0; }); // cancelled: nothing changes
    PressOn(TextForm->Panel2, Qt::RightButton);
    EXPECT_EQ(TextForm->Panel2->Tag, 0);
    modals.Expect([](ModalCall&) {
        FrameForm->ColorDialog1->Color = clYellow;
        return 1;
    });
    PressOn(TextForm->Panel2, Qt::RightButton);
    EXPECT_EQ(TextForm->Panel2->Tag, 1);
    EXPECT_EQ(TextForm->Panel2->Color, clYellow);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Style, bsSolid);
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), write)) << "red on yellow";

    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::FontDialog);
        auto* dialog = static_cast<TFontDialog*>(call.dialog);
        EXPECT_EQ(dialog->Font->Height, -16);
        dialog->Font->Height = -24;
        return 1;
    });
    PressOn(TextForm->Button3, Qt::LeftButton);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Font->Height, -24);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Font->Color, clRed) << "the font keeps its colour";
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Style, bsSolid);

    PressOn(TextForm->Panel2, Qt::LeftButton);
    EXPECT_EQ(TextForm->Panel2->Tag, 0);
    EXPECT_EQ(TextForm->Panel2->Color, clBtnFace);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Style, bsClear);
    PressOn(TextForm->Panel1, Qt::LeftButton);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Font->Color, clBlack);
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), write)) << "black, transparent, 24 high";
    EXPECT_TRUE(modals.AllAnswered());
}

TEST_F(TextTest, TheBarStandsAboveTheStatusBarBesideTheDrawingBar)
{
    TViewForm* v = WithSelection({80, 60}, Rect(0, 0, 49, 49));
    Open(v, "");
    TFrameForm* f = FrameForm;
    const int top = f->Top + f->Height - f->StatusBar1->Height - TextForm->Height - 4;
    EXPECT_EQ(TextForm->Width, 662);
    EXPECT_EQ(TextForm->Height, 30);
    EXPECT_EQ(TextForm->Left, f->Left + 20 + (f->Panel2->Visible ? f->Panel2->Width : 0));
    EXPECT_EQ(TextForm->Top, top);
    f->Speed2Click(nullptr); // the drawing bar shown or hidden: the bar follows
    testsupport::Settle();
    EXPECT_EQ(TextForm->Left, f->Left + 20 + (f->Panel2->Visible ? f->Panel2->Width : 0));
    f->Height = f->Height + 40;
    testsupport::Settle();
    EXPECT_EQ(TextForm->Top, top + 40) << "the main window's resize";
}

TEST_F(TextTest, CopyAndCutAreOffInEveryImageWindowWhileTheBarIsOpen)
{
    TViewForm* a = WithSelection({60, 60}, Rect(0, 0, 29, 29));
    TViewForm* b = WithSelection({60, 60}, Rect(0, 0, 29, 29));
    Open(b, "");
    for (TViewForm* v : {a, b}) {
        EXPECT_FALSE(v->Copytoclipboard1->Enabled);
        EXPECT_FALSE(v->Cuttoclipboard1->Enabled);
    }
    EXPECT_FALSE(FrameForm->SpeedButton18->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton19->Enabled);
    EXPECT_TRUE(b->Text1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton16->Down);
    TViewForm* c = WithSelection({60, 60}, Rect(0, 0, 29, 29));
    EXPECT_FALSE(c->Copytoclipboard1->Enabled) << "opened while the bar is open";
    Close(c);
    for (TViewForm* v : {a, b, c}) {
        EXPECT_TRUE(v->Copytoclipboard1->Enabled);
        EXPECT_TRUE(v->Cuttoclipboard1->Enabled);
    }
    EXPECT_TRUE(FrameForm->SpeedButton18->Enabled);
    EXPECT_TRUE(FrameForm->SpeedButton19->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton16->Down);
}

TEST_F(TextTest, ClosingTheLastWindowTakesTheBarWithIt)
{
    TViewForm* v = WithSelection({60, 60}, Rect(0, 0, 29, 29));
    Open(v, "漢");
    TextForm->Edit1->Text = "漢字";
    Discard(v);
    EXPECT_EQ(ActiveView, nullptr);
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_FALSE(FrameForm->AreaMode);
    EXPECT_EQ(TextForm, nullptr);
    EXPECT_EQ(FrameForm->LastText, "漢字");
    EXPECT_FALSE(FrameForm->SpeedButton18->Enabled) << "no window: copy stays off with the other commands";
    EXPECT_FALSE(FrameForm->SpeedButton19->Enabled);
}

TEST_F(TextTest, OpeningTheToolReleasesADrawingToolOrStretchMode)
{
    struct Case {
        const char* name;
        std::function<void(TViewForm*)> before;
        std::function<bool()> stillOn;
    };
    const Case cases[] = {
        {"a drawing tool",
         [](TViewForm*) {
             FrameForm->SpeedButton49->Down = true;
             FrameForm->SpeedButton49Click(FrameForm->SpeedButton49);
         },
         [] { return FrameForm->DrawMode || FrameForm->SpeedButton49->Down; }},
        {"stretch mode", [](TViewForm* v) { v->Stretch1Click(nullptr); }, [] { return FrameForm->StretchMode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = WithSelection({60, 60}, Rect(0, 0, 29, 29));
        c.before(v);
        ASSERT_TRUE(c.stillOn());
        Open(v, "");
        EXPECT_FALSE(c.stillOn());
        EXPECT_TRUE(FrameForm->TextMode);
        EXPECT_TRUE(FrameForm->AreaMode);
        Close(v);
        Discard(v);
    }
}

TEST_F(TextTest, ADrawingToolOrStretchModeEndsTheTool)
{
    TViewForm* v = WithSelection({60, 60}, Rect(0, 0, 29, 29));
    const QImage before = Pixels(v);
    Open(v, "漢");
    FrameForm->SpeedButton49->Down = true;
    FrameForm->SpeedButton49Click(FrameForm->SpeedButton49);
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->DrawMode);
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_FALSE(FrameForm->AreaMode);
    EXPECT_EQ(Pixels(v), before);

    FrameForm->ReleaseDrawTool();
    Open(v, "漢");
    v->Stretch1Click(nullptr);
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->StretchMode);
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_EQ(Pixels(v), before);
}

TEST_F(TextTest, TheBarDoesNothingWhileALongOperationRuns)
{
    TViewForm* v = WithSelection({100, 60}, Rect(0, 0, 79, 39));
    Open(v, "");
    const QImage shown = Pixels(v);
    FrameForm->Busy = true;
    TextForm->Edit1->Text = "漢字";
    PressOn(TextForm->Button1, Qt::LeftButton);
    PressOn(TextForm->Button2, Qt::LeftButton);
    FrameForm->Busy = false;
    EXPECT_EQ(Pixels(v), shown);
    EXPECT_TRUE(FrameForm->TextMode);
    EXPECT_EQ(FrameForm->UndoCount, 0);
}

TEST_F(TextTest, TheSelectionKeysAndTheUndoSwitchKeepTheTextInTheSelectionAndReturnGoesToTheBar)
{
    TViewForm* v = WithSelection({160, 120}, Rect(0, 0, 99, 59));
    const QImage paper = Pixels(v);
    const auto write = [](TCanvas* t) { t->TextOut(0, 0, "漢字"); };
    Open(v, "漢字");
    v->SetFocus();
    testsupport::Settle();
    ASSERT_TRUE(v->IsActiveForm());
    Key(v, Qt::Key_PageDown); // 90 x 54
    EXPECT_EQ(FrameForm->AreaWidth, 90);
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), write));
    Key(v, Qt::Key_Home, Qt::ControlModifier); // 100 x 100 at the corner
    EXPECT_EQ(FrameForm->AreaHeight, 100);
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), write));
    FrameForm->EnableUndo1Click(nullptr); // the undo switch takes its copy without the text
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), write));
    EXPECT_EQ(FrameForm->CurrentCopy->Image(), paper);
    Key(v, Qt::Key_Return);
    EXPECT_TRUE(TextForm->Edit1->Focused());
}

// On the desktop the click reaches the control before the bar becomes active: the
// activation that follows leaves the keys where the click put them.
TEST_F(TextTest, TheBarTakesTheKeysInItsTextFirstAndThenWhereTheUserClicked)
{
    TViewForm* v = WithSelection({160, 120}, Rect(0, 0, 99, 59));
    const QImage paper = Pixels(v);
    Open(v, "漢");
    EXPECT_TRUE(TextForm->Edit1->Focused()) << "typed at once into the text";
    FrameForm->Window()->activateWindow(); // a click on the picture
    v->SetFocus();
    testsupport::Settle();
    ASSERT_EQ(QApplication::activeWindow(), FrameForm->Window());
    QTest::mouseClick(TextForm->Edit2->Widget(), Qt::LeftButton); // into the spacing box
    TextForm->Window()->activateWindow();
    testsupport::Settle();
    ASSERT_TRUE(TextForm->Edit2->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    testsupport::Settle();
    EXPECT_EQ(TextForm->Edit1->Text, "漢");
    EXPECT_EQ(TextForm->UpDown1->Position, 5);
    EXPECT_EQ(Pixels(v), Expected(paper, v->SelectionBlock(), [](TCanvas* t) { t->TextOut(0, 0, "漢"); }));
}
