// The print preview: the page at one pixel per 1/20 inch with the picture at the print
// ratio; a click places the picture, "View" applies a new ratio, "Print" prints.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TPreviewForm : public TForm {
public:
    VCL_CLASS(TPreviewForm)
    explicit TPreviewForm(TComponent* Owner);
    ~TPreviewForm() override;
    TImage* Image2 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // The picture at a quarter of its pixel size, turned with a landscape page.
    TBitmap* PreviewBitmap = nullptr;
    // The picture's size on the preview page, preview units.
    int32_t PreviewWidth = 0, PreviewHeight = 0;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void Image2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button3Click(TObject* Sender);
    // Draws the whole page on Image2.
    void DrawPage();

private:
    void SetPreviewSize(int32_t ratio);
    void CentreControls();
};

// Valid while the dialog exists.
extern TPreviewForm* PreviewForm;
