#include "RGB.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TRGBForm* RGBForm = nullptr;

TRGBForm::TRGBForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TRGBForm> handlers[] = {
        Event("FormShow", &TRGBForm::FormShow),
        Event("FormCloseQuery", &TRGBForm::FormCloseQuery),
        Event("TrackBar1Change", &TRGBForm::TrackBar1Change),
        Event("TrackBar2Change", &TRGBForm::TrackBar2Change),
        Event("TrackBar3Change", &TRGBForm::TrackBar3Change),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Label6", Label6);
    Field("TrackBar1", TrackBar1);
    Field("TrackBar2", TrackBar2);
    Field("TrackBar3", TrackBar3);
    Field("Panel1", Panel1);
    Field("Panel2", Panel2);
    Field("Panel3", Panel3);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("RGB");
}

TRGBForm::~TRGBForm() { BeforeDestruction(); }

void TRGBForm::FormShow(TObject*)
{
    const std::tuple<TTrackBar*, TPanel*, int32_t> sliders[] = {{TrackBar1, Panel1, FrameForm->CfgRedElement},
                                                                {TrackBar2, Panel2, FrameForm->CfgGreenElement},
                                                                {TrackBar3, Panel3, FrameForm->CfgBlueElement}};
    Tag = 1;
    for (auto [slider, panel, setting] : sliders) {
        slider->Position = setting;
        panel->Caption = IntToStr(setting);
    }
    Tag = 0;
}

void TRGBForm::TrackBar1Change(TObject*)
{
    if (Tag == 0) Panel1->Caption = IntToStr(TrackBar1->Position);
}

void TRGBForm::TrackBar2Change(TObject*)
{
    if (Tag == 0) Panel2->Caption = IntToStr(TrackBar2->Position);
}

void TRGBForm::TrackBar3Change(TObject*)
{
    if (Tag == 0) Panel3->Caption = IntToStr(TrackBar3->Position);
}

void TRGBForm::FormCloseQuery(TObject*, bool&)
{
    if (ModalResult != mrOk) return;
    FrameForm->CfgRedElement = TrackBar1->Position;
    FrameForm->CfgGreenElement = TrackBar2->Position;
    FrameForm->CfgBlueElement = TrackBar3->Position;
}
