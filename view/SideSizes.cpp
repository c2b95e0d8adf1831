#include "SideSizes.h"

#include "MdiView.h"
#include "frame/Command.h"

#include <algorithm>

TSideSizesForm::TSideSizesForm(TComponent* Owner, int32_t& top, int32_t& bottom, int32_t& left, int32_t& right)
    : TForm(Owner), sizes_{&top, &bottom, &left, &right}
{
    static const FormHandler<TSideSizesForm> handlers[] = {
        Event("UpDown1Click", &TSideSizesForm::UpDown1Click),
        Event("UpDown2Click", &TSideSizesForm::UpDown2Click),
        Event("UpDown3Click", &TSideSizesForm::UpDown3Click),
        Event("UpDown4Click", &TSideSizesForm::UpDown4Click),
        Event("Panel2MouseDown", &TSideSizesForm::Panel2MouseDown),
        Event("Panel3MouseDown", &TSideSizesForm::Panel3MouseDown),
        Event("Panel4MouseDown", &TSideSizesForm::Panel4MouseDown),
        Event("Panel5MouseDown", &TSideSizesForm::Panel5MouseDown),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Panel2", Panel2);
    Field("Panel3", Panel3);
    Field("Panel4", Panel4);
    Field("Panel5", Panel5);
    Field("UpDown1", UpDown1);
    Field("UpDown2", UpDown2);
    Field("UpDown3", UpDown3);
    Field("UpDown4", UpDown4);
}

TViewForm& TSideSizesForm::View() const { return *static_cast<TViewForm*>(Owner.get()); }

TUpDown* TSideSizesForm::UpDownOf(TSide side) const
{
    TUpDown* const upDowns[] = {UpDown1, UpDown2, UpDown3, UpDown4};
    return upDowns[side];
}

TPanel* TSideSizesForm::PanelOf(TSide side) const
{
    TPanel* const panels[] = {Panel2, Panel3, Panel4, Panel5};
    return panels[side];
}

void TSideSizesForm::SetSize(TSide side, int32_t v)
{
    Size(side) = v;
    UpDownOf(side)->Position = v;
    PanelOf(side)->Caption = IntToStr(v);
}

int32_t TSideSizesForm::ClickedSize(TSide side, TMouseButton button)
{
    const int32_t v = Size(side);
    if (button == mbLeft) return std::max(v - 10, 0);
    if (button == mbRight) return static_cast<int32_t>(std::min<int64_t>(int64_t(v) + 10, UpDownOf(side)->Max));
    return v;
}

void TSideSizesForm::UpDown1Click(TObject*, TUDBtnType Button) { ArrowPressed(kTop, Button); }
void TSideSizesForm::UpDown2Click(TObject*, TUDBtnType Button) { ArrowPressed(kBottom, Button); }
void TSideSizesForm::UpDown3Click(TObject*, TUDBtnType Button) { ArrowPressed(kLeft, Button); }
void TSideSizesForm::UpDown4Click(TObject*, TUDBtnType Button) { ArrowPressed(kRight, Button); }
void TSideSizesForm::Panel2MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) { PanelPressed(kTop, Button); }
void TSideSizesForm::Panel3MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) { PanelPressed(kBottom, Button); }
void TSideSizesForm::Panel4MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) { PanelPressed(kLeft, Button); }
void TSideSizesForm::Panel5MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) { PanelPressed(kRight, Button); }
