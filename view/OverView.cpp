#include "OverView.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "list/MdiList.h"
#include "view/MdiView.h"
#include "view/Text.h"

#include <algorithm>

TOverViewForm* OverViewForm = nullptr;

namespace {

constexpr int kSmallest = 110, kLargest = 310, kStep = 10;

int ClampSide(int v) { return std::clamp(v, kSmallest, kLargest); }

} // namespace

TRect OverviewPlace(int w, int h, int cw, int ch)
{
    const int bw = cw - 10, bh = ch - 10;
    int dw = w, dh = h;
    if (w > bw || h > bh) {
        if (w >= h) {
            dw = bw;
            dh = bw * h / w;
        } else {
            dw = bh * w / h;
            dh = bh;
        }
    }
    const int x = (cw - dw) / 2, y = (ch - dh) / 2;
    return Rect(x, y, x + dw, y + dh);
}

bool IsOpenChild(const TForm* form)
{
    if (!form || !FrameForm) return false;
    for (int i = 0; i < FrameForm->MDIChildCount(); ++i)
        if (FrameForm->MDIChildren(i) == form) return true;
    return false;
}

// The image window's own deactivation took its frame away; while a long operation runs the
// window's pixels belong to it, as in the image window's own handlers.
void ToolWindowActivated()
{
    TFrameForm* f = FrameForm;
    if (!f || f->Busy || !f->WorkBitmap || !IsOpenChild(ActiveView)) return;
    try {
        if (f->TextMode) {
            if (!TextForm) return;
            TextForm->RenderText();
            TTextForm::DrawAreaFrame();
        } else if (f->AreaMode) {
            ActiveView->DrawSelectionFrame();
        }
    } catch (const Exception&) {
        // the picture stays as it is
    }
}

void ToolWindowDeactivated()
{
    TFrameForm* f = FrameForm;
    if (!f || f->Busy || !f->WorkBitmap || !f->AreaMode || !IsOpenChild(ActiveView)) return;
    try {
        ActiveView->PutSelectionBack();
    } catch (const Exception&) {
        // the picture stays as it is
    }
}

TOverViewForm::TOverViewForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TOverViewForm> handlers[] = {
        Event("FormShow", &TOverViewForm::FormShow),
        Event("FormCloseQuery", &TOverViewForm::FormCloseQuery),
        Event("FormClose", &TOverViewForm::FormClose),
        Event("Image1MouseDown", &TOverViewForm::Image1MouseDown),
        Event("Panel1MouseDown", &TOverViewForm::Panel1MouseDown),
        Event("FormActivate", &TOverViewForm::FormActivate),
        Event("FormDeactivate", &TOverViewForm::FormDeactivate),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Panel1", Panel1);
    Field("Image1", Image1);
    InitForm("OverView");
}

TOverViewForm::~TOverViewForm()
{
    if (OverViewForm == this) OverViewForm = nullptr;
}

void TOverViewForm::ApplySize()
{
    TFrameForm* f = FrameForm;
    f->CfgOvWidth = ClampSide(f->CfgOvWidth);
    f->CfgOvHeight = ClampSide(f->CfgOvHeight);
    ClientWidth = f->CfgOvWidth;
    ClientHeight = f->CfgOvHeight;
}

void TOverViewForm::FitAndDraw(int w, int h, TGraphic* source)
{
    const TRect place = OverviewPlace(w, h, ClientWidth, ClientHeight);
    const int dw = place.Width(), dh = place.Height();
    Image1->SetBounds(place.Left, place.Top, dw, dh);
    TBitmap* view = Image1->Picture->Bitmap;
    view->Width = dw;
    view->Height = dh;
    Image1->Canvas->StretchDraw(Rect(0, 0, dw, dh), source);
}

void TOverViewForm::ShowViewImage()
{
    TFrameForm* f = FrameForm;
    if (f->Busy) return;
    if (ImageWindowCount() == 0) return;
    if (!IsOpenChild(ActiveView)) return;
    TImage* picture = ActiveView->Image1;
    FitAndDraw(picture->Width, picture->Height, picture->Picture->Bitmap);
}

void TOverViewForm::ShowListImage()
{
    TFrameForm* f = FrameForm;
    if (f->Busy || f->MDIChildCount() == 0 || !f->ListOpen) return;
    if (!IsOpenChild(ListForm)) return;
    TImage* grid = ListForm->Image1;
    FitAndDraw(grid->Width, grid->Height, grid->Picture->Bitmap);
}

void TOverViewForm::ClearView()
{
    TCanvas* canvas = Image1->Canvas;
    canvas->Brush->Color = clBtnFace;
    canvas->Brush->Style = bsSolid;
    canvas->FillRect(Rect(0, 0, Image1->Width, Image1->Height));
}

void TOverViewForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    f->CfgOverView = true;
    f->OverView1->Checked = true;
    f->SpeedButton62->Down = true;
    ApplySize();
    PlaceOnDesktop(*this, f->CfgOvLeft, f->CfgOvTop);
    if (f->MDIChildCount() == 0) return;
    TForm* active = f->ActiveMDIChild();
    if (active && active == ActiveView)
        ShowViewImage();
    else if (active && active == ListForm)
        ShowListImage();
}

void TOverViewForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    TFrameForm* f = FrameForm;
    f->CfgOvLeft = Left;
    f->CfgOvTop = Top;
    f->CfgOvWidth = ClientWidth;
    f->CfgOvHeight = ClientHeight;
    f->CfgOverView = false;
    f->OverView1->Checked = false;
    f->SpeedButton62->Down = false;
}

void TOverViewForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TOverViewForm::Image1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    TFrameForm* f = FrameForm;
    const int change = Button == mbLeft ? -kStep : Button == mbRight ? kStep : 0;
    f->CfgOvWidth = f->CfgOvWidth + change;
    f->CfgOvHeight = f->CfgOvHeight + change;
    ApplySize();
    try {
        if (f->ListOpen && f->ActiveMDIChild() == ListForm)
            ShowListImage();
        else
            ShowViewImage();
    } catch (const Exception&) {
        // the view keeps its old picture
    }
}

void TOverViewForm::Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Image1MouseDown(Sender, Button, Shift, X, Y);
}

void TOverViewForm::FormActivate(TObject*) { ToolWindowActivated(); }

void TOverViewForm::FormDeactivate(TObject*) { ToolWindowDeactivated(); }
