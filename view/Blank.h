// The margin dialog: four margin sizes in displayed pixels and their colour, added to the
// picture of the image window that opened it at each OK.
#pragma once

#include "SideSizes.h"

class TBlankForm : public TSideSizesForm {
public:
    VCL_CLASS(TBlankForm)
    explicit TBlankForm(TComponent* Owner);
    ~TBlankForm() override;

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TButton* Button3 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // Margins of the four sides, displayed pixels.
    int32_t MarginTop = 0, MarginBottom = 0, MarginLeft = 0, MarginRight = 0;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);

protected:
    void ArrowPressed(TSide side, TUDBtnType button) override;
    void PanelPressed(TSide side, TMouseButton button) override;
};

// The dialog while it is shown.
extern TBlankForm* BlankForm;
