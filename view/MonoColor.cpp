#include "MonoColor.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TMonoColorForm* MonoColorForm = nullptr;

TMonoColorForm::TMonoColorForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TMonoColorForm> handlers[] = {
        Event("FormShow", &TMonoColorForm::FormShow),
        Event("FormCloseQuery", &TMonoColorForm::FormCloseQuery),
        Event("Image1MouseDown", &TMonoColorForm::Image1MouseDown),
        Event("Image1MouseMove", &TMonoColorForm::Image1MouseMove),
        Event("Panel5MouseMove", &TMonoColorForm::Panel5MouseMove),
        Event("Button1Click", &TMonoColorForm::Button1Click),
        Event("RadioButton1Click", &TMonoColorForm::RadioButton1Click),
        Event("RadioButton2Click", &TMonoColorForm::RadioButton2Click),
        Event("Panel3MouseDown", &TMonoColorForm::Panel3MouseDown),
        // A click anywhere on the read-out switches its format.
        Event("Label1MouseDown", &TMonoColorForm::Panel3MouseDown),
        Event("Label2MouseDown", &TMonoColorForm::Panel3MouseDown),
        Event("Label3MouseDown", &TMonoColorForm::Panel3MouseDown),
        Event("Label4MouseDown", &TMonoColorForm::Panel3MouseDown),
        Event("Label5MouseDown", &TMonoColorForm::Panel3MouseDown),
        Event("Label6MouseDown", &TMonoColorForm::Panel3MouseDown),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label7", Label7);
    Field("Panel1", Panel1);
    Field("RadioButton1", RadioButton1);
    Field("RadioButton2", RadioButton2);
    Field("Panel2", Panel2);
    Field("Image1", Image1);
    Field("Panel3", Panel3);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Label6", Label6);
    Field("Panel4", Panel4);
    Field("Panel5", Panel5);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Button3", Button3);
    Field("ColorDialog1", ColorDialog1);
    InitForm("MonoColor");
}

TMonoColorForm::~TMonoColorForm() { BeforeDestruction(); }

namespace {

// The preview swatch shows the colour at once, and the read-out its values.
void Preview(TMonoColorForm& f, TColor colour)
{
    f.Panel4->Color = colour;
    f.Panel4->Update();
    f.ShowRGB(true);
}

// Monochrome: both swatches in the button face and an empty read-out.
void ShowNoColour(TMonoColorForm& f)
{
    f.Panel5->Color = clBtnFace;
    f.Panel4->Color = clBtnFace;
    f.Panel4->Update();
    f.ShowRGB(false);
}

// The chart is shown at its own size, so a mouse position is a pixel; a drag that leaves
// the chart has none.
bool ChartPixel(TImage* chart, int x, int y, TColor& colour)
{
    if (x < 0 || y < 0 || x >= chart->Picture->Width || y >= chart->Picture->Height) return false;
    colour = chart->Canvas->Pixels[x][y];
    return true;
}

} // namespace

void TMonoColorForm::FormShow(TObject*)
{
    ChosenColor = FrameForm->CfgMonoColor;
    MonochromeMode = FrameForm->CfgMonochrome;
    ShowHex = false;
    if (MonochromeMode) {
        RadioButton1->Checked = true;
        ShowNoColour(*this);
    } else {
        RadioButton2->Checked = true;
        Panel5->Color = ChosenColor;
        Preview(*this, ChosenColor);
    }
}

void TMonoColorForm::Image1MouseMove(TObject*, TShiftState, int X, int Y)
{
    TColor c = 0;
    if (MonochromeMode || !ChartPixel(Image1, X, Y, c)) return;
    Preview(*this, c);
}

void TMonoColorForm::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    TColor c = 0;
    if (MonochromeMode || !ChartPixel(Image1, X, Y, c)) return;
    Panel5->Color = c;
    ChosenColor = c;
    Preview(*this, c);
}

// Passing over the chosen swatch brings the preview back to it.
void TMonoColorForm::Panel5MouseMove(TObject*, TShiftState, int, int)
{
    if (MonochromeMode) return;
    Preview(*this, Panel5->Color);
}

void TMonoColorForm::Button1Click(TObject*)
{
    if (MonochromeMode) return;
    ColorDialog1->Color = Panel5->Color;
    if (!ColorDialog1->Execute()) return;
    Panel5->Color = ColorDialog1->Color;
    ChosenColor = ColorDialog1->Color;
    Preview(*this, ChosenColor);
}

// ChosenColor stays: switching back shows it again.
void TMonoColorForm::RadioButton1Click(TObject*)
{
    MonochromeMode = true;
    ShowNoColour(*this);
}

void TMonoColorForm::RadioButton2Click(TObject*)
{
    MonochromeMode = false;
    Panel5->Color = ChosenColor;
    Preview(*this, ChosenColor);
}

// A click anywhere on the read-out switches it between decimal and hexadecimal.
void TMonoColorForm::Panel3MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    if (MonochromeMode) return;
    ShowHex = !ShowHex;
    if (Label4->Caption != "") ShowRGB(true);
}


// R, G and B of the preview swatch, in decimal or as two hexadecimal digits and "H"; without a
// colour the read-out is empty.
void TMonoColorForm::ShowRGB(bool hasColour)
{
    ShowColourBytes(Label4, Label5, Label6, Panel4->Color, ShowHex, hasColour);
}

void TMonoColorForm::FormCloseQuery(TObject*, bool&)
{
    if (ModalResult != mrOk) return;
    FrameForm->CfgMonoColor = ChosenColor;
    FrameForm->CfgMonochrome = MonochromeMode;
}
