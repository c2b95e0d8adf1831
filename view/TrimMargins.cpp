// Trimming and margins: the picture cut to a rectangle or enlarged by coloured margins.
#include "MdiView.h"

void TViewForm::Triming1Click(TObject*) {}
void TViewForm::MakeBlank1Click(TObject*) {}
void TViewForm::ApplyTrim() {}
void TViewForm::ApplyMargins() {}
