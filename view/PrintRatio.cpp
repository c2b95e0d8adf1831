#include "PrintRatio.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TPrintRatioForm* PrintRatioForm = nullptr;

TPrintRatioForm::TPrintRatioForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TPrintRatioForm> handlers[] = {
        Event("FormShow", &TPrintRatioForm::FormShow),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Label2", Label2);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("PrintRatio");
}

TPrintRatioForm::~TPrintRatioForm() { BeforeDestruction(); }

void TPrintRatioForm::FormShow(TObject*) { Edit1->Text = IntToStr(FrameForm->CfgPrintRatio); }
