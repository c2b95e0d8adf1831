// The frame effect's dialog: the light's side, the band width and the contrast.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TFramingForm : public TForm {
public:
    VCL_CLASS(TFramingForm)
    explicit TFramingForm(TComponent* Owner);
    ~TFramingForm() override;

    TLabel* Label1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
};

// The dialog while it is shown.
extern TFramingForm* FramingForm;
