#include "SaveFile.h"

TSaveFileForm* SaveFileForm = nullptr;

TSaveFileForm::TSaveFileForm(TComponent* Owner) : TForm(Owner) {}

TSaveFileForm::~TSaveFileForm() { BeforeDestruction(); }
