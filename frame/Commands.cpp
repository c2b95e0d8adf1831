// The main window's commands that make image windows: open files, new blank pictures.
#include "MdiFrame.h"

#include "view/MdiView.h"

void TFrameForm::New1Click(TObject*) {}
void TFrameForm::Open1Click(TObject*) {}
