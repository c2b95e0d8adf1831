#include "RGB.h"

TRGBForm* RGBForm = nullptr;

TRGBForm::TRGBForm(TComponent* Owner) : TForm(Owner) {}

TRGBForm::~TRGBForm() { BeforeDestruction(); }
