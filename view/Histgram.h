// The histogram: a small tool window with the red, green and blue distributions of the
// current picture as three line graphs over fixed axes.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"

#include <array>
#include <memory>

using namespace vcl;

class THistgramForm : public TForm {
public:
    VCL_CLASS(THistgramForm)
    explicit THistgramForm(TComponent* Owner);
    ~THistgramForm() override;

    TImage* Image1 = nullptr;

    // The empty chart: background, axes, ticks and labels, of Image1's size.
    std::unique_ptr<TBitmap> AxesBitmap;

    // Draws the graphs of the main window's CurrentCopy.
    void DrawHistogram();
    // Shows the empty chart.
    void DrawAxesOnly();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);

private:
    void DrawAxes();
};

// The histogram while it is shown; null otherwise.
extern THistgramForm* HistgramForm;

// The side lengths a copy is counted at: both halved together until neither exceeds 100.
std::pair<int, int> HistogramSampleSize(int width, int height);

// Per colour (red, green, blue) 32 bins of eight channel values each, in percent of the
// sampled pixels, truncated (the sample has pixels).
using THistogramBins = std::array<std::array<int, 32>, 3>;
THistogramBins CountHistogram(TBitmap& sample);

// The graphs' full height: the largest share rounded up to a multiple of ten.
int HistogramScale(const THistogramBins& bins);
