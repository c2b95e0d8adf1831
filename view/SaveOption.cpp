#include "SaveOption.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

TSaveOptionForm* SaveOptionForm = nullptr;

TSaveOptionForm::TSaveOptionForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TSaveOptionForm> handlers[] = {
        Event("FormShow", &TSaveOptionForm::FormShow),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Panel1", Panel1);
    Field("Label1", Label1);
    Field("MaskEdit1", MaskEdit1);
    Field("UpDown1", UpDown1);
    Field("Label2", Label2);
    Field("Panel2", Panel2);
    Field("Label3", Label3);
    Field("RadioButton1", RadioButton1);
    Field("RadioButton2", RadioButton2);
    Field("RadioButton3", RadioButton3);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("SaveOption");
}

TSaveOptionForm::~TSaveOptionForm() { BeforeDestruction(); }

// The ratio goes in as Text and again as the raw edit text, so a stored value of one digit
// or of three shows as it is. Any icon size but 16 and 48 shows as 32.
void TSaveOptionForm::FormShow(TObject*)
{
    const AnsiString ratio = IntToStr(FrameForm->CfgJpegRatio);
    MaskEdit1->Text = ratio;
    MaskEdit1->EditText = ratio;
    const int size = FrameForm->CfgIconSize;
    (size == 16 ? RadioButton1 : size == 48 ? RadioButton3 : RadioButton2)->Checked = true;
}
