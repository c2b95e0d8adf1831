#include "MonoColor.h"

TMonoColorForm* MonoColorForm = nullptr;

TMonoColorForm::TMonoColorForm(TComponent* Owner) : TForm(Owner) {}

TMonoColorForm::~TMonoColorForm() { BeforeDestruction(); }
