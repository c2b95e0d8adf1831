#include "Blank.h"

#include "MdiView.h"
#include "frame/Command.h"
#include "frame/MdiFrame.h"

#include <algorithm>

TBlankForm* BlankForm = nullptr;

TBlankForm::TBlankForm(TComponent* Owner) : TSideSizesForm(Owner, MarginTop, MarginBottom, MarginLeft, MarginRight)
{
    static const FormHandler<TBlankForm> handlers[] = {
        Event("FormShow", &TBlankForm::FormShow),
        Event("Button1Click", &TBlankForm::Button1Click),
        Event("Button3Click", &TBlankForm::Button3Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Button3", Button3);
    Field("Panel1", Panel1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Blank");
}

TBlankForm::~TBlankForm() { BeforeDestruction(); }

// Stored margins above the up-downs' range are taken as they are; below 0 they are 0.
void TBlankForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    SetSize(kTop, std::max(f->CfgBlankUp, 0));
    SetSize(kBottom, std::max(f->CfgBlankDown, 0));
    SetSize(kLeft, std::max(f->CfgBlankLeft, 0));
    SetSize(kRight, std::max(f->CfgBlankRight, 0));
    Panel1->Color = f->CfgBlankColor;
}

void TBlankForm::ArrowPressed(TSide side, TUDBtnType) { SetSize(side, UpDownOf(side)->Position); }

// There is no preview: the margins show only at OK.
void TBlankForm::PanelPressed(TSide side, TMouseButton button) { SetSize(side, ClickedSize(side, button)); }

void TBlankForm::Button3Click(TObject*)
{
    if (FrameForm->ColorDialog1->Execute()) Panel1->Color = FrameForm->ColorDialog1->Color;
}

// The dialog stays: each OK adds the margins again.
void TBlankForm::Button1Click(TObject*) { View().ApplyMargins(); }
