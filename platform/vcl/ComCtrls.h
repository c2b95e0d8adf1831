// Status bar, progress bar, up-down arrows and sliders.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

class TStatusBar;

class TStatusPanel {
public:
    explicit TStatusPanel(TStatusBar* bar) : bar_(bar) {}
    AnsiString GetText() const { return text_; }
    void SetText(AnsiString v);
    int GetWidth() const { return width_; }
    void SetWidth(int v);
    VCL_PROP(TStatusPanel, AnsiString, Text);
    VCL_PROP(TStatusPanel, int, Width);
    TAlignment Alignment = taLeftJustify;

private:
    TStatusBar* bar_;
    AnsiString text_;
    int width_ = 50;
};

class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
    int Count() const { return static_cast<int>(panels_.size()); }
    TStatusPanel* Items(int i) const { return panels_.at(static_cast<size_t>(i)).get(); }
    TStatusPanel* Add();
    void Clear() { panels_.clear(); }

private:
    TStatusBar* bar_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TStatusBar : public TWinControl {
public:
    VCL_CLASS(TStatusBar)
    explicit TStatusBar(TComponent* AOwner);
    TStatusPanels* const Panels;
    bool SimplePanel = false;
    AnsiString SimpleText;
    bool SizeGrip = true;
    ~TStatusBar() override;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
};

class TProgressBar : public TWinControl {
public:
    VCL_CLASS(TProgressBar)
    explicit TProgressBar(TComponent* AOwner);
    // The bar keeps its values in 16 bits, as the common control does.
    int GetMin() const { return min_; }
    void SetMin(int v);
    int GetMax() const { return max_; }
    void SetMax(int v);
    int GetPosition() const { return position_; }
    void SetPosition(int v);
    int GetStep() const { return step_; }
    void SetStep(int v) { step_ = static_cast<uint16_t>(v); }
    VCL_PROP(TProgressBar, int, Min);
    VCL_PROP(TProgressBar, int, Max);
    VCL_PROP(TProgressBar, int, Position);
    VCL_PROP(TProgressBar, int, Step);
    // Advances by Step; past Max the bar starts over from Min.
    void StepIt();
    void StepBy(int delta);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    void Apply();
    uint16_t min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown : public TWinControl {
public:
    VCL_CLASS(TUpDown)
    explicit TUpDown(TComponent* AOwner);
    int Min = 0;
    int Max = 100;
    int Increment = 1;
    bool Wrap = false;
    // Up and Down in the associated control press the arrows.
    bool ArrowKeys = true;
    // As the common control reads its buddy: a whole number in Min .. Max typed in the
    // associated edit, else the last position, kept within Min .. Max. Setting it writes the
    // value into the edit as it is.
    int GetPosition() const;
    void SetPosition(int v);
    VCL_PROP(TUpDown, int, Position);
    TWinControl* GetAssociate() const { return associate_; }
    void SetAssociate(TWinControl* c);
    VCL_PROP(TUpDown, TWinControl*, Associate);
    TUDClickEvent OnClick;
    TNotifyEvent OnChanging;
    // One press of an arrow: the arrows stop at Min and Max; typing in the edit is not limited.
    void Press(TUDBtnType button);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void Loaded() override;

private:
    void PlaceBesideAssociate();
    int position_ = 0;
    TWinControl* associate_ = nullptr;
    QObject* arrowKeys_ = nullptr; // watches the associate's keys; owned by the widget
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// A slider; its position stays within Min .. Max, and every change of it, by the user or
// by code, fires OnChange. A Min above Max raises Max to it, a Max below Min lowers Min.
class TTrackBar : public TWinControl {
public:
    VCL_CLASS(TTrackBar)
    explicit TTrackBar(TComponent* AOwner);
    int GetMin() const { return min_; }
    void SetMin(int v);
    int GetMax() const { return max_; }
    void SetMax(int v);
    int GetPosition() const { return position_; }
    void SetPosition(int v);
    int GetFrequency() const { return frequency_; }
    void SetFrequency(int v);
    int GetLineSize() const { return lineSize_; }
    void SetLineSize(int v);
    int GetPageSize() const { return pageSize_; }
    void SetPageSize(int v);
    VCL_PROP(TTrackBar, int, Min);
    VCL_PROP(TTrackBar, int, Max);
    VCL_PROP(TTrackBar, int, Position);
    VCL_PROP(TTrackBar, int, Frequency);
    VCL_PROP(TTrackBar, int, LineSize);
    VCL_PROP(TTrackBar, int, PageSize);
    TTrackBarOrientation Orientation = trHorizontal;
    TTickMark TickMarks = tmBottomRight;
    TNotifyEvent OnChange;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

private:
    // The slider widget moved its thumb, by the user or by SetPosition.
    void ThumbMoved(int v);
    void SetRange(int lo, int hi);
    void ApplyLook();
    int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, lineSize_ = 1, pageSize_ = 2;
};

} // namespace vcl

namespace vcl {

class TTabSheet;

// Pages behind tabs; the tab sheets are its children, in the order they were added.
class TPageControl : public TWinControl {
public:
    VCL_CLASS(TPageControl)
    explicit TPageControl(TComponent* AOwner);
    int PageCount() const;
    TTabSheet* Pages(int i) const;
    TTabSheet* GetActivePage() const;
    void SetActivePage(TTabSheet* page);
    VCL_PROP(TPageControl, TTabSheet*, ActivePage);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void ResourceChildAdded(TComponent* child) override;

private:
    friend class TTabSheet;
    void AddPage(TTabSheet* page);
};

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    VCL_CLASS(TTabSheet)
    explicit TTabSheet(TComponent* AOwner);
    TPageControl* GetPageControl() const;
    void SetPageControl(TPageControl* control);
    VCL_PROP(TTabSheet, TPageControl*, PageControl);
    // The place of its tab; -1 outside a page control.
    int PageIndex() const;

protected:
    void CaptionChanged() override;
};

} // namespace vcl
