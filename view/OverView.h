// The overview: a small tool window showing the whole current picture, or the thumbnail
// grid, reduced to fit its box.
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"

using namespace vcl;

class TOverViewForm : public TForm {
public:
    VCL_CLASS(TOverViewForm)
    explicit TOverViewForm(TComponent* Owner);
    ~TOverViewForm() override;

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;

    // Clamps the stored client size to 110..310 and applies it.
    void ApplySize();
    // Draws the current image window's picture.
    void ShowViewImage();
    // Draws the thumbnail list's grid picture.
    void ShowListImage();
    // Nothing left to show: the picture control filled with clBtnFace.
    void ClearView();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);

private:
    // Fits a source displayed at w × h into the box, places Image1 and draws `source` onto it.
    void FitAndDraw(int w, int h, TGraphic* source);
};

// The overview while it is shown; null otherwise.
extern TOverViewForm* OverViewForm;

// The drawn size and place of a source displayed at w × h in a client of cw × ch: never
// enlarged, else the longer side fills the box (the client less 5 pixels on every side).
TRect OverviewPlace(int w, int h, int cw, int ch);

// `form` is still one of the main window's child windows (a closed one may still be named).
bool IsOpenChild(const TForm* form);

// A tool window taking or losing the focus: the text or the selection frame that the image
// window's own deactivation took away comes back, and goes again. Errors are ignored.
void ToolWindowActivated();
void ToolWindowDeactivated();
