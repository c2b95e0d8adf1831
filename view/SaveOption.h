// The save properties: the JPEG ratio and the icon size.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TSaveOptionForm : public TForm {
public:
    VCL_CLASS(TSaveOptionForm)
    explicit TSaveOptionForm(TComponent* Owner);
    ~TSaveOptionForm() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label3 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
};

// The dialog while it is shown.
extern TSaveOptionForm* SaveOptionForm;
