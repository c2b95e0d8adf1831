#include "Text.h"

#include "frame/MdiFrame.h"
#include "view/MdiView.h"

void TTextForm::DrawAreaFrame() { ActiveView->DrawSelectionOutline(); }
