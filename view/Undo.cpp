// The undo history: steps recorded by the image window that owns it, pictures in files.
#include "MdiView.h"

#include "frame/MdiFrame.h"

void TViewForm::Undo1Click(TObject*) { PopUndo(); }
void TViewForm::PushUndo(bool) {}
void TViewForm::PopUndo() {}
