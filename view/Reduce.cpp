#include "Reduce.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

#include <utility>

TReduceForm* ReduceForm = nullptr;

TReduceForm::TReduceForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TReduceForm> handlers[] = {
        Event("FormShow", &TReduceForm::FormShow),
        Event("FormCloseQuery", &TReduceForm::FormCloseQuery),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Panel1", Panel1);
    Field("RadioButton1", RadioButton1);
    Field("RadioButton2", RadioButton2);
    Field("RadioButton3", RadioButton3);
    Field("RadioButton4", RadioButton4);
    Field("Label2", Label2);
    Field("Panel2", Panel2);
    Field("CheckBox1", CheckBox1);
    Field("CheckBox2", CheckBox2);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Reduce");
}

TReduceForm::~TReduceForm() { BeforeDestruction(); }

void TReduceForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    switch (f->CfgReduceColor) {
    case 4: RadioButton2->Checked = true; break;
    case 8: RadioButton3->Checked = true; break;
    case 24: RadioButton4->Checked = true; break;
    case 1: RadioButton1->Checked = true; break;
    default:
        f->CfgReduceColor = 1;
        RadioButton1->Checked = true;
        break;
    }
    CheckBox1->Checked = f->CfgReducePallet;
    CheckBox2->Checked = f->CfgReduceDither;
}

void TReduceForm::FormCloseQuery(TObject*, bool&)
{
    if (ModalResult != mrOk) return;
    TFrameForm* f = FrameForm;
    // The first checked button in order gives the depth; 1 when none is checked.
    const std::pair<TRadioButton*, int32_t> depths[] = {{RadioButton1, 1}, {RadioButton2, 4}, {RadioButton3, 8},
                                                        {RadioButton4, 24}};
    f->CfgReduceColor = 1;
    for (const auto& [button, bits] : depths)
        if (button->Checked) {
            f->CfgReduceColor = bits;
            break;
        }
    f->CfgReducePallet = CheckBox1->Checked;
    f->CfgReduceDither = CheckBox2->Checked;
}
