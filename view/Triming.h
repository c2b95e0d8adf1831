// The trimming dialog: four cut sizes in displayed pixels, with the rectangle that stays
// shown as an inverting frame on the picture of the image window that opened it.
#pragma once

#include "SideSizes.h"

class TTrimForm : public TSideSizesForm {
public:
    VCL_CLASS(TTrimForm)
    explicit TTrimForm(TComponent* Owner);
    ~TTrimForm() override;

    TLabel* Label1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // Sizes cut from the four sides, displayed pixels.
    int32_t CutTop = 0, CutBottom = 0, CutLeft = 0, CutRight = 0;
    int32_t FramePenWidth = 1;

    void LoadCuts();
    // Inverts the frame of the rectangle that stays; a second call takes it away.
    void DrawTrimFrame();
    // Fits the cuts to the picture after a trim; false when it is too small to trim again.
    bool RefitCuts();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Button1Click(TObject* Sender);

protected:
    void ArrowPressed(TSide side, TUDBtnType button) override;
    void PanelPressed(TSide side, TMouseButton button) override;

private:
    // Whether a cut of v leaves fewer than 4 displayed pixels between it and the opposite cut.
    bool LeavesTooLittle(TSide side, int64_t v);
    // The cut becomes v, the frame following it.
    void MoveCut(TSide side, int32_t v);
    void SetFramePenWidth();
    // The cut pairs, the up-downs' ranges and positions and the panels for the picture as it is.
    void FitCuts();
    bool frameShown_ = false;
};

// The dialog while it is shown.
extern TTrimForm* TrimForm;

// A displayed size that leaves nothing to trim: under 4 either way, or exactly 4 x 4.
bool TooSmallToTrim(int shownWidth, int shownHeight);

// The rectangle of the picture's own pixels that stays after the cuts, at least one pixel
// each way. The cuts leave at least one displayed pixel each way.
TRect TrimmedRect(const TViewForm& view, int64_t top, int64_t bottom, int64_t left, int64_t right);
