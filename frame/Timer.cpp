#include "Timer.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "list/MdiList.h"

TTimerForm* TimerForm = nullptr;

TTimerForm::TTimerForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TTimerForm> handlers[] = {
        Event("FormShow", &TTimerForm::FormShow),
        Event("Button1Click", &TTimerForm::Button1Click),
        Event("FormCloseQuery", &TTimerForm::FormCloseQuery),
        Event("FormClose", &TTimerForm::FormClose),
        Event("FormDeactivate", &TTimerForm::FormDeactivate),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("ProgressBar1", ProgressBar1);
    Field("Button1", Button1);
    InitForm("Timer");
}

TTimerForm::~TTimerForm()
{
    if (TimerForm == this) TimerForm = nullptr;
}

void TTimerForm::FormShow(TObject*)
{
    FrameForm->Busy = true;
    FrameForm->AbortRequest = false;
    if (FrameForm->ListOpen && ListForm) ListForm->PopupMenu1->AutoPopup = false;
    ProgressBar1->Min = 0;
    ProgressBar1->Max = 100;
    ProgressBar1->Position = 0;
    ProgressBar1->Step = 5;
}

void TTimerForm::Button1Click(TObject*) { FrameForm->AbortRequest = true; }

void TTimerForm::FormCloseQuery(TObject*, bool& CanClose)
{
    // A close request from the desktop while the operation runs counts as Cancel: the
    // window and Busy stay until the operation itself ends.
    if (!OperationEnded) {
        FrameForm->AbortRequest = true;
        CanClose = false;
        return;
    }
    FrameForm->Busy = false;
    if (FrameForm->ListOpen && ListForm) ListForm->PopupMenu1->AutoPopup = true;
    CanClose = true;
}

void TTimerForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TTimerForm::FormDeactivate(TObject*)
{
    if (FrameForm->Busy) SetFocus();
}

TProgress::TProgress(const AnsiString& caption, int units, bool cancelEnabled, TPercentRule percent)
    : units_(units), percent_(std::move(percent))
{
    TimerForm = new TTimerForm(Application);
    TimerForm->Show();
    TimerForm->Caption = caption;
    int step = units / 20;
    if (step > 1) {
        TimerForm->ProgressBar1->Step = step;
        TimerForm->ProgressBar1->Max = units - units % step;
    } else {
        step = 1;
        TimerForm->ProgressBar1->Step = 1;
        TimerForm->ProgressBar1->Max = units;
    }
    step_ = step;
    TimerForm->Button1->Enabled = cancelEnabled;
}

TProgress::~TProgress() { Close(); }

bool TProgress::Aborted() const { return FrameForm->AbortRequest; }

void TProgress::UnitDone(bool runMessages)
{
    ++done_;
    if (TimerForm) {
        if (done_ % step_ == 0) TimerForm->ProgressBar1->StepIt();
        const int64_t percent = percent_ ? percent_(done_) : static_cast<int64_t>(done_) * 100 / units_;
        // A caption set once per unit would cost more than many a unit's work.
        if (percent != shown_) {
            shown_ = percent;
            TimerForm->Caption = "  " + IntToStr(percent) + " %";
        }
    }
    if (runMessages) Application->ProcessMessages();
}

void TProgress::Close()
{
    if (closed_) return;
    closed_ = true;
    if (!TimerForm) return;
    TimerForm->OperationEnded = true;
    TimerForm->Close();
}
