// Colour-count reduction: the picture handed to the imaging kit as a packed DIB and drawn back.
#include "MdiView.h"

void TViewForm::Reduce1Click(TObject*) {}
