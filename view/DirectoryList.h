// The destination-folder dialog of copy and move: drives, folders, a file list to look at,
// and the folder as text, which is the result.
#pragma once

#include "vcl/FileCtrl.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TDirectoryListForm : public TForm {
public:
    VCL_CLASS(TDirectoryListForm)
    explicit TDirectoryListForm(TComponent* Owner);
    ~TDirectoryListForm() override;

    TDriveComboBox* DriveComboBox1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    TFilterComboBox* FilterComboBox1 = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    // The folder chosen, absolute and in bytes: the folder list's own while the edit shows it
    // unchanged, else the text typed, taken in the folder shown.
    AnsiString Folder() const;

    void FormShow(TObject* Sender);
    void DirectoryListBox1Change(TObject* Sender);
    void Button3Click(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
};

// The dialog while it is shown.
extern TDirectoryListForm* DirectoryListForm;
