// The options dialog: undo depth, pen mode, fill tolerance, paste mode, and the undo files.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <cstdint>

using namespace vcl;

class TControlForm : public TForm {
public:
    VCL_CLASS(TControlForm)
    explicit TControlForm(TComponent* Owner);
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TPanel* Panel6 = nullptr;
    TPanel* Panel7 = nullptr;
    TLabel* Label[22] = {};   // Label1 .. Label21
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TRadioButton* RadioButton[32] = {}; // RadioButton1 .. RadioButton31
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Button3Click(TObject* Sender);

private:
    void ShowUndoFiles();
};

// Valid while the dialog runs.
extern TControlForm* ControlForm;
