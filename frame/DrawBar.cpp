// The drawing bar along the left edge: the ten tools, the pen width, the pen and fill
// colours with their swatches, the colour chart and dialog, and the colour read-out.
#include "MdiFrame.h"

#include "view/MdiView.h"

namespace {

using ButtonField = TSpeedButton* TFrameForm::*;
using F = TFrameForm;

// The tool buttons; each one's Tag is its tool's code.
const ButtonField kToolButtons[] = {&F::SpeedButton49, &F::SpeedButton50, &F::SpeedButton51, &F::SpeedButton52,
                                    &F::SpeedButton53, &F::SpeedButton54, &F::SpeedButton55, &F::SpeedButton56,
                                    &F::SpeedButton57, &F::SpeedButton63};

// The tool pen follows the bar's colours and width while an image window can take it.
void ReapplyToolPen(TFrameForm& f)
{
    if (f.SpeedButton49->Enabled) ActiveView->SetToolPen();
}

// The preview swatch shows a colour at once, and the read-out its values or nothing.
void Preview(TFrameForm& f, TColor colour, bool withColour)
{
    f.Panel7->Color = colour;
    f.Panel7->Repaint();
    f.ShowRGBValues(withColour);
}

// A colour chosen in the colour dialog, which starts on the swatch's colour; false when
// the dialog was cancelled.
bool ChooseColour(TFrameForm& f, TPanel* swatch)
{
    f.ColorDialog1->Color = swatch->Color;
    if (!f.ColorDialog1->Execute()) return false;
    swatch->Color = f.ColorDialog1->Color;
    return true;
}

// The chart's picture has the control's size: a mouse position is a pixel. Outside it (the
// mouse held down and dragged off the chart) there is no pixel to take.
bool ChartPixel(TImage* chart, int x, int y, TColor& colour)
{
    if (x < 0 || y < 0 || x >= chart->Picture->Width || y >= chart->Picture->Height) return false;
    colour = chart->Canvas->Pixels[x][y];
    return true;
}

} // namespace

void TFrameForm::SpeedButton49Click(TObject* Sender)
{
    if (Busy) return;
    auto* button = static_cast<TSpeedButton*>(Sender);
    if (button->Down) {
        DrawTool = button->Tag;
        if (!DrawMode) {
            DrawMode = true;
            Dragging = false;
            // The text tool and the selection give way to the drawing tools.
            if (TextMode)
                ActiveView->Text1Click(Sender);
            else if (AreaMode)
                ActiveView->Areasetting1Click(Sender);
        }
        ActiveView->SetToolPen();
        ActiveView->Image1->Cursor = 1;
    } else {
        DrawMode = false;
        Dragging = false;
        ActiveView->Image1->Cursor = crDefault;
    }
}

void TFrameForm::ReleaseDrawTool()
{
    DrawMode = false;
    Dragging = false;
    for (ButtonField b : kToolButtons)
        if ((this->*b)->Tag == DrawTool) (this->*b)->Down = false;
}

// ---------------------------------------------------------------- the pen width

void TFrameForm::UpDown1Click(TObject*, TUDBtnType)
{
    if (Busy) return;
    PenWidth = UpDown1->Position;
    DrawPenSample();
    ReapplyToolPen(*this);
}

void TFrameForm::Image1MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    if (Busy) return;
    PenWidth = 1;
    UpDown1->Position = 1;
    UpDown1Click(Sender, btNext);
}

void TFrameForm::DrawPenSample()
{
    TCanvas* canvas = Image1->Canvas;
    canvas->Brush->Color = clWhite;
    canvas->Brush->Style = bsSolid;
    canvas->FillRect(Rect(0, 0, 31, 21));
    canvas->Pen->Color = clBlack;
    canvas->Pen->Width = PenWidth;
    canvas->MoveTo(0, 11);
    canvas->LineTo(30, 11);
}

// ---------------------------------------------------------------- the colours

void TFrameForm::Panel3MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Busy) return;
    if (Button == mbLeft) PenColor = clBlue;
    else if (Button == mbRight) PenColor = FillOn ? FillColor : clBtnFace;
    Panel3->Color = PenColor;
    Preview(*this, Panel3->Color, true);
    ReapplyToolPen(*this);
}

void TFrameForm::Panel4MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Busy) return;
    if (Button == mbLeft) {
        FillColor = clBtnFace;
        FillOn = false;
    } else if (Button == mbRight) {
        FillColor = PenColor;
        FillOn = true;
    }
    Panel4->Color = FillColor;
    Preview(*this, Panel4->Color, FillOn);
    ReapplyToolPen(*this);
}

void TFrameForm::Image2MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    TColor colour = 0;
    if (Busy || !ChartPixel(Image2, X, Y, colour)) return;
    if (Button == mbLeft) {
        PenColor = colour;
        Panel3->Color = colour;
    } else if (Button == mbRight) {
        FillColor = colour;
        FillOn = true;
        Panel4->Color = colour;
    }
    Preview(*this, colour, true);
    ReapplyToolPen(*this);
}

void TFrameForm::Button1Click(TObject*)
{
    if (Busy || !ChooseColour(*this, Panel3)) return;
    PenColor = Panel3->Color;
    Preview(*this, Panel3->Color, true);
    ReapplyToolPen(*this);
}

void TFrameForm::Button2Click(TObject*)
{
    if (Busy || !ChooseColour(*this, Panel4)) return;
    FillColor = Panel4->Color;
    FillOn = true;
    Preview(*this, Panel4->Color, true);
    ReapplyToolPen(*this);
}

void TFrameForm::Panel3MouseMove(TObject*, TShiftState, int, int)
{
    if (Busy) return;
    Preview(*this, Panel3->Color, true);
}

void TFrameForm::Panel4MouseMove(TObject*, TShiftState, int, int)
{
    if (Busy) return;
    Preview(*this, Panel4->Color, FillOn);
}

void TFrameForm::Image2MouseMove(TObject*, TShiftState, int X, int Y)
{
    TColor colour = 0;
    if (Busy || !ChartPixel(Image2, X, Y, colour)) return;
    Preview(*this, colour, true);
}

// ---------------------------------------------------------------- the read-out

void TFrameForm::ShowRGBValues(bool withColor)
{
    ShowColourBytes(Label4, Label5, Label6, Panel7->Color, RGBHex, withColor);
}

void ShowColourBytes(TLabel* red, TLabel* green, TLabel* blue, TColor colour, bool hex, bool withColour)
{
    TLabel* const values[] = {red, green, blue};
    // A system colour shows its bytes as they are stored.
    const uint32_t c = static_cast<uint32_t>(colour);
    for (int i = 0; i < 3; ++i) {
        const int v = (c >> (8 * i)) & 0xFF;
        values[i]->Caption = !withColour ? AnsiString() : hex ? IntToHex(v, 2) + "H" : IntToStr(v);
    }
}

void TFrameForm::Panel8MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    if (Busy) return;
    RGBHex = !RGBHex;
    if (Label4->Caption != "") ShowRGBValues(true);
}


// ---------------------------------------------------------------- showing and hiding the bar

void TFrameForm::SpeedButton58Click(TObject*)
{
    if (Busy) return;
    const bool toolWasOn = DrawMode;
    ReleaseDrawTool();
    if (toolWasOn) ActiveView->Image1->Cursor = crDefault;
    Panel2->Visible = false;
    Speed2->Checked = false;
    CfgDrawSpeedBar = false;
    // The text tool's bar stands beside the drawing bar.
    BarsMoved();
}

void TFrameForm::Speed2Click(TObject* Sender)
{
    if (Panel2->Visible) {
        SpeedButton58Click(Sender);
        return;
    }
    // The bar comes back with no tool down.
    DrawMode = false;
    Dragging = false;
    Panel2->Visible = true;
    Speed2->Checked = true;
    CfgDrawSpeedBar = true;
    BarsMoved();
}
