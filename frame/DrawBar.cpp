// The drawing bar along the left edge: the ten tools, the pen width, the pen and fill
// colours with their swatches, the colour chart and dialog, and the colour read-out.
#include "MdiFrame.h"

#include "view/MdiView.h"

void TFrameForm::SpeedButton49Click(TObject*) {}
void TFrameForm::ReleaseDrawTool() {}
void TFrameForm::UpDown1Click(TObject*, TUDBtnType) {}
void TFrameForm::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Panel3MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Panel4MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Image2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Button1Click(TObject*) {}
void TFrameForm::Button2Click(TObject*) {}
void TFrameForm::Panel3MouseMove(TObject*, TShiftState, int, int) {}
void TFrameForm::Panel4MouseMove(TObject*, TShiftState, int, int) {}
void TFrameForm::Image2MouseMove(TObject*, TShiftState, int, int) {}
void TFrameForm::ShowRGBValues(bool) {}
void TFrameForm::Panel8MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label3MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label4MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label5MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::Label6MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrameForm::SpeedButton58Click(TObject*) {}
void TFrameForm::Speed2Click(TObject*) {}
void TFrameForm::DrawPenSample() {}
