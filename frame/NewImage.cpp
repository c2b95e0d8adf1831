#include "NewImage.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TNewImageForm* NewImageForm = nullptr;

TNewImageForm::TNewImageForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TNewImageForm> handlers[] = {
        Event("FormShow", &TNewImageForm::FormShow),
        Event("Button3Click", &TNewImageForm::Button3Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Edit2", Edit2);
    Field("UpDown2", UpDown2);
    Field("Panel1", Panel1);
    Field("Button3", Button3);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("NewImage");
}

void TNewImageForm::FormShow(TObject*)
{
    Edit1->Text = IntToStr(FrameForm->CfgNewImageWidth);
    Edit2->Text = IntToStr(FrameForm->CfgNewImageHeight);
    Panel1->Color = FrameForm->CfgNewImageColor;
}

void TNewImageForm::Button3Click(TObject*)
{
    if (FrameForm->ColorDialog1->Execute()) Panel1->Color = FrameForm->ColorDialog1->Color;
}
