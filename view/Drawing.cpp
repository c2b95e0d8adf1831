// The mouse on the picture: the drawing tools, colour picking and zoom by click.
#include "MdiView.h"

#include "frame/MdiFrame.h"

void TViewForm::SetToolPen() {}
void TViewForm::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TViewForm::Image1MouseMove(TObject*, TShiftState, int, int) {}
void TViewForm::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TViewForm::DrawShape(int, TPoint, TPoint) {}
void TViewForm::DrawDab(bool, TPoint) {}
void TViewForm::SprayAt(TPoint) {}
void TViewForm::FloodFill(TPoint) {}
std::pair<int, int> TViewForm::FillSpan(TPoint) { return {0, 0}; }
bool TViewForm::MatchesSeedColor(TColor) const { return false; }
void TViewForm::ZoomByClick(TMouseButton, TShiftState) {}
