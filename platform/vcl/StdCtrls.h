// Labels, buttons and edits.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// "taCenter" and its kin as resources write them.
bool AlignmentValue(const DfmValue& v, TAlignment& out);

class TLabel : public TControl {
public:
    VCL_CLASS(TLabel)
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;
    TAlignment Alignment = taLeftJustify;
    bool Transparent = false;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void Loaded() override;

protected:
    void CaptionChanged() override;
    void ApplyFont() override;
    void ApplyColor() override;

private:
    void AdjustSize();
};

class TButton : public TWinControl {
public:
    VCL_CLASS(TButton)
    explicit TButton(TComponent* AOwner);
    bool Default = false;
    bool Cancel = false;
    int ModalResult = 0;
    void Click() override;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

protected:
    void CaptionChanged() override;
    bool UsesGenericClick() const override { return false; }
};

class TEdit : public TWinControl {
public:
    VCL_CLASS(TEdit)
    explicit TEdit(TComponent* AOwner);
    AnsiString GetCaption() const override;
    int GetMaxLength() const;
    void SetMaxLength(int v);
    bool GetReadOnly() const;
    void SetReadOnly(bool v);
    VCL_PROP(TEdit, int, MaxLength);
    VCL_PROP(TEdit, bool, ReadOnly);
    TNotifyEvent OnChange;
    void SelectAll();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

protected:
    void CaptionChanged() override;
    void ApplyColor() override;
};

// A radio button: checking one unchecks the others of the same parent. OnClick fires when
// it becomes checked, by a click or by code; a click on the checked one changes nothing.
class TRadioButton : public TWinControl {
public:
    VCL_CLASS(TRadioButton)
    explicit TRadioButton(TComponent* AOwner);
    bool GetChecked() const;
    void SetChecked(bool v);
    VCL_PROP(TRadioButton, bool, Checked);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

protected:
    void CaptionChanged() override;
    bool UsesGenericClick() const override { return false; }
};

// An edit whose text follows an edit mask ("!99;1;_": two digits, blanks shown as '_').
class TMaskEdit : public TEdit {
public:
    VCL_CLASS(TMaskEdit)
    explicit TMaskEdit(TComponent* AOwner);
    AnsiString EditMask;
    // The text as shown, mask characters included.
    AnsiString GetEditText() const;
    void SetEditText(AnsiString v);
    VCL_PROP(TMaskEdit, AnsiString, EditText);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
};

} // namespace vcl
