// The Effect menu: the filter commands and the frame they share (dialog, progress window
// with Cancel, write-back and undo step).
#include "MdiView.h"

#include "Filters.h"
#include "frame/MdiFrame.h"

void TViewForm::Bright1Click(TObject*) {}
void TViewForm::Contrast1Click(TObject*) {}
void TViewForm::Sobel1Click(TObject*) {}
void TViewForm::PaintSobel1Click(TObject*) {}
void TViewForm::Edge1Click(TObject*) {}
void TViewForm::Flat1Click(TObject*) {}
void TViewForm::Median1Click(TObject*) {}
void TViewForm::Posterisation1Click(TObject*) {}
void TViewForm::Mosaic1Click(TObject*) {}
void TViewForm::Negative1Click(TObject*) {}
void TViewForm::RGB1Click(TObject*) {}
void TViewForm::MonoColor1Click(TObject*) {}
void TViewForm::Framing1Click(TObject*) {}
void TViewForm::ApplyBrightness(TBitmap*) {}
void TViewForm::ApplyContrast(TBitmap*) {}
void TViewForm::ApplyEdgeEnhance(TBitmap*) {}
void TViewForm::ApplyBlur(TBitmap*) {}
void TViewForm::ApplyMedian(TBitmap*) {}
void TViewForm::ApplyPosterize(TBitmap*) {}
void TViewForm::ApplyMosaic(TBitmap*) {}
void TViewForm::ApplyNegative(TBitmap*) {}
void TViewForm::ApplyRGB(TBitmap*) {}
void TViewForm::ApplyMonoColor(TBitmap*) {}
void TViewForm::ApplyFraming(TBitmap*) {}
void TViewForm::ApplySobel(TBitmap*, int32_t, bool) {}
