// Saving the picture: the type dialog, the save dialog, and the writers of the four types.
#include "MdiView.h"

#include "SaveFile.h"
#include "frame/MdiFrame.h"

void TViewForm::Save1Click(TObject*) {}
void TViewForm::SaveAsIcon(AnsiString) {}
