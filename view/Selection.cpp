// The selection: a framed rectangle of the picture, its work bitmap, and the clipboard.
#include "MdiView.h"

#include "frame/MdiFrame.h"

TRect TViewForm::SelectionBlock() const { return TRect(); }
void TViewForm::DrawSelectionFrame() {}
void TViewForm::PutSelectionBack() {}
void TViewForm::SetSelectionCorner(TMouseButton, int, int) {}
void TViewForm::SelectionKey(uint16_t, TShiftState) {}
void TViewForm::Areasetting1Click(TObject*) {}
void TViewForm::Areacolor1Click(TObject*) {}
void TViewForm::Copytoclipboard1Click(TObject*) {}
void TViewForm::Cuttoclipboard1Click(TObject*) {}
void TViewForm::Pastefromclipboard1Click(TObject*) {}
void TViewForm::Pastewithlocation1Click(TObject*) {}
void TViewForm::Clearclipboard1Click(TObject*) {}
