// The grid as one picture: saved, previewed, printed through a temporary image window, or put
// on the clipboard, without the selection marks.
#include "MdiList.h"

#include "frame/MdiFrame.h"
#include "vcl/Clipbrd.h"
#include "view/MdiView.h"

#include <memory>

void TListForm::HideMarks()
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") PaintCellMark(i, clBtnFace);
}

void TListForm::ShowMarks()
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") PaintCellMark(i, kSelectedMark);
}

void TListForm::OutputGrid(void (TViewForm::*command)(TObject*), TObject* Sender, bool askFirst)
{
    if (FileCount == 0) return;
    TFrameForm* f = FrameForm;
    f->Busy = true;
    if (askFirst && MessageDlg("このファイル一覧画面を画像ファイルとして保存します。", mtConfirmation,
                               TMsgDlgButtons{mbOK, mbCancel}, 0) != mrOk) {
        f->Busy = false;
        return;
    }
    RestoreNormal();
    HideMarks();
    const int left = Screen->Width / 2 - f->Left - 76, top = Screen->Height / 2 - f->Top - 130;
    // However the command ends (a printer error raises), the window before it is current again,
    // the marks come back and the program is free: declared first, this runs last.
    struct TAfter {
        TListForm* list;
        TViewForm* previous;
        ~TAfter()
        {
            ActiveView = previous;
            list->ShowMarks();
            FrameForm->Busy = false;
        }
    } after{this, ActiveView};
    auto view = std::make_unique<TViewForm>(this);
    ActiveView = view.get();
    view->Left = left;
    view->Top = top;
    TImage* own = view->Image1;
    view->Image1 = Image1;
    // The window's own control goes back before it is freed, whatever the command did.
    struct Restore {
        TViewForm* view;
        TImage* own;
        ~Restore() { view->Image1 = own; }
    };
    Restore back{view.get(), own};
    (view.get()->*command)(Sender);
}

void TListForm::Savelist1Click(TObject* Sender) { OutputGrid(&TViewForm::Save1Click, Sender, true); }

void TListForm::Preview1Click(TObject* Sender) { OutputGrid(&TViewForm::Preview1Click, Sender, false); }

void TListForm::Print2Click(TObject* Sender) { OutputGrid(&TViewForm::Print2Click, Sender, false); }

void TListForm::Setup1Click(TObject* Sender) { OutputGrid(&TViewForm::Setup1Click, Sender, false); }

void TListForm::CopytoClipboard11Click(TObject*)
{
    HideMarks();
    Clipboard()->Assign(Image1->Picture->Bitmap);
    ShowMarks();
}
