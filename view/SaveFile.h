// The save command's type dialog: BMP, JPEG, TIFF or icon, and its properties button.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TSaveFileForm : public TForm {
public:
    VCL_CLASS(TSaveFileForm)
    explicit TSaveFileForm(TComponent* Owner);
    ~TSaveFileForm() override;

    TLabel* Label1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    void FormShow(TObject* Sender);
    void Button3Click(TObject* Sender);
};

// The dialog while it is shown.
extern TSaveFileForm* SaveFileForm;
