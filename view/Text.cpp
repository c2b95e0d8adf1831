#include "Text.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "view/MdiView.h"
#include "view/OverView.h"

#include <algorithm>
#include <cstdlib>

TTextForm* TextForm = nullptr;

std::vector<AnsiString> TextCharacters(const AnsiString& text)
{
    const std::string& bytes = text.str();
    std::vector<AnsiString> out;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t n = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (lead >= 0xF8 || i + n > bytes.size()) n = 1;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) n = 1;
        out.emplace_back(bytes.substr(i, n));
        i += n;
    }
    return out;
}

namespace {

// The bar acts on the image window that was active last, and not while a long operation runs.
bool CanAct() { return ActiveView && !FrameForm->Busy; }

// One column at the left edge: every character centred on the width of "漢", each line
// |font height| + spacing below the one before, until a line starts below the bottom.
void WriteColumn(TCanvas* canvas, const std::vector<AnsiString>& characters, int height, int spacing)
{
    const int ref = canvas->TextWidth("漢");
    const int step = std::abs(canvas->Font->Height) + spacing;
    int y = 0;
    for (const AnsiString& c : characters) {
        const int d = ref - canvas->TextWidth(c);
        canvas->TextOut(d / 2 + (d % 2 != 0 ? 1 : 0), y, c);
        y += step;
        if (y > height) break;
    }
}

// One line at the top: in one piece, or character by character with the spacing between
// them until a character starts beyond the right edge.
void WriteLine(TCanvas* canvas, const AnsiString& text, int width, int spacing)
{
    if (spacing == 0) {
        canvas->TextOut(0, 0, text);
        return;
    }
    int x = 0;
    for (const AnsiString& c : TextCharacters(text)) {
        canvas->TextOut(x, 0, c);
        x += canvas->TextWidth(c) + spacing;
        if (x > width) break;
    }
}

// Copy and cut would take the text not yet committed: they are off while the bar is open, in
// every image window. Without an image window their buttons stay off with the other commands.
void EnableCopyCommands(bool on)
{
    TFrameForm* f = FrameForm;
    const bool buttons = on && f->SpeedButton5->Enabled;
    f->SpeedButton18->Enabled = buttons;
    f->SpeedButton19->Enabled = buttons;
    for (int i = 0; i < f->MDIChildCount(); ++i)
        if (auto* view = dynamic_cast<TViewForm*>(f->MDIChildren(i))) {
            view->Copytoclipboard1->Enabled = on;
            view->Cuttoclipboard1->Enabled = on;
        }
}

} // namespace

TTextForm::TTextForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TTextForm> handlers[] = {
        Event("FormCreate", &TTextForm::FormCreate),
        Event("FormShow", &TTextForm::FormShow),
        Event("FormActivate", &TTextForm::FormActivate),
        Event("FormDeactivate", &TTextForm::FormDeactivate),
        Event("FormCloseQuery", &TTextForm::FormCloseQuery),
        Event("FormClose", &TTextForm::FormClose),
        Event("Edit1Change", &TTextForm::Edit1Change),
        Event("CheckBox1Click", &TTextForm::CheckBox1Click),
        Event("UpDown1Click", &TTextForm::UpDown1Click),
        Event("Edit2Change", &TTextForm::Edit2Change),
        Event("Panel4MouseDown", &TTextForm::Panel4MouseDown),
        Event("Panel5MouseDown", &TTextForm::Panel5MouseDown),
        Event("Button3Click", &TTextForm::Button3Click),
        Event("Button1MouseDown", &TTextForm::Button1MouseDown),
        Event("Button2Click", &TTextForm::Button2Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Panel3", Panel3);
    Field("Button3", Button3);
    Field("Edit1", Edit1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Panel1", Panel1);
    Field("Panel2", Panel2);
    Field("Panel4", Panel4);
    Field("CheckBox1", CheckBox1);
    Field("Edit2", Edit2);
    Field("UpDown1", UpDown1);
    InitForm("Text");
}

TTextForm::~TTextForm()
{
    if (TextForm == this) TextForm = nullptr;
}

void TTextForm::RenderText()
{
    if (!ActiveView) return;
    TFrameForm* f = FrameForm;
    TBitmap* text = f->TextBitmap;
    const int w = f->WorkBitmap->Width, h = f->WorkBitmap->Height;
    text->Width = w;
    text->Height = h;
    text->Canvas->Draw(0, 0, f->WorkBitmap);
    const AnsiString typed = Edit1->Text;
    if (!typed.IsEmpty()) {
        if (CheckBox1->Checked)
            WriteColumn(text->Canvas, TextCharacters(typed), h, UpDown1->Position);
        else
            WriteLine(text->Canvas, typed, w, UpDown1->Position);
    }
    // Onto the block WorkBitmap came from, so that putting it back takes the text away exactly.
    ActiveView->PutSelectionBack();
    TCanvas* picture = ActiveView->Image1->Canvas;
    picture->CopyMode = f->CfgCopyMode;
    picture->Draw(f->WorkBitmapBlock.Left, f->WorkBitmapBlock.Top, text);
    picture->CopyMode = cmSrcCopy;
}

void TTextForm::DrawAreaFrame()
{
    if (!ActiveView) return;
    ActiveView->DrawSelectionOutline();
    if (FrameForm->CfgOverView && OverViewForm) OverViewForm->ShowViewImage();
}

void TTextForm::ShowInSelection()
{
    if (!FrameForm->TextMode || !TextForm) return;
    TextForm->RenderText();
    DrawAreaFrame();
}

void TTextForm::PlaceTextBar()
{
    TFrameForm* f = FrameForm;
    int left = f->Left + 20;
    if (f->Panel2->Visible) left += f->Panel2->Width;
    const int top = f->Top + f->Height - f->StatusBar1->Height - Height - 4;
    SetBounds(left, top, Width, Height);
}

void TTextForm::Redraw()
{
    if (!CanAct()) return;
    RenderText();
    DrawAreaFrame();
}

void TTextForm::ApplyBackground()
{
    TBrush* brush = FrameForm->TextBitmap->Canvas->Brush;
    if (Panel2->Tag == 0) {
        brush->Style = bsClear;
    } else {
        brush->Style = bsSolid;
        brush->Color = Panel2->Color;
    }
}

void TTextForm::SetTextColor(TColor colour)
{
    Panel1->Color = colour;
    FrameForm->TextBitmap->Canvas->Font->Color = colour;
}

void TTextForm::FormCreate(TObject*) { Edit1->Text = FrameForm->LastText; }

void TTextForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    TCanvas* canvas = f->TextBitmap->Canvas;
    PlaceTextBar();
    EnableCopyCommands(false);
    Panel1->Color = canvas->Font->Color;
    if (canvas->Brush->Style == bsClear) {
        Panel2->Tag = 0;
        Panel2->Color = clBtnFace;
    } else {
        Panel2->Tag = 1;
        Panel2->Color = canvas->Brush->Color;
    }
    CheckBox1->Checked = f->CfgHorzText;
    UpDown1->Position = f->CfgHorzTextSpace;
    Edit1->SetFocus(); // first in the tab order: the bar opens for typing
}

// The keys stay where the user clicked the bar: the click may reach its control before the
// activation does. A bar already closed has left the picture to the selection and the tool
// that follow it.
void TTextForm::FormActivate(TObject*)
{
    if (TextForm != this || !CanAct()) return;
    Redraw();
}

// The activation going back to the main window makes the image window active again: its
// activation brings the frame and the text back. The click that moved it here may have been
// taken already, so the next click on the picture is not held as the activating one.
void TTextForm::FormDeactivate(TObject*)
{
    if (TextForm != this || !CanAct()) return;
    TViewForm* view = ActiveView;
    view->PutSelectionBack();
    if (Screen->ActiveForm() != FrameForm || !view->IsActiveForm()) return;
    const int tag = view->Tag;
    view->FormActivate(view);
    view->Tag = tag;
}

// Closed from the desktop as well as by the tool's switch: the text not committed leaves the
// picture either way, and the selection keeps its frame over the pixels as they are.
void TTextForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    TFrameForm* f = FrameForm;
    if (CanAct() && f->AreaMode) {
        ActiveView->PutSelectionBack();
        ActiveView->DrawSelectionFrame();
    }
    f->LastText = Edit1->Text;
    f->TextMode = false;
    if (TextForm == this) TextForm = nullptr;
    f->SpeedButton16->Down = false;
    if (ActiveView) ActiveView->Text1->Checked = false;
    EnableCopyCommands(true);
    f->CfgHorzText = CheckBox1->Checked;
    f->CfgHorzTextSpace = UpDown1->Position;
}

void TTextForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TTextForm::Edit1Change(TObject*) { Redraw(); }
void TTextForm::CheckBox1Click(TObject*) { Redraw(); }
void TTextForm::UpDown1Click(TObject*, TUDBtnType) { Redraw(); }

// A whole number is the spacing, kept within the arrows' range (the edit shows the value
// taken); any other text keeps the spacing before it.
void TTextForm::Edit2Change(TObject*)
{
    int typed = 0;
    if (TryStrToInt(Trim(Edit2->Text), typed)) {
        const int spacing = std::clamp(typed, UpDown1->Min, UpDown1->Max);
        const bool rewritten = IntToStr(spacing) != Edit2->Text;
        UpDown1->Position = spacing;
        if (rewritten) return; // the rewritten text has come back here and redrawn
    }
    Redraw();
}

void TTextForm::Panel4MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (!CanAct()) return;
    if (Button == mbLeft) {
        SetTextColor(clBlack);
    } else if (Button == mbRight) {
        TColorDialog* dialog = FrameForm->ColorDialog1;
        dialog->Color = Panel1->Color;
        if (!dialog->Execute()) return;
        SetTextColor(dialog->Color);
    } else {
        return;
    }
    Redraw();
}

void TTextForm::Panel5MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (!CanAct()) return;
    if (Button == mbLeft) {
        Panel2->Tag = 0;
        Panel2->Color = clBtnFace;
    } else if (Button == mbRight) {
        TColorDialog* dialog = FrameForm->ColorDialog1;
        dialog->Color = Panel2->Color;
        if (!dialog->Execute()) return;
        Panel2->Tag = 1;
        Panel2->Color = dialog->Color;
    } else {
        return;
    }
    ApplyBackground();
    Redraw();
}

void TTextForm::Button3Click(TObject*)
{
    if (!CanAct()) return;
    TFrameForm* f = FrameForm;
    TFont* font = f->TextBitmap->Canvas->Font;
    f->FontDialog1->Font->Assign(*font);
    if (!f->FontDialog1->Execute()) return;
    font->Assign(*f->FontDialog1->Font);
    SetTextColor(f->FontDialog1->Font->Color);
    ApplyBackground();
    Redraw();
}

// The text becomes part of the picture, and the picture with it the selection's new pixels.
void TTextForm::Button1MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    if (!CanAct()) return;
    TViewForm* view = ActiveView;
    RenderText();
    view->Modified = true;
    view->PushUndo(true);
    view->UpdateImageState(true);
    view->AreaFrameShown = false;
    view->DrawSelectionFrame();
}

void TTextForm::Button2Click(TObject*)
{
    if (CanAct()) ActiveView->Text1Click(this);
}

void TViewForm::Text1Click(TObject*)
{
    ActiveView = this;
    TFrameForm* f = FrameForm;
    if (f->TextMode) {
        TextForm->Close(); // its close query ends the text mode
        Areasetting1Click(this);
        return;
    }
    if (!f->AreaMode) Areasetting1Click(this);
    f->TextMode = true;
    Text1->Checked = true;
    f->SpeedButton16->Down = true;
    TextForm = new TTextForm(Application);
    TextForm->Show();
}
