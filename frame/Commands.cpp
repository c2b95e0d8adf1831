// The main window's commands that make windows: open files, new blank pictures, the thumbnail list.
#include "MdiFrame.h"

#include "frame/NewImage.h"
#include "list/ListSize.h"
#include "list/MdiList.h"
#include "view/MdiView.h"
#include "view/OverView.h"

AnsiString ChosenFolder(const AnsiString& fileName) { return ExtractFileDir(fileName); }

namespace {

using TLeftModes = TViewForm::TLeftModes;

// The commands that make windows leave the text tool or else the selection before they run; a
// command that was cancelled or failed gives back the mode it left.
TLeftModes LeaveModes() { return ActiveView ? ActiveView->LeaveModes() : TLeftModes{}; }
void RestoreModes(const TLeftModes& modes)
{
    if (ActiveView) ActiveView->RestoreModes(modes);
}

// Open and New first leave the thumbnail list's maximized state, then the modes.
TLeftModes LeaveForNewWindow()
{
    RestoreListNormal();
    return LeaveModes();
}

} // namespace

void TFrameForm::Open1Click(TObject*)
{
    TLeftModes modes = LeaveForNewWindow();
    if (!CfgOpenDir.IsEmpty()) OpenFileDialog->InitialDir = CfgOpenDir;
    OpenFileDialog->FilterIndex = CfgOpenFileType;
    if (!OpenFileDialog->Execute()) {
        RestoreModes(modes);
        return;
    }
    for (int i = 0; i < OpenFileDialog->Files->Count(); ++i) {
        ActiveView = new TViewForm(this);
        ActiveView->LoadImageFile(OpenFileDialog->Files->Strings[i]);
    }
    CfgOpenDir = ChosenFolder(OpenFileDialog->FileName);
    CfgOpenFileType = OpenFileDialog->FilterIndex;
    if (DrawMode && OpenFileDialog->Files->Count() > 0 && ActiveView) {
        ActiveView->SetToolPen();
        ActiveView->Image1->Cursor = 1;
    }
}

void TFrameForm::New1Click(TObject*)
{
    TLeftModes modes = LeaveForNewWindow();
    NewImageForm = new TNewImageForm(this);
    auto deleteDialog = [] {
        delete NewImageForm;
        NewImageForm = nullptr;
    };
    if (NewImageForm->ShowModal() != mrOk) {
        deleteDialog();
        RestoreModes(modes);
        return;
    }
    // A side of nothing or less is no size at all: refused like a text that is no number.
    int w = 0, h = 0;
    const bool numbers =
        TryStrToInt(Trim(NewImageForm->Edit1->Text), w) && TryStrToInt(Trim(NewImageForm->Edit2->Text), h);
    if (!numbers || w < 1 || h < 1) {
        deleteDialog();
        ShowMessage("入力値が正しくありません。");
        RestoreModes(modes);
        return;
    }
    TColor c = NewImageForm->Panel1->Color;
    deleteDialog();
    CfgNewImageWidth = w;
    CfgNewImageHeight = h;
    CfgNewImageColor = c;
    AnsiString name = "Image" + IntToStr(NewImageCounter) + ".bmp";
    NewImageCounter = NewImageCounter + 1;
    ActiveView = new TViewForm(this);
    ActiveView->InitNewImage(name, w, h, c);
}

void TFrameForm::View1Click(TObject*)
{
    // Mid-build a close or a new list would free what the build is using.
    if (Busy) return;
    if (ListOpen) {
        ListForm->Close();
        return;
    }
    TLeftModes modes = LeaveModes();
    if (!CfgListDir.IsEmpty()) OpenListDialog->InitialDir = CfgListDir;
    OpenListDialog->FilterIndex = CfgListFileType;
    if (!OpenListDialog->Execute()) {
        SpeedButton3->Down = false;
        RestoreModes(modes);
        return;
    }
    Busy = true;
    ListOpen = true;
    View1->Checked = true;
    SpeedButton3->Down = true;
    ListForm = new TListForm(this);
    ListForm->Show();
    if (ListForm->Tag == -1) {
        // Busy first: the list refuses to close while it is set.
        Busy = false;
        ListForm->Close();
        ShowMessage("サムネイルのサイズが大きすぎます。");
        RestoreModes(modes);
        return;
    }
    ListForm->BuildThumbnails();
    CfgListDir = ChosenFolder(OpenListDialog->FileName);
    CfgListFileType = OpenListDialog->FilterIndex;
    if (ActiveMDIChild() != ListForm) ListForm->SetFocus();
    Busy = false;
    if (CfgOverView && OverViewForm) OverViewForm->ShowListImage();
}

void TFrameForm::Size1Click(TObject* Sender)
{
    if (Busy) return;
    if (ListOpen) {
        ListForm->Size1Click(Sender);
        return;
    }
    TModalResult r = mrNone;
    AskListSize(r);
    if (r == mrOk) View1Click(Sender);
}

void TFrameForm::AskListSize(TModalResult& result)
{
    int s = 0, m = 0;
    if (!AskListSizeDialog(this, result, s, m)) {
        if (result == mrOk) ShowMessage("入力値が正しくありません。");
        return;
    }
    if (result == mrOk && (s != CfgListSize || m != CfgMaxImageWidth)) {
        ClampListSize(s, m);
        CfgListSize = s;
        CfgMaxImageWidth = m;
    }
}

void TFrameForm::OpenMarkedThumbnails()
{
    if (ListForm->SelectedCount == 0) return;
    RestoreListNormal();
    int opened = 0;
    for (int i = 0; i < ListForm->FileCount; ++i) {
        if (ListForm->FlagList->Strings[i] != "+") continue;
        // Owned by the main window like every other: an ownerless MDI child outliving the
        // frame takes the program down as it ends.
        ActiveView = new TViewForm(this);
        ActiveView->LoadListImageFile(ListForm->ListFolder + ListForm->NameList->Strings[i]);
        ++opened;
    }
    if (DrawMode && opened > 0 && ActiveView) {
        ActiveView->SetToolPen();
        ActiveView->Image1->Cursor = 1;
    }
}

void TFrameForm::OpenThumbnail(AnsiString path)
{
    RestoreListNormal();
    ActiveView = new TViewForm(this);
    ActiveView->LoadListImageFile(path);
    if (DrawMode && ActiveView) {
        ActiveView->SetToolPen();
        ActiveView->Image1->Cursor = 1;
    }
}
