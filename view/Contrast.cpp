#include "Contrast.h"

TContrastForm* ContrastForm = nullptr;

TContrastForm::TContrastForm(TComponent* Owner) : TForm(Owner) {}

TContrastForm::~TContrastForm() { BeforeDestruction(); }
