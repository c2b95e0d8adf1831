#include "Bright.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"

#include <iterator>

TBrightForm* BrightForm = nullptr;

namespace {

// What the slider offers for each FilterKind, and the setting it loads and stores.
struct SliderKind {
    int max, min, frequency, lineSize, pageSize;
    int32_t TFrameForm::*setting;
    const char* caption;
};
const SliderKind kKinds[] = {
    {100, -100, 5, 5, 10, &TFrameForm::CfgBright, "明るさ"},
    {100, 0, 5, 5, 10, &TFrameForm::CfgEdge, "ｴｯｼﾞ強調"},
    {50, 2, 1, 1, 2, &TFrameForm::CfgMosaic, "ﾓｻﾞｲｸ"},
    {100, 0, 5, 5, 10, &TFrameForm::CfgMedian, "ﾉｲｽﾞ除去"},
    {7, 1, 1, 1, 1, &TFrameForm::CfgPoster, "ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ"},
    {100, 0, 5, 5, 10, &TFrameForm::CfgSobel, "輪郭抽出"},
    {100, 0, 5, 5, 10, &TFrameForm::CfgPaintSobel, "輪郭描画"},
};

// Null for a kind the table does not know: the dialog keeps its design and stores nothing.
const SliderKind* KindOf(int32_t filterKind)
{
    if (filterKind < 0 || filterKind >= static_cast<int32_t>(std::size(kKinds))) return nullptr;
    return &kKinds[filterKind];
}

} // namespace

TBrightForm::TBrightForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TBrightForm> handlers[] = {
        Event("FormShow", &TBrightForm::FormShow),
        Event("FormCloseQuery", &TBrightForm::FormCloseQuery),
        Event("TrackBar1Change", &TBrightForm::TrackBar1Change),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("TrackBar1", TrackBar1);
    Field("Panel1", Panel1);
    Field("Label1", Label1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Bright");
}

TBrightForm::~TBrightForm() { BeforeDestruction(); }

// The slider keeps a stored value outside its range at its nearest end; the panel shows the
// value as it was stored.
void TBrightForm::FormShow(TObject*)
{
    Tag = 1;
    if (const SliderKind* kind = KindOf(FilterKind)) {
        TrackBar1->Max = kind->max;
        TrackBar1->Min = kind->min;
        TrackBar1->Frequency = kind->frequency;
        TrackBar1->LineSize = kind->lineSize;
        TrackBar1->PageSize = kind->pageSize;
        const int32_t setting = FrameForm->*kind->setting;
        TrackBar1->Position = setting;
        Panel1->Caption = IntToStr(setting);
        Caption = kind->caption;
    }
    Tag = 0;
}

void TBrightForm::TrackBar1Change(TObject*)
{
    if (Tag == 0) Panel1->Caption = IntToStr(TrackBar1->Position);
}

void TBrightForm::FormCloseQuery(TObject*, bool&)
{
    const SliderKind* kind = KindOf(FilterKind);
    if (ModalResult == mrOk && kind) FrameForm->*kind->setting = TrackBar1->Position;
}
