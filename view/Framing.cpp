#include "Framing.h"

TFramingForm* FramingForm = nullptr;

TFramingForm::TFramingForm(TComponent* Owner) : TForm(Owner) {}

TFramingForm::~TFramingForm() { BeforeDestruction(); }
