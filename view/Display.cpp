// Display size, zoom, stretch mode and revert of the image window.
#include "MdiView.h"

#include "frame/MdiFrame.h"

void TViewForm::FormResize(TObject*) {}
void TViewForm::FormKeyDown(TObject*, uint16_t&, TShiftState) {}
void TViewForm::Stretch1Click(TObject*) {}
void TViewForm::Original1Click(TObject*) {}
void TViewForm::Originalimage1Click(TObject*) {}
