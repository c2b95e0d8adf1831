#include "SaveOption.h"

TSaveOptionForm* SaveOptionForm = nullptr;

TSaveOptionForm::TSaveOptionForm(TComponent* Owner) : TForm(Owner) {}

TSaveOptionForm::~TSaveOptionForm() { BeforeDestruction(); }
