// The command bar across the top of the main window, and the enabling of the image commands.
#include "MdiFrame.h"

#include "view/MdiView.h"

void TFrameForm::EnableViewButtons() {}
void TFrameForm::DisableViewButtons() {}
void TFrameForm::AppIdle(TObject*, bool&) {}
