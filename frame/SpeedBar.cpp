// The command bar across the top of the main window, and the enabling of the image commands.
#include "MdiFrame.h"

#include "view/Histgram.h"
#include "view/MdiView.h"
#include "view/OverView.h"
#include "view/Text.h"
#include "vcl/Clipbrd.h"

namespace {

using ButtonField = TSpeedButton* TFrameForm::*;
using F = TFrameForm;

// The image commands, switched on and off together; SpeedButton5 first, as it stands for all.
const ButtonField kViewButtons[] = {
    &F::SpeedButton5, &F::SpeedButton6, &F::SpeedButton7, &F::SpeedButton8, &F::SpeedButton9,
    &F::SpeedButton10, &F::SpeedButton11, &F::SpeedButton12, &F::SpeedButton13, &F::SpeedButton15,
    &F::SpeedButton16, &F::SpeedButton18, &F::SpeedButton19, &F::SpeedButton23, &F::SpeedButton24,
    &F::SpeedButton25, &F::SpeedButton26, &F::SpeedButton27, &F::SpeedButton28, &F::SpeedButton29,
    &F::SpeedButton30, &F::SpeedButton31, &F::SpeedButton32, &F::SpeedButton33, &F::SpeedButton34,
    &F::SpeedButton35, &F::SpeedButton36, &F::SpeedButton37, &F::SpeedButton38, &F::SpeedButton39,
    &F::SpeedButton40, &F::SpeedButton41, &F::SpeedButton42, &F::SpeedButton46,
    &F::SpeedButton49, &F::SpeedButton50, &F::SpeedButton51, &F::SpeedButton52, &F::SpeedButton53,
    &F::SpeedButton54, &F::SpeedButton55, &F::SpeedButton56, &F::SpeedButton57,
    &F::SpeedButton59, &F::SpeedButton60, &F::SpeedButton61, &F::SpeedButton63,
};

// Switched off with the image commands but on by their own rules: the clipboard commands by
// the idle handler, undo by the undo history.
const ButtonField kOwnRuleButtons[] = {&F::SpeedButton20, &F::SpeedButton21, &F::SpeedButton45, &F::SpeedButton47};

// The idle handler runs at every idle moment: only a change reaches the widgets.
void SwitchCommand(TSpeedButton* button, TMenuItem* item, bool on)
{
    if (button->Enabled != on) button->Enabled = on;
    if (item->Enabled != on) item->Enabled = on;
}

} // namespace

void TFrameForm::EnableViewButtons()
{
    if (SpeedButton5->Enabled) return;
    for (ButtonField b : kViewButtons) (this->*b)->Enabled = true;
}

void TFrameForm::DisableViewButtons()
{
    if (!SpeedButton5->Enabled) return;
    for (ButtonField b : kViewButtons) (this->*b)->Enabled = false;
    for (ButtonField b : kOwnRuleButtons) (this->*b)->Enabled = false;
}

void TFrameForm::AppIdle(TObject*, bool&)
{
    if (Busy || !SpeedButton5->Enabled || !ActiveView || ActiveMDIChild() != ActiveView) return;
    bool ok = !TextMode && Clipboard()->HasFormat(CF_BITMAP);
    SwitchCommand(SpeedButton20, ActiveView->Pastefromclipboard1, ok);
    SwitchCommand(SpeedButton21, ActiveView->Clearclipboard1, ok);
    SwitchCommand(SpeedButton45, ActiveView->Pastewithlocation1, ok && AreaMode);
}

// ---------------------------------------------------------------- forwarders

void TFrameForm::SpeedButton1Click(TObject* Sender) { New1Click(Sender); }
void TFrameForm::SpeedButton2Click(TObject* Sender) { Open1Click(Sender); }
void TFrameForm::SpeedButton3Click(TObject* Sender) { View1Click(Sender); }
void TFrameForm::SpeedButton4Click(TObject* Sender) { Size1Click(Sender); }
void TFrameForm::SpeedButton5Click(TObject* Sender) { ActiveView->Close1Click(Sender); }
void TFrameForm::SpeedButton6Click(TObject* Sender) { ActiveView->Save1Click(Sender); }
void TFrameForm::SpeedButton26Click(TObject* Sender) { ActiveView->Wallpaper1Click(Sender); }
void TFrameForm::SpeedButton7Click(TObject* Sender) { ActiveView->Copy1Click(Sender); }
void TFrameForm::SpeedButton8Click(TObject* Sender) { ActiveView->Move1Click(Sender); }
void TFrameForm::SpeedButton9Click(TObject* Sender) { ActiveView->Rename1Click(Sender); }
void TFrameForm::SpeedButton10Click(TObject* Sender) { ActiveView->Delete1Click(Sender); }
void TFrameForm::SpeedButton14Click(TObject* Sender) { Operation1Click(Sender); }
void TFrameForm::SpeedButton15Click(TObject* Sender) { ActiveView->Areasetting1Click(Sender); }
void TFrameForm::SpeedButton17Click(TObject* Sender) { ActiveView->Areacolor1Click(Sender); }
void TFrameForm::SpeedButton18Click(TObject* Sender) { ActiveView->Copytoclipboard1Click(Sender); }
void TFrameForm::SpeedButton19Click(TObject* Sender) { ActiveView->Cuttoclipboard1Click(Sender); }
void TFrameForm::SpeedButton20Click(TObject* Sender) { ActiveView->Pastefromclipboard1Click(Sender); }
void TFrameForm::SpeedButton21Click(TObject* Sender) { ActiveView->Clearclipboard1Click(Sender); }
void TFrameForm::SpeedButton23Click(TObject* Sender) { ActiveView->Original1Click(Sender); }
void TFrameForm::SpeedButton24Click(TObject* Sender) { ActiveView->Originalimage1Click(Sender); }
void TFrameForm::SpeedButton25Click(TObject* Sender) { ActiveView->Stretch1Click(Sender); }
void TFrameForm::SpeedButton45Click(TObject* Sender) { ActiveView->Pastewithlocation1Click(Sender); }
void TFrameForm::SpeedButton27Click(TObject* Sender) { ActiveView->Revers1Click(Sender); }
void TFrameForm::SpeedButton28Click(TObject* Sender) { ActiveView->N901Click(Sender); }
void TFrameForm::SpeedButton29Click(TObject* Sender) { ActiveView->N1801Click(Sender); }
void TFrameForm::SpeedButton30Click(TObject* Sender) { ActiveView->N2701Click(Sender); }
void TFrameForm::SpeedButton31Click(TObject* Sender) { ActiveView->Bright1Click(Sender); }
void TFrameForm::SpeedButton32Click(TObject* Sender) { ActiveView->Contrast1Click(Sender); }
void TFrameForm::SpeedButton33Click(TObject* Sender) { ActiveView->Sobel1Click(Sender); }
void TFrameForm::SpeedButton34Click(TObject* Sender) { ActiveView->PaintSobel1Click(Sender); }
void TFrameForm::SpeedButton35Click(TObject* Sender) { ActiveView->Edge1Click(Sender); }
void TFrameForm::SpeedButton36Click(TObject* Sender) { ActiveView->Flat1Click(Sender); }
void TFrameForm::SpeedButton37Click(TObject* Sender) { ActiveView->Median1Click(Sender); }
void TFrameForm::SpeedButton38Click(TObject* Sender) { ActiveView->Posterisation1Click(Sender); }
void TFrameForm::SpeedButton39Click(TObject* Sender) { ActiveView->Mosaic1Click(Sender); }
void TFrameForm::SpeedButton40Click(TObject* Sender) { ActiveView->Negative1Click(Sender); }
void TFrameForm::SpeedButton41Click(TObject* Sender) { ActiveView->MonoColor1Click(Sender); }
void TFrameForm::SpeedButton42Click(TObject* Sender) { ActiveView->Framing1Click(Sender); }
void TFrameForm::SpeedButton59Click(TObject* Sender) { ActiveView->RGB1Click(Sender); }
void TFrameForm::SpeedButton60Click(TObject* Sender) { ActiveView->Reduce1Click(Sender); }
void TFrameForm::SpeedButton16Click(TObject* Sender) { ActiveView->Text1Click(Sender); }
void TFrameForm::SpeedButton11Click(TObject* Sender) { ActiveView->Print2Click(Sender); }
void TFrameForm::SpeedButton12Click(TObject* Sender) { ActiveView->Preview1Click(Sender); }
void TFrameForm::SpeedButton13Click(TObject* Sender) { ActiveView->Setup1Click(Sender); }
void TFrameForm::SpeedButton46Click(TObject* Sender) { ActiveView->MakeBlank1Click(Sender); }
void TFrameForm::SpeedButton61Click(TObject* Sender) { ActiveView->Triming1Click(Sender); }
void TFrameForm::SpeedButton47Click(TObject* Sender) { ActiveView->Undo1Click(Sender); }
void TFrameForm::SpeedButton48Click(TObject* Sender) { EnableUndo1Click(Sender); }
void TFrameForm::SpeedButton62Click(TObject* Sender) { OverView1Click(Sender); }
void TFrameForm::SpeedButton43Click(TObject* Sender) { Histgram1Click(Sender); }

// ---------------------------------------------------------------- the tool windows

// The windows set and clear their flags, check marks and buttons themselves.
void TFrameForm::OverView1Click(TObject*)
{
    if (CfgOverView && OverViewForm) {
        OverViewForm->Close();
        return;
    }
    OverViewForm = new TOverViewForm(Application);
    OverViewForm->Show();
}

void TFrameForm::Histgram1Click(TObject*)
{
    if (CfgHistgram && HistgramForm) {
        HistgramForm->Close();
        return;
    }
    HistgramForm = new THistgramForm(Application);
    HistgramForm->Show();
}

// ---------------------------------------------------------------- showing and hiding the bar

void TFrameForm::HideCommandBar()
{
    Panel1->Visible = false;
    Speed1->Checked = false;
    CfgMenuSpeedBar = false;
}

// The text tool's bar stands beside the speed bars.
void TFrameForm::BarsMoved()
{
    if (TextMode) TextForm->PlaceTextBar();
}

void TFrameForm::SpeedButton22Click(TObject*)
{
    HideCommandBar();
    BarsMoved();
}

void TFrameForm::Speed1Click(TObject*)
{
    if (Panel1->Visible) {
        HideCommandBar();
    } else {
        // Shown while the drawing bar is hidden, the command bar spans the whole width and
        // the drawing bar comes back below it.
        if (CfgDrawSpeedBar) Panel2->Visible = false;
        Panel1->Visible = true;
        Speed1->Checked = true;
        CfgMenuSpeedBar = true;
        if (CfgDrawSpeedBar) Panel2->Visible = true;
    }
    BarsMoved();
}

// Every button without a caption shows its glyph: normal on the left, disabled on the right.
void TFrameForm::LoadGlyphs()
{
    for (TPanel* bar : {Panel1, Panel2})
        for (int i = 0; i < bar->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(bar->Controls(i)); b && b->Caption == "")
                b->LoadGlyphResource(b->Name);
}
