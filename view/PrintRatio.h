// The print ratio dialog: the scale of the printed picture, in percent.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TPrintRatioForm : public TForm {
public:
    VCL_CLASS(TPrintRatioForm)
    explicit TPrintRatioForm(TComponent* Owner);
    ~TPrintRatioForm() override;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
};

// Valid while the dialog runs.
extern TPrintRatioForm* PrintRatioForm;
