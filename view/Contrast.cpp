#include "Contrast.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TContrastForm* ContrastForm = nullptr;

TContrastForm::TContrastForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TContrastForm> handlers[] = {
        Event("FormShow", &TContrastForm::FormShow),
        Event("FormCloseQuery", &TContrastForm::FormCloseQuery),
        Event("TrackBar1Change", &TContrastForm::TrackBar1Change),
        Event("TrackBar2Change", &TContrastForm::TrackBar2Change),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("TrackBar1", TrackBar1);
    Field("TrackBar2", TrackBar2);
    Field("Panel1", Panel1);
    Field("Panel2", Panel2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Contrast");
}

TContrastForm::~TContrastForm() { BeforeDestruction(); }

namespace {

// The moved slider shows its value, and the other one follows it when they stand on
// opposite sides of 0. Tag keeps the follower's own change handler out.
void Pull(TContrastForm& form, TTrackBar* moved, TPanel* movedPanel, TTrackBar* other, TPanel* otherPanel)
{
    if (form.Tag != 0) return;
    const int p1 = moved->Position;
    const int p2 = other->Position;
    movedPanel->Caption = IntToStr(p1);
    if (p1 * p2 < 0) {
        form.Tag = 1;
        other->Position = p1;
        otherPanel->Caption = IntToStr(p1);
        form.Tag = 0;
    }
}

} // namespace

// The stored values are shown as they are, even when they stand on opposite sides of 0.
void TContrastForm::FormShow(TObject*)
{
    Tag = 1;
    TrackBar1->Position = FrameForm->CfgContrastMax;
    Panel1->Caption = IntToStr(FrameForm->CfgContrastMax);
    TrackBar2->Position = FrameForm->CfgContrastMin;
    Panel2->Caption = IntToStr(FrameForm->CfgContrastMin);
    Tag = 0;
}

void TContrastForm::TrackBar1Change(TObject*) { Pull(*this, TrackBar1, Panel1, TrackBar2, Panel2); }
void TContrastForm::TrackBar2Change(TObject*) { Pull(*this, TrackBar2, Panel2, TrackBar1, Panel1); }

void TContrastForm::FormCloseQuery(TObject*, bool&)
{
    if (ModalResult != mrOk) return;
    FrameForm->CfgContrastMax = TrackBar1->Position;
    FrameForm->CfgContrastMin = TrackBar2->Position;
}
