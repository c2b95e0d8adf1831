// The new-picture dialog: the size and background colour of a blank picture.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TNewImageForm : public TForm {
public:
    VCL_CLASS(TNewImageForm)
    explicit TNewImageForm(TComponent* Owner);
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
    void Button3Click(TObject* Sender);
};

// Valid while the dialog runs.
extern TNewImageForm* NewImageForm;
