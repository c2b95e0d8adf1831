#include "MdiView.h"

#include "frame/Command.h"
#include "frame/CommandLineReads.h"
#include "frame/MdiFrame.h"
#include "frame/PictureReader.h"
#include "view/Histgram.h"
#include "view/OverView.h"
#include "view/Text.h"
#include "graphics/Picture.h"
#include "win/FileFind.h"
#include "win/Files.h"

#include <memory>

TViewForm* ActiveView = nullptr;

int ImageWindowCount()
{
    return FrameForm->MDIChildCount() - (FrameForm->ListOpen ? 1 : 0);
}

TViewForm::TViewForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TViewForm> handlers[] = {
        Event("FormCreate", &TViewForm::FormCreate),
        Event("FormShow", &TViewForm::FormShow),
        Event("FormActivate", &TViewForm::FormActivate),
        Event("FormDeactivate", &TViewForm::FormDeactivate),
        Event("FormCloseQuery", &TViewForm::FormCloseQuery),
        Event("FormClose", &TViewForm::FormClose),
        Command("Close1Click", &TViewForm::Close1Click),
        Command("Save1Click", &TViewForm::Save1Click),
        Command("Wallpaper1Click", &TViewForm::Wallpaper1Click),
        Command("Copy1Click", &TViewForm::Copy1Click),
        Command("Move1Click", &TViewForm::Move1Click),
        Command("Rename1Click", &TViewForm::Rename1Click),
        Command("Delete1Click", &TViewForm::Delete1Click),
        Command("Exit1Click", &TViewForm::Exit1Click),
        Command("New1Click", &TViewForm::New1Click),
        Command("Open1Click", &TViewForm::Open1Click),
        Command("View1Click", &TViewForm::View1Click),
        Command("Size1Click", &TViewForm::Size1Click),
        Command("Control1Click", &TViewForm::Control1Click),
        Command("Stretch1Click", &TViewForm::Stretch1Click),
        Command("Original1Click", &TViewForm::Original1Click),
        Command("Originalimage1Click", &TViewForm::Originalimage1Click),
        Command("Undo1Click", &TViewForm::Undo1Click),
        Command("Areasetting1Click", &TViewForm::Areasetting1Click),
        Command("Areacolor1Click", &TViewForm::Areacolor1Click),
        Command("Copytoclipboard1Click", &TViewForm::Copytoclipboard1Click),
        Command("Cuttoclipboard1Click", &TViewForm::Cuttoclipboard1Click),
        Command("Pastefromclipboard1Click", &TViewForm::Pastefromclipboard1Click),
        Command("Pastewithlocation1Click", &TViewForm::Pastewithlocation1Click),
        Command("Clearclipboard1Click", &TViewForm::Clearclipboard1Click),
        Command("Bright1Click", &TViewForm::Bright1Click),
        Command("Contrast1Click", &TViewForm::Contrast1Click),
        Command("Sobel1Click", &TViewForm::Sobel1Click),
        Command("PaintSobel1Click", &TViewForm::PaintSobel1Click),
        Command("Edge1Click", &TViewForm::Edge1Click),
        Command("Flat1Click", &TViewForm::Flat1Click),
        Command("Median1Click", &TViewForm::Median1Click),
        Command("Posterisation1Click", &TViewForm::Posterisation1Click),
        Command("Mosaic1Click", &TViewForm::Mosaic1Click),
        Command("Negative1Click", &TViewForm::Negative1Click),
        Command("RGB1Click", &TViewForm::RGB1Click),
        Command("MonoColor1Click", &TViewForm::MonoColor1Click),
        Command("Framing1Click", &TViewForm::Framing1Click),
        Command("Reduce1Click", &TViewForm::Reduce1Click),
        Command("Print2Click", &TViewForm::Print2Click),
        Command("Preview1Click", &TViewForm::Preview1Click),
        Command("Setup1Click", &TViewForm::Setup1Click),
        Command("Text1Click", &TViewForm::Text1Click),
        Command("MakeBlank1Click", &TViewForm::MakeBlank1Click),
        Command("Triming1Click", &TViewForm::Triming1Click),
        Command("N901Click", &TViewForm::N901Click),
        Command("N1801Click", &TViewForm::N1801Click),
        Command("N2701Click", &TViewForm::N2701Click),
        Command("Revers1Click", &TViewForm::Revers1Click),
        Event("Image1MouseDown", &TViewForm::Image1MouseDown),
        Event("Image1MouseMove", &TViewForm::Image1MouseMove),
        Event("Image1MouseUp", &TViewForm::Image1MouseUp),
        Event("FormResize", &TViewForm::FormResize),
        Event("FormKeyDown", &TViewForm::FormKeyDown),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Image1", Image1);
    Field("MainMenu1", MainMenu1);
    Field("File1", File1);
    Field("New1", New1);
    Field("Open1", Open1);
    Field("List1", List1);
    Field("View1", View1);
    Field("Size1", Size1);
    Field("Close1", Close1);
    Field("Save1", Save1);
    Field("Wallpaper1", Wallpaper1);
    Field("Copy1", Copy1);
    Field("Move1", Move1);
    Field("Rename1", Rename1);
    Field("Delete1", Delete1);
    Field("Exit1", Exit1);
    Field("Control1", Control1);
    Field("Edit1", Edit1);
    Field("Areasetting1", Areasetting1);
    Field("Copytoclipboard1", Copytoclipboard1);
    Field("Cuttoclipboard1", Cuttoclipboard1);
    Field("Pastefromclipboard1", Pastefromclipboard1);
    Field("Pastewithlocation1", Pastewithlocation1);
    Field("Clearclipboard1", Clearclipboard1);
    Field("Undo1", Undo1);
    Field("Option1", Option1);
    Field("Stretch1", Stretch1);
    Field("Original1", Original1);
    Field("Originalimage1", Originalimage1);
    Field("Areacolor1", Areacolor1);
    Field("Effect1", Effect1);
    Field("Bright1", Bright1);
    Field("Contrast1", Contrast1);
    Field("Sobel1", Sobel1);
    Field("PaintSobel1", PaintSobel1);
    Field("Edge1", Edge1);
    Field("Flat1", Flat1);
    Field("Median1", Median1);
    Field("Posterisation1", Posterisation1);
    Field("Mosaic1", Mosaic1);
    Field("Negative1", Negative1);
    Field("RGB1", RGB1);
    Field("MonoColor1", MonoColor1);
    Field("Framing1", Framing1);
    Field("Reduce1", Reduce1);
    Field("Print1", Print1);
    Field("Print2", Print2);
    Field("Preview1", Preview1);
    Field("Setup1", Setup1);
    Field("PrinterSetupDialog1", PrinterSetupDialog1);
    Field("PrintDialog1", PrintDialog1);
    Field("Text1", Text1);
    Field("MakeBlank1", MakeBlank1);
    Field("Triming1", Triming1);
    Field("Turn1", Turn1);
    Field("N901", N901);
    Field("N1801", N1801);
    Field("N2701", N2701);
    Field("Revers1", Revers1);
    Field("SaveFileDialog", SaveFileDialog);
    InitForm("MdiView");
    FilePath = "Untitled";
    FileSizeText = "";
}

TViewForm::~TViewForm()
{
    BeforeDestruction();
    // Nothing may act on a window that is gone.
    if (ActiveView == this) ActiveView = nullptr;
}

void TViewForm::FormCreate(TObject*)
{
    Width = 112;
    Height = 41;
    BackColor = 0xFFFFFF;
    Image1->AutoSize = true;
    Image1->Stretch = false;
    AreaRect = Rect(0, 0, 100, 100);
    Serial = FrameForm->ViewCounter;
    FrameForm->ViewCounter = FrameForm->ViewCounter + 1;
    AreaFrameShown = false;
    FromList = false;
    Modified = false;
    HistogramArmed = true;
    LoadedWidth = Image1->Width;
    LoadedHeight = Image1->Height;
    BitmapWidth = LoadedWidth;
    BitmapHeight = LoadedHeight;
    FileSizeText = "";
    ShowModeChecks();
}

// The check marks of the shared modes, which every image window shows alike.
void TViewForm::ShowModeChecks()
{
    Stretch1->Checked = FrameForm->StretchMode;
    Areasetting1->Checked = FrameForm->AreaMode;
    Text1->Checked = FrameForm->TextMode;
    // A window opened while the text tool is on has no copy or cut either.
    Copytoclipboard1->Enabled = !FrameForm->TextMode;
    Cuttoclipboard1->Enabled = !FrameForm->TextMode;
}

void TViewForm::FormShow(TObject*)
{
    if (FrameForm->DrawMode) SetToolPen();
}

void TViewForm::FormActivate(TObject*)
{
    ActiveView = this;
    if (FrameForm->Busy || Caption == "Untitled") return;
    Tag = 1;
    ShowModeChecks();
    UpdateImageState(true);
    if (FrameForm->AreaMode) DrawSelectionFrame();
    TTextForm::ShowInSelection();
    Areacolor1->Enabled = FrameForm->AreaMode;
    if (FrameForm->DrawMode) {
        SetToolPen();
        Image1->Cursor = 1;
    }
    ShowPictureStatus();
}

void TViewForm::ActivateAfterProgress()
{
    if (FrameForm->Busy || !IsActiveForm()) return;
    if (FrameForm->AreaMode && AreaFrameShown) return;
    FormActivate(this);
}

void TViewForm::FormDeactivate(TObject*)
{
    ActiveView = this;
    if (FrameForm->Busy) return;
    if (FrameForm->AreaMode) PutSelectionBack();
    if (FrameForm->DrawMode) Image1->Cursor = crDefault;
}

void TViewForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (Caption == "Untitled") return;
    const auto unsaved = [&] { return Modified || Image1->Width != LoadedWidth || Image1->Height != LoadedHeight; };
    if (unsaved() &&
        MessageDlg(Caption + " は変更されています。保存しますか？", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes) {
        Save1Click(this);
        // A save that was cancelled or failed keeps the window: closing it would lose the edits.
        if (unsaved()) {
            CanClose = false;
            return;
        }
    }
    if (ImageWindowCount() != 1) return;
    FrameForm->DisableViewButtons();
    if (FrameForm->StretchMode) Stretch1Click(this);
    // The bar must not outlive the windows it writes into.
    if (FrameForm->TextMode)
        Text1Click(this);
    else if (FrameForm->AreaMode)
        Areasetting1Click(this);
    if (FrameForm->DrawMode) FrameForm->ReleaseDrawTool();
    if (FrameForm->CfgOverView && OverViewForm) OverViewForm->ClearView();
    if (FrameForm->CfgHistgram && HistgramForm) HistgramForm->DrawAxesOnly();
    TStatusBar* bar = FrameForm->StatusBar1;
    bar->Panels->Items(0)->Text = "";
    bar->Panels->Items(1)->Text = "";
    bar->Panels->Items(4)->Text = "";
}

void TViewForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TViewForm::Close1Click(TObject*) { Close(); }
void TViewForm::Exit1Click(TObject* Sender) { FrameForm->Exit1Click(Sender); }
void TViewForm::New1Click(TObject* Sender) { FrameForm->New1Click(Sender); }
void TViewForm::Open1Click(TObject* Sender) { FrameForm->Open1Click(Sender); }
void TViewForm::View1Click(TObject* Sender) { FrameForm->View1Click(Sender); }
void TViewForm::Size1Click(TObject* Sender) { FrameForm->Size1Click(Sender); }
void TViewForm::Control1Click(TObject* Sender) { FrameForm->Control1Click(Sender); }

void TViewForm::FitWindow()
{
    int iw = Image1->Width, ih = Image1->Height;
    if (iw < 104) {
        ClientWidth = 104;
        ClientHeight = static_cast<int>(static_cast<int64_t>(ClientWidth) * ih / iw);
    } else {
        ClientHeight = ih;
        ClientWidth = iw;
    }
}

bool TViewForm::IsActiveForm() const { return FrameForm->ActiveMDIChild() == this; }

void TViewForm::ShowDisplaySize()
{
    TStatusBar* bar = FrameForm->StatusBar1;
    bar->Panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
    bar->Panels->Items(1)->Text = "";
}

void TViewForm::ShowPictureStatus()
{
    ShowDisplaySize();
    FrameForm->StatusBar1->Panels->Items(4)->Text = FilePath + FileSizeText;
}

void TViewForm::UpdateFileSizeText()
{
    win::FindData data;
    if (!win::GetFileAttributesExA(FilePath.str(), data)) return;
    if (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) return;
    uint64_t s = data.nFileSize;
    uint64_t n = 0;
    if (s == 0) n = 0;
    else if (s < 1536) n = 1;
    else n = s / 1024 + (s % 1024 >= 512 ? 1 : 0);
    FileSizeText = "    " + IntToStr(static_cast<int64_t>(n)) + "KB";
}

// ---------------------------------------------------------------- loading

void TViewForm::TakePicture(TGraphic* source, int width, int height)
{
    TBitmap* picture = Image1->Picture->Bitmap;
    picture->Width = width;
    picture->Height = height;
    Image1->Canvas->StretchDraw(Rect(0, 0, width, height), source);
}

bool TViewForm::LoadPicture(bool fromList)
{
    bool stretch = FrameForm->StretchMode;
    FrameForm->StretchMode = false;
    Caption = ExtractFileName(FilePath);
    // The picture stays the window's own bitmap: what is read is drawn into it.
    TPictureReading how;
    how.background = Color;
    how.kitShowsLoading = true;
    how.drawIntoPicture = true;
    how.readAhead = TakeCommandLineRead;
    TIcon programIcon;
    how.programIcon = &programIcon;
    const bool loaded = ReadPictureFile(FilePath, Image1->Picture->Bitmap, how);
    if (!loaded) {
        FrameForm->StretchMode = stretch;
        ShowMessage("Can't open " + Caption);
        Tag = 2;
        Close();
        return false;
    }
    if (ImageWindowCount() == 1) FrameForm->EnableViewButtons();
    // Shown at its own size, whatever size the window showed before (the revert reads again).
    Image1->Width = Image1->Picture->Bitmap->Width;
    Image1->Height = Image1->Picture->Bitmap->Height;
    FitWindow();
    UpdateFileSizeText();
    ShowPictureStatus();
    MarkLoaded();
    if (fromList) FromList = true;
    FrameForm->StretchMode = stretch;
    UpdateImageState(true);
    return true;
}

// The picture as it is now is the one loaded: the close question and the zoom compare with it.
void TViewForm::MarkLoaded()
{
    LoadedWidth = Image1->Width;
    LoadedHeight = Image1->Height;
    BitmapWidth = LoadedWidth;
    BitmapHeight = LoadedHeight;
    Tag = 0;
    AutoScroll = true;
}

// The path as the window keeps it: absolute, so that its file commands take the file shown
// wherever the current directory has gone since. A bare name stays as given: a window without
// a file.
AnsiString KeptPath(const AnsiString& path)
{
    return path.Pos("/") == 0 ? path : AnsiString(win::FullPathName(path.str()));
}

void TViewForm::LoadImageFile(AnsiString path)
{
    FilePath = KeptPath(path);
    LoadPicture(false);
}

void TViewForm::LoadListImageFile(AnsiString path)
{
    FilePath = KeptPath(path);
    LoadPicture(true);
}

void TViewForm::InitNewImage(AnsiString name, int width, int height, TColor colour)
{
    bool stretch = FrameForm->StretchMode;
    FrameForm->StretchMode = false;
    FilePath = name;
    Caption = FilePath;
    if (!SizeNewPicture(width, height)) {
        ShowMessage("サイズが大きすぎて新規イメージを作成できません。");
        Image1->Width = BitmapWidth;
        Image1->Height = BitmapHeight;
        FrameForm->StretchMode = stretch;
        Close();
        return;
    }
    if (ImageWindowCount() == 1) FrameForm->EnableViewButtons();
    FitWindow();
    FillPicture(colour);
    BackColor = colour;
    ShowPictureStatus();
    MarkLoaded();
    FrameForm->StretchMode = stretch;
    UpdateImageState(true);
}

// Sizes the display and the picture for a new image, the smaller side first; false when no
// bitmap of that size can be made. A side of nothing makes no picture either.
bool TViewForm::SizeNewPicture(int width, int height)
{
    if (width < 1 || height < 1) return false;
    TBitmap* picture = Image1->Picture->Bitmap;
    try {
        if (width < height) {
            Image1->Width = width;
            Image1->Height = height;
            picture->Width = width;
            picture->Height = height;
        } else {
            Image1->Height = height;
            Image1->Width = width;
            picture->Height = height;
            picture->Width = width;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The whole picture in one colour; the brush is white again afterwards.
void TViewForm::FillPicture(TColor colour)
{
    TBitmap* picture = Image1->Picture->Bitmap;
    Image1->Canvas->Brush->Color = colour;
    Image1->Canvas->FillRect(Rect(0, 0, picture->Width, picture->Height));
    Image1->Canvas->Brush->Color = 0xFFFFFF;
}
