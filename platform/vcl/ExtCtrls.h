// Panels and bevels.
#pragma once

#include "vcl/StdCtrls.h"

class QPainter;
class QRect;

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    VCL_CLASS(TPanel)
    explicit TPanel(TComponent* AOwner);
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    bool BorderSingle = false;
    TAlignment Alignment = taCenter;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    // Aligned children stand inside the border and the bevels.
    void AdjustClientRect(TRect& r) const override;

protected:
    void CaptionChanged() override { Invalidate(); }
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    VCL_CLASS(TBevel)
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
};

// Draws a 3D edge inside r: raised (light top-left) or lowered.
void DrawBevel(QPainter& p, const QRect& r, bool raised, int width = 1);

// A framed group of radio buttons made from its Items, laid out down Columns columns, with
// the caption on the frame; ItemIndex is the checked one (-1: none). OnClick fires when an
// item becomes checked, by a click or by code.
class TRadioGroup : public TWinControl {
public:
    VCL_CLASS(TRadioGroup)
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;
    TStringList* const Items;
    int GetItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    VCL_PROP(TRadioGroup, int, ItemIndex);
    int GetColumns() const { return columns_; }
    void SetColumns(int v);
    VCL_PROP(TRadioGroup, int, Columns);
    TNotifyEvent OnClick;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void Loaded() override;
    bool HandleWidgetEvent(QEvent* e) override;

protected:
    void CaptionChanged() override;
    bool UsesGenericClick() const override { return false; }

private:
    // Makes the buttons again when Items no longer match them.
    void SyncButtons();
    void ItemChecked(int index);
    std::vector<AnsiString> shownItems_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

} // namespace vcl
