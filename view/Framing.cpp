#include "Framing.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TFramingForm* FramingForm = nullptr;

TFramingForm::TFramingForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TFramingForm> handlers[] = {
        Event("FormShow", &TFramingForm::FormShow),
        Event("FormCloseQuery", &TFramingForm::FormCloseQuery),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("RadioGroup1", RadioGroup1);
    Field("Label2", Label2);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Label3", Label3);
    Field("Edit2", Edit2);
    Field("UpDown2", UpDown2);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Framing");
}

TFramingForm::~TFramingForm() { BeforeDestruction(); }

// Item 1 is the light from the left. A stored value outside an up-down's range shows in
// its edit as it is.
void TFramingForm::FormShow(TObject*)
{
    RadioGroup1->ItemIndex = FrameForm->CfgFramingShape ? 1 : 0;
    UpDown1->Position = FrameForm->CfgFramingWidth;
    UpDown2->Position = FrameForm->CfgFramingRatio;
}

// The up-downs give what the edits hold when it lies in their ranges, else their last
// position within them: the worker never sees a width below 1 or a contrast below 105.
void TFramingForm::FormCloseQuery(TObject*, bool&)
{
    if (ModalResult != mrOk) return;
    FrameForm->CfgFramingShape = RadioGroup1->ItemIndex == 1;
    FrameForm->CfgFramingWidth = UpDown1->Position;
    FrameForm->CfgFramingRatio = UpDown2->Position;
}
