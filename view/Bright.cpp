#include "Bright.h"

TBrightForm* BrightForm = nullptr;

TBrightForm::TBrightForm(TComponent* Owner) : TForm(Owner) {}

TBrightForm::~TBrightForm() { BeforeDestruction(); }
