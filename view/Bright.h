// The one-slider dialog of brightness, edge enhancement, mosaic, noise removal,
// posterisation and the two outline filters, by FilterKind.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TBrightForm : public TForm {
public:
    VCL_CLASS(TBrightForm)
    explicit TBrightForm(TComponent* Owner);
    ~TBrightForm() override;

    TTrackBar* TrackBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // 0 brightness, 1 edge enhancement, 2 mosaic, 3 noise removal, 4 posterisation, 5 outline
    // extraction, 6 outline drawing; set before ShowModal.
    int32_t FilterKind = 0;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void TrackBar1Change(TObject* Sender);
};

// The dialog while it is shown.
extern TBrightForm* BrightForm;
