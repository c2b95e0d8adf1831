// Trimming and margins: the picture cut to a rectangle or enlarged by coloured margins, by
// sizes in displayed pixels, at the window's zoom.
#include "MdiView.h"

#include "Blank.h"
#include "Triming.h"
#include "frame/MdiFrame.h"

#include <memory>

namespace {

constexpr const char* kBadInput = "入力値が正しくありません。";

// A bitmap side no picture of this window takes.
constexpr int64_t kMaxSide = 65535;

// The four sizes of a dialog's panels (top, bottom, left, right); false when one does not
// convert or is below 0.
bool ReadSizes(TPanel* const (&panels)[4], int64_t (&sizes)[4])
{
    for (int i = 0; i < 4; ++i) {
        int v = 0;
        if (!TryStrToInt(panels[i]->Caption, v) || v < 0) return false;
        sizes[i] = v;
    }
    return true;
}

bool WithinSide(int64_t side) { return side >= 1 && side <= kMaxSide; }

// A new bitmap of w x h, or null when none can be made.
std::unique_ptr<TBitmap> NewBitmap(int64_t w, int64_t h)
{
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->Width = static_cast<int>(w);
        bitmap->Height = static_cast<int>(h);
    } catch (const std::exception&) {
        return nullptr;
    }
    return bitmap;
}

// The picture becomes `bitmap`, shown at shownWidth x shownHeight in a client of that size,
// as one undo step. Resizes of the program's own record no display-size step.
void ReplacePicture(TViewForm& view, TBitmap* bitmap, int shownWidth, int shownHeight)
{
    FrameForm->StatusBar1->Panels->Items(1)->Text = "";
    view.ChangeDisplaySize([&] {
        TBitmap* picture = view.Image1->Picture->Bitmap;
        picture->Width = bitmap->Width;
        picture->Height = bitmap->Height;
        view.Image1->Width = shownWidth;
        view.Image1->Height = shownHeight;
        view.ClientWidth = shownWidth;
        view.ClientHeight = shownHeight;
        picture->Canvas->StretchDraw(Rect(0, 0, bitmap->Width, bitmap->Height), bitmap);
        view.BitmapWidth = bitmap->Width;
        view.BitmapHeight = bitmap->Height;
        view.Modified = true;
        view.PushUndo(true);
        view.UpdateImageState(true);
        view.ShowDisplaySize();
    });
}

// The dialog with the window as owner, held in its global pointer while it is shown.
template <class Form>
void RunSizeDialog(TViewForm& view, Form*& global)
{
    std::unique_ptr<Form> dialog(new Form(&view));
    global = dialog.get();
    dialog->ShowModal();
    dialog.reset();
    global = nullptr;
}

} // namespace

// Both commands leave the maximized state, the text tool and the selection for good.
void TViewForm::Triming1Click(TObject*)
{
    if (TooSmallToTrim(Image1->Width, Image1->Height)) {
        ShowMessage("このサイズの画像は、トリミング出来ません。");
        return;
    }
    PrepareDisplayChange();
    LeaveModes();
    RunSizeDialog(*this, TrimForm);
}

void TViewForm::MakeBlank1Click(TObject*)
{
    PrepareDisplayChange();
    LeaveModes();
    RunSizeDialog(*this, BlankForm);
}

void TViewForm::ApplyTrim()
{
    int64_t s[4];
    TTrimForm* d = TrimForm;
    const bool read = ReadSizes({d->Panel2, d->Panel3, d->Panel4, d->Panel5}, s);
    const int64_t t = s[0], b = s[1], l = s[2], r = s[3];
    const int64_t shownWidth = Image1->Width - l - r, shownHeight = Image1->Height - t - b;
    if (!read || !WithinSide(shownWidth) || !WithinSide(shownHeight)) {
        ShowMessage(kBadInput);
        return;
    }
    const TRect source = TrimmedRect(*this, t, b, l, r);
    std::unique_ptr<TBitmap> bitmap = NewBitmap(source.Right - source.Left, source.Bottom - source.Top);
    if (!bitmap) {
        ShowMessage(kBadInput);
        return;
    }
    bitmap->Canvas->CopyRect(Rect(0, 0, bitmap->Width, bitmap->Height), Image1->Canvas, source);
    ReplacePicture(*this, bitmap.get(), static_cast<int>(shownWidth), static_cast<int>(shownHeight));
    TFrameForm* f = FrameForm;
    f->CfgTrimUp = static_cast<int32_t>(t);
    f->CfgTrimDown = static_cast<int32_t>(b);
    f->CfgTrimLeft = static_cast<int32_t>(l);
    f->CfgTrimRight = static_cast<int32_t>(r);
}

void TViewForm::ApplyMargins()
{
    int64_t s[4];
    TBlankForm* d = BlankForm;
    const bool read = ReadSizes({d->Panel2, d->Panel3, d->Panel4, d->Panel5}, s);
    const int64_t t = s[0], b = s[1], l = s[2], r = s[3];
    const TColor colour = d->Panel1->Color;
    const int64_t iw = Image1->Width, ih = Image1->Height, bw = BitmapWidth, bh = BitmapHeight;
    const int64_t shownWidth = iw + l + r, shownHeight = ih + t + b;
    // A window shows no picture of a side of nothing: nothing maps onto it.
    if (!read || iw < 1 || ih < 1 || !WithinSide(shownWidth) || !WithinSide(shownHeight)) {
        ShowMessage(kBadInput);
        return;
    }
    const int64_t left = bw * l / iw, top = bh * t / ih;
    const int64_t width = bw * shownWidth / iw, height = bh * shownHeight / ih;
    std::unique_ptr<TBitmap> bitmap;
    if (WithinSide(width) && WithinSide(height)) bitmap = NewBitmap(width, height);
    if (!bitmap) {
        ShowMessage(kBadInput);
        return;
    }
    TCanvas* canvas = bitmap->Canvas;
    canvas->Pen->Color = colour;
    canvas->Brush->Color = colour;
    canvas->Pen->Style = psSolid;
    canvas->Brush->Style = bsSolid;
    canvas->Rectangle(0, 0, static_cast<int>(width) + 1, static_cast<int>(height) + 1);
    canvas->StretchDraw(Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + bw), static_cast<int>(top + bh)),
                        Image1->Picture->Bitmap);
    ReplacePicture(*this, bitmap.get(), static_cast<int>(shownWidth), static_cast<int>(shownHeight));
    TFrameForm* f = FrameForm;
    f->CfgBlankUp = static_cast<int32_t>(t);
    f->CfgBlankDown = static_cast<int32_t>(b);
    f->CfgBlankLeft = static_cast<int32_t>(l);
    f->CfgBlankRight = static_cast<int32_t>(r);
    f->CfgBlankColor = colour;
}
