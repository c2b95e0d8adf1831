#include "ListSize.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

#include <algorithm>

TListSizeForm* ListSizeForm = nullptr;

TListSizeForm::TListSizeForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TListSizeForm> handlers[] = {
        Event("FormShow", &TListSizeForm::FormShow),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Label2", Label2);
    Field("Edit2", Edit2);
    Field("UpDown2", UpDown2);
    Field("Label3", Label3);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("ListSize");
}

void TListSizeForm::FormShow(TObject*)
{
    Edit1->Text = IntToStr(FrameForm->CfgListSize + 10);
    Edit2->Text = IntToStr(FrameForm->CfgMaxImageWidth);
}

bool AskListSizeDialog(TComponent* owner, TModalResult& result, int& size, int& width)
{
    ListSizeForm = new TListSizeForm(owner);
    result = ListSizeForm->ShowModal();
    int cell = 0;
    const bool numbers = TryStrToInt(ListSizeForm->Edit1->Text, cell) && TryStrToInt(ListSizeForm->Edit2->Text, width);
    size = cell - 10;
    delete ListSizeForm;
    ListSizeForm = nullptr;
    return numbers;
}

void ClampListSize(int& size, int& width)
{
    size = std::clamp(size, 40, 5000);
    width = std::clamp(width, 50, 5010);
    if (width < size + 10) width = size + 10;
}
