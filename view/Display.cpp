// Display size, zoom, stretch mode and revert of the image window.
#include "MdiView.h"

#include "frame/MdiFrame.h"
#include "list/MdiList.h"
#include "view/Text.h"

namespace {

// The zoom factors: 1.1 as a double, and its reciprocal formed in extended precision, which
// lies a little below 10/11 (110 zooms out to 99, not 100).
constexpr double kZoomIn = 1.1;
constexpr long double kZoomOut = 1.0L / static_cast<long double>(kZoomIn);

// The product in extended precision, truncated toward zero.
int Scaled(int side, long double factor) { return static_cast<int>(side * factor); }

} // namespace

void TViewForm::ChangeDisplaySize(const std::function<void()>& change)
{
    bool stretch = FrameForm->StretchMode;
    FrameForm->StretchMode = false;
    AutoScroll = false;
    Image1->AutoSize = false;
    Image1->Stretch = true;
    change();
    AutoScroll = true;
    FrameForm->StretchMode = stretch;
}

void TViewForm::SetDisplaySize(int height, int width, bool fit)
{
    ChangeDisplaySize([&] {
        Image1->Height = height;
        Image1->Width = width;
        if (fit) FitWindow();
        ShowDisplaySize();
    });
}

void TViewForm::Zoom(bool in, bool fit)
{
    int ih = Image1->Height, iw = Image1->Width;
    if (in && ih < 4 * Screen->Height && iw < 4 * Screen->Width) {
        ih = Scaled(ih, kZoomIn);
        iw = Scaled(iw, kZoomIn);
    } else if (!in && ih >= 18 && iw >= 18) {
        ih = Scaled(ih, kZoomOut);
        iw = Scaled(iw, kZoomOut);
    }
    SetDisplaySize(ih, iw, fit);
    PushUndo(false);
    UpdateImageState(false);
}

// Before a command sets the displayed size itself: a maximized window would not follow it.
void TViewForm::PrepareDisplayChange()
{
    RestoreListNormal();
    if (WindowState == wsMaximized) WindowState = wsNormal;
}

// The selection belongs to the displayed size it was set at: the commands that change the
// size leave the text tool, else the selection (they stay off).
void TViewForm::LeaveSelection() { LeaveModes(); }

void TViewForm::FormResize(TObject*)
{
    Image1->AutoSize = false;
    Image1->Stretch = true;
    if (!FrameForm->StretchMode) return;
    Image1->Height = ClientHeight;
    Image1->Width = ClientWidth;
    ShowDisplaySize();
    PushUndo(false);
    UpdateImageState(false);
}

void TViewForm::Stretch1Click(TObject*)
{
    PrepareDisplayChange();
    bool on = !FrameForm->StretchMode;
    if (on) LeaveSelection();
    FrameForm->StretchMode = on;
    Stretch1->Checked = on;
    FrameForm->SpeedButton25->Down = on;
}

void TViewForm::Original1Click(TObject*)
{
    PrepareDisplayChange();
    LeaveSelection();
    TBitmap* picture = Image1->Picture->Bitmap;
    SetDisplaySize(picture->Height, picture->Width, true);
    PushUndo(false);
    UpdateImageState(true);
}

void TViewForm::Originalimage1Click(TObject*)
{
    PrepareDisplayChange();
    LeaveSelection();
    ChangeDisplaySize([&] {
        // The picture stays whole until it is replaced: a file that has gone leaves it as it
        // was for the save question.
        if (FilePath == Caption) {
            TBitmap* picture = Image1->Picture->Bitmap;
            picture->Width = LoadedWidth;
            picture->Height = LoadedHeight;
            Image1->Width = LoadedWidth;
            Image1->Height = LoadedHeight;
            BitmapWidth = LoadedWidth;
            BitmapHeight = LoadedHeight;
            FitWindow();
            ShowDisplaySize();
            FillPicture(BackColor);
        } else {
            LoadImageFile(FilePath);
        }
        Image1->Repaint();
    });
    Modified = false;
    FrameForm->ClearUndoTable();
    UpdateImageState(true);
}

void TViewForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (!IsActiveForm() || FrameForm->Busy) return;
    if (Key == VK_RETURN) {
        if (FrameForm->TextMode) {
            TextForm->SetFocus();
            TextForm->Edit1->SetFocus();
        }
        return;
    }
    if (FrameForm->AreaMode) SelectionKey(Key, Shift);
    else DisplayKey(Key, Shift);
}

// The keys outside area mode: zoom, actual size and revert.
void TViewForm::DisplayKey(uint16_t key, TShiftState shift)
{
    switch (key) {
    case VK_ADD:
    case VK_PRIOR:
        Zoom(true, true);
        break;
    case VK_SUBTRACT:
    case VK_NEXT:
        Zoom(false, true);
        break;
    case VK_HOME:
    case VK_NUMPAD0:
        if (shift.Contains(ssCtrl)) Originalimage1Click(this);
        else Original1Click(this);
        break;
    default:
        break;
    }
}
