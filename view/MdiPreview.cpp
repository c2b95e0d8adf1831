#include "MdiPreview.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "view/MdiView.h"

#include <algorithm>

TPreviewForm* PreviewForm = nullptr;

TPreviewForm::TPreviewForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TPreviewForm> handlers[] = {
        Event("FormCreate", &TPreviewForm::FormCreate),
        Event("FormShow", &TPreviewForm::FormShow),
        Event("FormClose", &TPreviewForm::FormClose),
        Event("FormDestroy", &TPreviewForm::FormDestroy),
        Event("Image2MouseDown", &TPreviewForm::Image2MouseDown),
        Event("Button3Click", &TPreviewForm::Button3Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Image2", Image2);
    Field("Panel1", Panel1);
    Field("Button3", Button3);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Label1", Label1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("MdiPreview");
}

TPreviewForm::~TPreviewForm() { BeforeDestruction(); }

// The displayed size at the ratio, in preview units; turned with a landscape page.
void TPreviewForm::SetPreviewSize(int32_t ratio)
{
    const TFrameForm* f = FrameForm;
    const TImage* shown = ActiveView->Image1;
    PreviewWidth = static_cast<int32_t>(int64_t(shown->Width) * ratio / 100 / f->PreviewDivisor);
    PreviewHeight = static_cast<int32_t>(int64_t(shown->Height) * ratio / 100 / f->PreviewDivisor);
    if (f->PageLandscape) std::swap(PreviewWidth, PreviewHeight);
}

void TPreviewForm::FormCreate(TObject*)
{
    TFrameForm* f = FrameForm;
    f->PreviewOpen = true;
    SetPreviewSize(std::clamp(f->CfgPrintRatio, 2, 200));

    TGraphic* picture = ActiveView->Image1->Picture->Graphic;
    PreviewBitmap = new TBitmap;
    PreviewBitmap->Width = picture->Width / 4;
    PreviewBitmap->Height = picture->Height / 4;
    PreviewBitmap->Canvas->StretchDraw(Rect(0, 0, PreviewBitmap->Width - 1, PreviewBitmap->Height - 1), picture);

    Image2->Width = f->PageWidth + 10;
    Image2->Height = f->PageHeight + 10;
    ClientWidth = std::max(f->PageWidth + 10, 144);
    ClientHeight = f->PageHeight + 90;
    CentreControls();

    if (f->PageLandscape) ActiveView->RotateBitmap(PreviewBitmap, 90);
    DrawPage();
}

void TPreviewForm::CentreControls()
{
    const int w = ClientWidth;
    if (w <= 144) return;
    const int u = w < 160 ? (w - 129) / 2 : (w - 134) / 2;
    const int gap = w < 160 ? 72 : 77;
    Button1->Left = u;
    Button3->Left = u;
    Button2->Left = u + gap;
    Edit1->Left = u + gap;
    UpDown1->Left = Edit1->Left + 35;
    Label1->Left = UpDown1->Left + 21;
}

void TPreviewForm::DrawPage()
{
    const TFrameForm* f = FrameForm;
    const int W = f->PageWidth, H = f->PageHeight;
    int ax = f->ImagePosX;
    const int ay = f->ImagePosY;
    // On a turned page the anchor is the picture's right edge.
    if (f->PageLandscape) ax = f->ImagePosX - (PreviewWidth - 1);
    TCanvas* c = Image2->Canvas;
    c->Brush->Style = bsSolid;
    c->Brush->Color = clWhite;
    c->FillRect(Rect(5, 5, W + 5, H + 5));
    c->StretchDraw(Rect(ax + 5, ay + 5, ax + PreviewWidth + 4, ay + PreviewHeight + 4), PreviewBitmap);
    c->Brush->Color = clBtnFace;
    c->FillRect(Rect(0, 0, 5, H + 10));
    c->FillRect(Rect(0, 0, W + 10, 5));
    c->FillRect(Rect(W + 5, 0, W + 10, H + 10));
    c->FillRect(Rect(0, H + 5, W + 10, H + 10));
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Pen->Mode = pmCopy;
    c->Pen->Color = clWhite;
    c->MoveTo(4, H + 5);
    c->LineTo(4, 4);
    c->LineTo(W + 5, 4);
    c->Pen->Color = clBlack;
    c->LineTo(W + 5, H + 5);
    c->LineTo(5, H + 5);
}

void TPreviewForm::Image2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    FrameForm->ImagePosX = X - 5;
    FrameForm->ImagePosY = Y - 5;
    DrawPage();
}

void TPreviewForm::FormShow(TObject*) { Edit1->Text = IntToStr(FrameForm->CfgPrintRatio); }

void TPreviewForm::Button3Click(TObject*)
{
    TFrameForm* f = FrameForm;
    int v = 0;
    if (!TryStrToInt(Edit1->Text, v)) {
        ShowMessage("入力値が正しくありません。");
        Edit1->Text = IntToStr(f->CfgPrintRatio);
        return;
    }
    if (v < 2 || v > 200) {
        v = std::clamp(v, 2, 200);
        Edit1->Text = IntToStr(v);
    }
    SetPreviewSize(v);
    DrawPage();
    f->CfgPrintRatio = v;
}

void TPreviewForm::FormClose(TObject*, TCloseAction&)
{
    delete PreviewBitmap;
    PreviewBitmap = nullptr;
}

void TPreviewForm::FormDestroy(TObject*) { FrameForm->PreviewOpen = false; }
