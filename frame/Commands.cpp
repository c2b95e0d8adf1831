// The main window's commands that make image windows: open files, new blank pictures.
#include "MdiFrame.h"

#include "frame/NewImage.h"
#include "view/MdiView.h"

AnsiString ChosenFolder(const AnsiString& fileName) { return ExtractFileDir(fileName); }

namespace {

using TLeftModes = TViewForm::TLeftModes;

// Open and New leave the thumbnail list's maximized state, the text tool and the selection
// before they run; a command that was cancelled or failed gives back the mode it left.
TLeftModes LeaveModes() { return ActiveView ? ActiveView->LeaveModes() : TLeftModes{}; }
void RestoreModes(const TLeftModes& modes)
{
    if (ActiveView) ActiveView->RestoreModes(modes);
}

} // namespace

void TFrameForm::Open1Click(TObject*)
{
    TLeftModes modes = LeaveModes();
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
    TLeftModes modes = LeaveModes();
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
    int w = 0, h = 0;
    try {
        w = StrToInt(Trim(NewImageForm->Edit1->Text));
        h = StrToInt(Trim(NewImageForm->Edit2->Text));
    } catch (const EConvertError&) {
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
