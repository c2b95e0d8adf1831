#include "SaveFile.h"

#include "SaveOption.h"
#include "frame/Command.h"
#include "frame/MdiFrame.h"

#include <memory>

TSaveFileForm* SaveFileForm = nullptr;

TSaveFileForm::TSaveFileForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TSaveFileForm> handlers[] = {
        Event("FormShow", &TSaveFileForm::FormShow),
        Event("Button3Click", &TSaveFileForm::Button3Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("RadioGroup1", RadioGroup1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Button3", Button3);
    InitForm("SaveFile");
}

TSaveFileForm::~TSaveFileForm() { BeforeDestruction(); }

// Item i is the file type i + 1.
void TSaveFileForm::FormShow(TObject*) { RadioGroup1->ItemIndex = FrameForm->CfgSaveFileType - 1; }

// The properties take effect at once, whatever this dialog's own result. An empty ratio
// raises the conversion error to the exception box and stores nothing; this dialog stays.
void TSaveFileForm::Button3Click(TObject*)
{
    std::unique_ptr<TSaveOptionForm> form(new TSaveOptionForm(this));
    SaveOptionForm = form.get();
    struct Gone {
        ~Gone() { SaveOptionForm = nullptr; }
    } gone;
    if (form->ShowModal() != mrOk) return;
    FrameForm->CfgJpegRatio = StrToInt(Trim(form->MaskEdit1->Text));
    if (form->RadioButton1->Checked) FrameForm->CfgIconSize = 16;
    else if (form->RadioButton2->Checked) FrameForm->CfgIconSize = 32;
    else if (form->RadioButton3->Checked) FrameForm->CfgIconSize = 48;
}
