// The undo switch of the Window menu and the command bar.
#include "MdiFrame.h"

#include "view/MdiView.h"

void TFrameForm::EnableUndo1Click(TObject*) {}
