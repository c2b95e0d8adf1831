// The image window: an MDI child that shows and edits one picture.
#pragma once

#include "frame/ImagingKit.h"
#include "graphics/Bitmap.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Printers.h"
#include "win/Icons.h"

#include <functional>
#include <utility>

using namespace vcl;

class TViewForm : public TForm {
public:
    VCL_CLASS(TViewForm)
    explicit TViewForm(TComponent* Owner);
    ~TViewForm() override;

    TImage* Image1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* New1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* List1 = nullptr;
    TMenuItem* View1 = nullptr;
    TMenuItem* Size1 = nullptr;
    TMenuItem* Close1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Move1 = nullptr;
    TMenuItem* Rename1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Control1 = nullptr;
    TMenuItem* Edit1 = nullptr;
    TMenuItem* Areasetting1 = nullptr;
    TMenuItem* Copytoclipboard1 = nullptr;
    TMenuItem* Cuttoclipboard1 = nullptr;
    TMenuItem* Pastefromclipboard1 = nullptr;
    TMenuItem* Pastewithlocation1 = nullptr;
    TMenuItem* Clearclipboard1 = nullptr;
    TMenuItem* Text1 = nullptr;
    TMenuItem* MakeBlank1 = nullptr;
    TMenuItem* Triming1 = nullptr;
    TMenuItem* Undo1 = nullptr;
    TMenuItem* Option1 = nullptr;
    TMenuItem* Stretch1 = nullptr;
    TMenuItem* Original1 = nullptr;
    TMenuItem* Originalimage1 = nullptr;
    TMenuItem* Areacolor1 = nullptr;
    TMenuItem* Wallpaper1 = nullptr;
    TMenuItem* Effect1 = nullptr;
    TMenuItem* Bright1 = nullptr;
    TMenuItem* Contrast1 = nullptr;
    TMenuItem* Sobel1 = nullptr;
    TMenuItem* PaintSobel1 = nullptr;
    TMenuItem* Edge1 = nullptr;
    TMenuItem* Flat1 = nullptr;
    TMenuItem* Median1 = nullptr;
    TMenuItem* Posterisation1 = nullptr;
    TMenuItem* Mosaic1 = nullptr;
    TMenuItem* Negative1 = nullptr;
    TMenuItem* RGB1 = nullptr;
    TMenuItem* Reduce1 = nullptr;
    TMenuItem* MonoColor1 = nullptr;
    TMenuItem* Framing1 = nullptr;
    TMenuItem* Turn1 = nullptr;
    TMenuItem* N901 = nullptr;
    TMenuItem* N1801 = nullptr;
    TMenuItem* N2701 = nullptr;
    TMenuItem* Revers1 = nullptr;
    TMenuItem* Print1 = nullptr;
    TMenuItem* Print2 = nullptr;
    TMenuItem* Preview1 = nullptr;
    TMenuItem* Setup1 = nullptr;
    TSaveDialog* SaveFileDialog = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;

    // Members, in declared order.
    AnsiString FilePath;
    TRect AreaRect;
    int32_t LoadedWidth = 0, LoadedHeight = 0;
    int32_t BitmapWidth = 0, BitmapHeight = 0;
    TColor BackColor = 0;
    bool AreaFrameShown = false;
    bool Modified = false;
    bool FromList = false;
    int32_t Serial = 0;
    TColor FillSeedColor = 0;
    int32_t FillSeedRed = 0, FillSeedGreen = 0, FillSeedBlue = 0;
    int32_t FillTolerance = 0;
    AnsiString FileSizeText;
    bool HistogramArmed = false;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Close1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void New1Click(TObject* Sender);
    void Open1Click(TObject* Sender);
    void View1Click(TObject* Sender);
    void Size1Click(TObject* Sender);
    void Control1Click(TObject* Sender);

    // Display size, zoom, stretch and revert.
    void FormResize(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void Stretch1Click(TObject* Sender);
    void Original1Click(TObject* Sender);
    void Originalimage1Click(TObject* Sender);
    // Runs `change`, which sets the displayed size, with stretching to the client area held
    // off and the picture drawn stretched to the displayed size.
    void ChangeDisplaySize(const std::function<void()>& change);
    // Sets the displayed size, height first; then the fit rule where asked, and the status bar.
    void SetDisplaySize(int height, int width, bool fit);
    // One zoom step in or out, recorded in the undo history.
    void Zoom(bool in, bool fit);

    // The selection and the clipboard.
    void DrawSelectionFrame();
    void PutSelectionBack();
    void Areasetting1Click(TObject* Sender);
    void Areacolor1Click(TObject* Sender);
    void Copytoclipboard1Click(TObject* Sender);
    void Cuttoclipboard1Click(TObject* Sender);
    void Pastefromclipboard1Click(TObject* Sender);
    void Pastewithlocation1Click(TObject* Sender);
    void Clearclipboard1Click(TObject* Sender);
    // The selection's block in bitmap pixels: columns Left .. Right - 1, rows Top .. Bottom - 1.
    TRect SelectionBlock() const;
    // The frame around the selection's block, drawn over the picture; nothing is captured.
    void DrawSelectionOutline();

    // The text tool: its bar writes into the selection.
    void Text1Click(TObject* Sender);

    // Commands that must not run with the text tool or the selection on leave them first:
    // the text tool, else the selection. Restoring switches the same one on again.
    struct TLeftModes {
        bool Text = false;
        bool Area = false;
    };
    TLeftModes LeaveModes();
    void RestoreModes(const TLeftModes& modes);

    // Trimming and margins: the picture cut or enlarged by sizes in displayed pixels.
    void Triming1Click(TObject* Sender);
    void MakeBlank1Click(TObject* Sender);
    // Cuts by the values of the trimming dialog's panels.
    void ApplyTrim();
    // Adds the margins and colour of the margin dialog.
    void ApplyMargins();

    // Colour-count reduction through the imaging kit.
    void Reduce1Click(TObject* Sender);

    // Printing: the ratio and page set-up, the print itself, the preview.
    void Setup1Click(TObject* Sender);
    void Print2Click(TObject* Sender);
    void Preview1Click(TObject* Sender);

    // Saving: the picture at its displayed size as BMP, JPEG, TIFF or an icon.
    void Save1Click(TObject* Sender);
    void SaveAsIcon(AnsiString fileName);

    // The file behind the picture: renamed, or deleted to the trash.
    void Rename1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    // Copied or moved to a folder the user picks.
    void Copy1Click(TObject* Sender);
    void Move1Click(TObject* Sender);
    void CopyOrMove(bool move);

    // The picture as displayed becomes the desktop wallpaper, centred or tiled.
    void Wallpaper1Click(TObject* Sender);
    void SetWallpaper(bool tiled);
    // The window has a file: its path differs from its name.
    bool HasFile() const;
    // The open list's entry of this window's name, -1 when none or not from the list.
    int ListEntry() const;

    // The Effect menu: each handler runs its filter on the picture or the selection.
    void Bright1Click(TObject* Sender);
    void Contrast1Click(TObject* Sender);
    void Sobel1Click(TObject* Sender);
    void PaintSobel1Click(TObject* Sender);
    void Edge1Click(TObject* Sender);
    void Flat1Click(TObject* Sender);
    void Median1Click(TObject* Sender);
    void Posterisation1Click(TObject* Sender);
    void Mosaic1Click(TObject* Sender);
    void Negative1Click(TObject* Sender);
    void RGB1Click(TObject* Sender);
    void MonoColor1Click(TObject* Sender);
    void Framing1Click(TObject* Sender);
    // The filters, each on a source bitmap (the picture or WorkBitmap): its dialog, then its
    // pixels with the progress window, and an undo step.
    void ApplyBrightness(TBitmap* source);
    void ApplyContrast(TBitmap* source);
    void ApplySobel(TBitmap* source, int32_t strength, bool paint);
    void ApplyEdgeEnhance(TBitmap* source);
    void ApplyBlur(TBitmap* source);
    void ApplyMedian(TBitmap* source);
    void ApplyPosterize(TBitmap* source);
    void ApplyMosaic(TBitmap* source);
    void ApplyNegative(TBitmap* source);
    void ApplyRGB(TBitmap* source);
    void ApplyMonoColor(TBitmap* source);
    void ApplyFraming(TBitmap* source);

    // The Turn menu: the whole picture turned clockwise (90, 180, 270) or mirrored (-1).
    void N901Click(TObject* Sender);
    void N1801Click(TObject* Sender);
    void N2701Click(TObject* Sender);
    void Revers1Click(TObject* Sender);
    // Turns or mirrors `bitmap` in place with the progress window; unchanged after a Cancel.
    void RotateBitmap(TBitmap* bitmap, int32_t code);
    // Exchanges the displayed width and height and fits the window.
    void SwapViewSize();

    // The drawing tools and the mouse on the picture.
    void SetToolPen();
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DrawShape(int mode, TPoint start, TPoint end);
    void DrawDab(bool continuing, TPoint p);
    void SprayAt(TPoint p);
    void FloodFill(TPoint p);

    // The undo history.
    void Undo1Click(TObject* Sender);
    void PushUndo(bool withImage);
    void PopUndo();

    void LoadImageFile(AnsiString path);
    void LoadListImageFile(AnsiString path);
    void InitNewImage(AnsiString name, int width, int height, TColor colour);
    void UpdateFileSizeText();
    void UpdateImageState(bool changed);
    // Sizes the window to the displayed picture.
    void FitWindow();
    // The displayed size in status panel 0; panel 1 (the mouse position) emptied.
    void ShowDisplaySize();
    // After a long operation: what the window's activation does once the progress window has
    // gone (the copy of the picture, the undo command, the selection's frame). The window stays
    // the active child meanwhile, so no activation of its own comes. A frame still standing
    // means the picture did not change, and the copy must not take the frame in.
    void ActivateAfterProgress();
    // This window is the main window's active child.
    bool IsActiveForm() const;

private:
    bool LoadPicture(bool fromList);
    // Makes the picture a copy of `source` at its size (the bitmap reader's last step).
    void TakePicture(TGraphic* source, int width, int height);
    void ShowPictureStatus();
    void MarkLoaded();
    bool SizeNewPicture(int width, int height);
    void FillPicture(TColor colour);
    void ShowModeChecks();
    void PrepareDisplayChange();
    void LeaveSelection();
    void DisplayKey(uint16_t key, TShiftState shift);
    // The keys in area mode: the selection's size.
    void SelectionKey(uint16_t key, TShiftState shift);
    // A press on the picture in area mode sets a corner of the selection.
    void SetSelectionCorner(TMouseButton button, int x, int y);
    // A click on the picture with no tool and no selection zooms.
    void ZoomByClick(TMouseButton button, TShiftState shift);
    // A Turn menu command on the picture, the selection put back first.
    void Turn(int code);
};

// The path as an image window keeps it: absolute, a bare name as it is.
AnsiString KeptPath(const AnsiString& path);

// The image window that was active last; null when none is left.
extern TViewForm* ActiveView;

// Image windows open now: the main window's MDI children less the thumbnail list.
int ImageWindowCount();

// The pause before each try at writing or reading an undo step's file: a file the system
// still holds may be free by then.
void PauseBeforeUndoTry();
