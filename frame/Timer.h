// The progress window of long operations, and the protocol those operations follow.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <cstdint>
#include <functional>

using namespace vcl;

class TTimerForm : public TForm {
public:
    VCL_CLASS(TTimerForm)
    explicit TTimerForm(TComponent* Owner);
    ~TTimerForm() override;
    TProgressBar* ProgressBar1 = nullptr;
    TButton* Button1 = nullptr;
    // Set by the operation when it ends; until then a close request only asks it to stop.
    bool OperationEnded = false;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDeactivate(TObject* Sender);
};

extern TTimerForm* TimerForm;

// A long operation of `units` work units on the user-interface thread:
//
//   TProgress progress("Drawing " + Caption, rows, true);
//   for (int y = 0; y < rows && !progress.Aborted(); ++y) { ...one row...; progress.UnitDone(); }
//
// The progress window is shown while the object lives (Busy set, AbortRequest cleared);
// each finished unit may advance the bar, sets the percentage caption and lets the
// message loop run, which is where Cancel is pressed.
class TProgress {
public:
    // The percentage shown after `done` units; without one it is done * 100 / units.
    using TPercentRule = std::function<int64_t(int done)>;
    TProgress(const AnsiString& caption, int units, bool cancelEnabled = true, TPercentRule percent = nullptr);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    bool Aborted() const;
    // An operation that cannot be cancelled may keep the message loop from running.
    void UnitDone(bool runMessages = true);
    // Closes the window now (the destructor does it otherwise).
    void Close();
    int Step() const { return step_; }

private:
    int units_;
    TPercentRule percent_;
    int step_ = 1;
    int done_ = 0;
    int64_t shown_ = -1; // the percentage in the caption, -1 before the first unit
    bool closed_ = false;
};
