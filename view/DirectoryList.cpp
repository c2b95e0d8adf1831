#include "DirectoryList.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "vcl/Dialogs.h"
#include "win/Drives.h"
#include "win/Files.h"

TDirectoryListForm* DirectoryListForm = nullptr;

TDirectoryListForm::TDirectoryListForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TDirectoryListForm> handlers[] = {
        Event("FormShow", &TDirectoryListForm::FormShow),
        Event("DirectoryListBox1Change", &TDirectoryListForm::DirectoryListBox1Change),
        Event("Button3Click", &TDirectoryListForm::Button3Click),
        Event("FormCloseQuery", &TDirectoryListForm::FormCloseQuery),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("DriveComboBox1", DriveComboBox1);
    Field("DirectoryListBox1", DirectoryListBox1);
    Field("FilterComboBox1", FilterComboBox1);
    Field("FileListBox1", FileListBox1);
    Field("Label1", Label1);
    Field("Edit1", Edit1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Button3", Button3);
    InitForm("DirectoryList");
}

TDirectoryListForm::~TDirectoryListForm() { BeforeDestruction(); }

// A typed folder is taken in the folder shown, not in the current directory, which closing
// may have moved.
AnsiString TDirectoryListForm::Folder() const
{
    const AnsiString shown = DirectoryListBox1->Directory;
    const AnsiString text = Edit1->Text == ShownText(shown) ? shown : AnsiString(Edit1->Text);
    return win::FullPathName(text.str(), shown.str());
}

void TDirectoryListForm::FormShow(TObject*) { Edit1->Text = DirectoryListBox1->Directory; }

void TDirectoryListForm::DirectoryListBox1Change(TObject*) { Edit1->Text = DirectoryListBox1->Directory; }

void TDirectoryListForm::Button3Click(TObject*)
{
    AnsiString value;
    if (!InputQuery("ﾌｫﾙﾀﾞの作成", "作成するﾌｫﾙﾀﾞ名を入力して下さい。", value)) return;
    // Relative to the current directory, which is the folder shown.
    if (!win::CreateDirectory(value.str())) {
        ShowMessage(value + " は、作成出来ません。");
        return;
    }
    DirectoryListBox1->Update();
    Application->ProcessMessages();
}

// Leaving the current directory on a medium that may go away would hold it.
void TDirectoryListForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    const unsigned type = win::GetDriveTypeA(win::GetCurrentDirectoryA());
    if (type == win::DRIVE_FIXED || type == win::DRIVE_REMOTE || type == win::DRIVE_RAMDISK) return;
    win::SetCurrentDirectoryA(FrameForm->WindowsDir.str());
    Application->ProcessMessages();
}
