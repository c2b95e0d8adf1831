// Colour-count reduction: the picture handed to the imaging kit as a packed DIB and drawn back.
#include "MdiView.h"

#include "Reduce.h"
#include "Save.h"
#include "frame/ImagingKit.h"
#include "frame/MdiFrame.h"
#include "win/Memory.h"

namespace {

// The text naming the depth for the kit's progress display; any other depth counts as 1.
const char* DepthText(int32_t bits)
{
    switch (bits) {
    case 4: return "16色カラー";
    case 8: return "256色カラー";
    case 24: return "1670万色カラー";
    default: return "白黒2値";
    }
}

int32_t KnownDepth(int32_t bits) { return bits == 4 || bits == 8 || bits == 24 ? bits : 1; }

} // namespace

void TViewForm::Reduce1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    const TLeftModes modes = LeaveModes();

    ReduceForm = new TReduceForm(this);
    const TModalResult answer = ReduceForm->ShowModal();
    delete ReduceForm;
    ReduceForm = nullptr;
    if (answer != mrOk) {
        RestoreModes(modes);
        return;
    }

    const int32_t bits = KnownDepth(f->CfgReduceColor);
    TBitmap* picture = Image1->Picture->Bitmap;
    bool filled = false;
    win::HGLOBAL dib = NewPackedDib(*picture, filled);
    if (!dib) {
        RestoreModes(modes);
        return;
    }
    // Without the drawing entry point a converted picture could not come back: no call.
    const uint32_t result = filled && pImgKitConvertColor && pImgKitDisplayHdc
                                ? pImgKitConvertColor(dib, bits, f->CfgReducePallet ? 1 : 0,
                                                      f->CfgReduceDither ? 1 : 0, "色数の変更", DepthText(bits))
                                : 0;
    if (result == 0) {
        win::GlobalFree(dib);
        RestoreModes(modes);
        return;
    }
    // The whole picture at its own size, also when it is shown zoomed.
    pImgKitDisplayHdc(Image1->Canvas->Handle, result, picture->Width, picture->Height, 0);
    if (pImgKitMemFree) pImgKitMemFree(result);
    win::GlobalFree(dib);
    Image1->Repaint();

    Modified = true;
    PushUndo(true);
    UpdateImageState(true);
    RestoreModes(modes);
}
