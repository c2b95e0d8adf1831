#include "Text.h"

#include "frame/MdiFrame.h"
#include "view/MdiView.h"

void TTextForm::DrawAreaFrame() { ActiveView->DrawSelectionOutline(); }

// Placeholder until the bar exists: the tool never comes on.
void TViewForm::Text1Click(TObject*) {}
