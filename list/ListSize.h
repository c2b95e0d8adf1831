// The thumbnail size dialog: the cell width and the grid width.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TListSizeForm : public TForm {
public:
    VCL_CLASS(TListSizeForm)
    explicit TListSizeForm(TComponent* Owner);
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TLabel* Label3 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void FormShow(TObject* Sender);
};

extern TListSizeForm* ListSizeForm;

// Runs the dialog (ListSizeForm while it runs) and reads the thumbnail size (the cell width
// less 10) and the grid width as typed; false when either is not a whole number.
bool AskListSizeDialog(TComponent* owner, TModalResult& result, int& size, int& width);
// Size into 40..5000, width into 50..5010 and at least one cell wide.
void ClampListSize(int& size, int& width);
