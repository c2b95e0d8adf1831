// What the trimming and margin dialogs share: four sizes in displayed pixels (top, bottom,
// left, right), each shown on a value panel with an up-down beside it.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

class TViewForm;

class TSideSizesForm : public TForm {
public:
    // The four sizes live in the dialog's own members, in this order.
    TSideSizesForm(TComponent* Owner, int32_t& top, int32_t& bottom, int32_t& left, int32_t& right);

    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TUpDown* UpDown3 = nullptr;
    TUpDown* UpDown4 = nullptr;

    void UpDown1Click(TObject* Sender, TUDBtnType Button);
    void UpDown2Click(TObject* Sender, TUDBtnType Button);
    void UpDown3Click(TObject* Sender, TUDBtnType Button);
    void UpDown4Click(TObject* Sender, TUDBtnType Button);
    void Panel2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    enum TSide { kTop, kBottom, kLeft, kRight };
    static constexpr TSide kSides[] = {kTop, kBottom, kLeft, kRight};
    // The image window that opened the dialog.
    TViewForm& View() const;
    int32_t& Size(TSide side) { return *sizes_[side]; }
    TUpDown* UpDownOf(TSide side) const;
    TPanel* PanelOf(TSide side) const;
    // The size becomes v, on its up-down and its panel too.
    void SetSize(TSide side, int32_t v);
    // The size a click on its panel asks for: the left button 10 less, not below 0; the right
    // button 10 more, not above the up-down's maximum; another button the size as it is.
    int32_t ClickedSize(TSide side, TMouseButton button);
    // An arrow of the side's up-down was pressed; the control has already moved.
    virtual void ArrowPressed(TSide side, TUDBtnType button) = 0;
    virtual void PanelPressed(TSide side, TMouseButton button) = 0;

private:
    int32_t* sizes_[4];
};
