// The rename and delete confirmation: the name in an edit field. Tag 0 renames, 1 deletes.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TDeReForm : public TForm {
public:
    VCL_CLASS(TDeReForm)
    explicit TDeReForm(TComponent* Owner);
    ~TDeReForm() override;

    TLabel* Label1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label4 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // The full path's bytes, which the label shows converted.
    AnsiString Path;

    void Button1Click(TObject* Sender);
    // Shows the path and puts the name into the edit.
    void ShowNames(const AnsiString& path, const AnsiString& name);
    // The width follows the path line, between 320 and 600.
    void FitWidth();
};

// The dialog while it is shown.
extern TDeReForm* DeReForm;

// The path with its file-name part (after the last "/") replaced by `name`.
AnsiString ReplaceFileName(const AnsiString& path, const AnsiString& name);
// A name that a rename keeps in its folder: not empty, ".", ".." and without "/".
bool IsPlainFileName(const AnsiString& name);
