// The colour-count reduction's dialog: the bits per pixel, a fixed palette, dithering.
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TReduceForm : public TForm {
public:
    VCL_CLASS(TReduceForm)
    explicit TReduceForm(TComponent* Owner);
    ~TReduceForm() override;

    TLabel* Label1 = nullptr;
    TPanel* Panel1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
};

// The dialog while it exists.
extern TReduceForm* ReduceForm;
