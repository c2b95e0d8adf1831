// The File menu's commands on the file behind the picture: rename, delete to the trash, copy
// and move to another folder.
#include "MdiView.h"

#include "DeRe.h"
#include "FileTransfer.h"
#include "frame/MdiFrame.h"
#include "list/MdiList.h"
#include "win/FileOperation.h"
#include "win/Files.h"

#include <memory>

// Renames, deletes, copies and moves what a view shows, and keeps the open list window in step. A
// picture counts as having a file when FilePath differs from Caption; without one, rename and
// delete act on the image name alone, while copy and move do nothing. Rename updates the view in
// place, whereas a successful delete or move drops the list row through ListEntry and then closes
// the view.
bool TViewForm::HasFile() const { return FilePath != Caption; }

// The entry of this window's own file, folder and name: the list open now may be another
// folder's, with a file of the same name. Linux names differ by case: compared in bytes.
int TViewForm::ListEntry() const
{
    if (!FrameForm->ListOpen || !FromList || !ListForm) return -1;
    for (int i = 0; i < ListForm->NameList->Count; ++i)
        if (ListForm->ListFolder + ListForm->NameList->Strings[i] == FilePath) return i;
    return -1;
}

void TViewForm::Rename1Click(TObject*)
{
    // Looked up before the dialog, while the row still matches; after a yes, Caption is taken as
    // the new name and a search would miss the old one.
    const int entry = ListEntry();
    ActiveView = this;
    auto dialog = std::make_unique<TDeReForm>(this);
    DeReForm = dialog.get();
    dialog->Tag = 0;
    if (!HasFile()) {
        dialog->Caption = "イメージ名の変更";
        dialog->Label1->Caption = "Full Name  : ";
        dialog->Label4->Caption = "イメージ名を変更しますか？";
    } else {
        dialog->Caption = "ファイル名の変更";
    }
    dialog->ShowNames(FilePath, Caption);
    dialog->Label2->Caption = "Old Name  : " + Caption;
    dialog->FitWidth();
    const int result = dialog->ShowModal();
    dialog.reset();
    DeReForm = nullptr;
    if (result != mrYes) return;
    FilePath = ReplaceFileName(FilePath, Caption);
    FrameForm->StatusBar1->Panels->Items(4)->Text = FilePath + FileSizeText;
    if (entry == -1) return;
    ListForm->NameList->Strings[entry] = Caption;
    ListForm->PaintCellMark(entry, ListForm->FlagList->Strings[entry] == "+" ? kSelectedMark : clBtnFace);
}

void TViewForm::Delete1Click(TObject*)
{
    // Stays mrNo when the file operation fails or is aborted, so the view remains open.
    int answer = mrNo;
    if (!HasFile()) {
        auto dialog = std::make_unique<TDeReForm>(this);
        DeReForm = dialog.get();
        dialog->Tag = 1;
        dialog->Label2->Visible = false;
        dialog->Label1->Top = 18;
        dialog->Label5->Top = 18;
        dialog->ShowNames(FilePath, Caption);
        dialog->Caption = "イメージの削除";
        dialog->Label1->Caption = "Full Name  : ";
        dialog->Label3->Caption = "      Name :";
        dialog->Label4->Caption = "このイメージを削除しますか？";
        dialog->FitWidth();
        answer = dialog->ShowModal();
        dialog.reset();
        DeReForm = nullptr;
    } else {
        // A one-entry list: the path, then an empty name.
        const std::string request = FilePath.str() + '\0';
        win::SHFILEOPSTRUCTA op;
        op.hwnd = FrameForm->Handle();
        op.wFunc = win::FO_DELETE;
        // The string's own terminator follows the appended null, giving the double null that ends
        // the list. request must outlive the call.
        op.pFrom = request.c_str();
        op.fFlags = win::FOF_ALLOWUNDO;
        // A zero return alone is not enough, as an operation the user aborted is reported
        // separately.
        if (win::SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted) answer = mrYes;
    }
    if (answer != mrYes) return;
    if (FrameForm->ListOpen && FromList) {
        const int entry = ListEntry();
        if (entry != -1) {
            ListForm->FlagList->Strings[entry] = "-";
            ListForm->CompactList();
        }
    } else if (!HasFile()) {
        // Cleared ahead of Close, so the deleted image no longer counts as changed.
        Modified = false;
    }
    Close();
}

void TViewForm::Copy1Click(TObject*) { CopyOrMove(false); }

void TViewForm::Move1Click(TObject*) { CopyOrMove(true); }

void TViewForm::CopyOrMove(bool move)
{
    if (!HasFile()) return;
    const TTransferKind kind = move ? TTransferKind::Move : TTransferKind::Copy;
    const std::optional<TDestination> to =
        AskDestination(this, kind, Caption + (move ? " の移動先を入力して下さい。" : " のコピー先を入力して下さい。"));
    if (!to) return;
    const AnsiString dest = to->folder + Caption;
    // One file under two spellings (".", "..", "//", a linked folder, a hard link).
    if (!MayTransfer(kind, win::SameFile(dest.str(), FilePath.str()), to->folder.str(), FilePath.str())) return;
    if (TransferNamedFile(kind, Caption, FilePath.str(), dest.str()) != TTransferResult::Done) return;
    // Messages show the folder as it stands: without a "/" at its end, but for the root.
    ShowMessage(Caption + " を " + to->shown + (move ? " へ移動しました。" : " へコピーしました。"));
    if (!move) return;
    const int entry = ListEntry();
    if (entry != -1) {
        ListForm->FlagList->Strings[entry] = "-";
        ListForm->CompactList();
    }
    Close();
}
