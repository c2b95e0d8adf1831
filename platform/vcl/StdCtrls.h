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

// A check box. OnClick fires whenever its state changes, by a click or by code.
class TCheckBox : public TWinControl {
public:
    VCL_CLASS(TCheckBox)
    explicit TCheckBox(TComponent* AOwner);
    bool GetChecked() const;
    void SetChecked(bool v);
    VCL_PROP(TCheckBox, bool, Checked);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

protected:
    void CaptionChanged() override;
    bool UsesGenericClick() const override { return false; }
};

// An edit whose text follows an edit mask ("!99;1;_": two digits, blanks shown as '_').
// The masks known are digit places ('9'), with '!' (leading blanks dropped from Text), the
// literal-saving field and the blank character; an empty mask makes a plain edit. Text and
// MaxLength through a TMaskEdit are the mask's; through a plain edit they are the raw text.
class TMaskEdit : public TEdit {
public:
    VCL_CLASS(TMaskEdit)
    explicit TMaskEdit(TComponent* AOwner);
    AnsiString GetEditMask() const { return editMask_; }
    void SetEditMask(AnsiString v);
    VCL_PROP(TMaskEdit, AnsiString, EditMask);
    // The text as shown, mask characters included.
    AnsiString GetEditText() const;
    void SetEditText(AnsiString v);
    VCL_PROP(TMaskEdit, AnsiString, EditText);
    // The edit text with its blanks as spaces, laid out on the mask's places.
    AnsiString GetText() const;
    void SetText(AnsiString v);
    VCL_PROP(TMaskEdit, AnsiString, Text);
    // With a mask, the number of its places.
    int GetMaxLength() const;
    void SetMaxLength(int v);
    VCL_PROP(TMaskEdit, int, MaxLength);
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    bool HandleWidgetEvent(QEvent* e) override;

protected:
    bool KeyDown(uint16_t& key, TShiftState shift) override;
    bool KeyPress(char& key) override;

private:
    bool Masked() const { return !editMask_.IsEmpty(); }
    // The mask's own text rules.
    QString Unformatted(const QString& edit) const;
    QString Formatted(QString value, QChar blank) const;
    QString Padded(QString value) const;
    // Editing: the caret is a one-character selection, as in the class library.
    void GetSel(int& start, int& stop) const;
    void SetCursor(int pos);
    void CheckCursor();
    // The places from `start` on take `chars` (blanks where a place refuses one).
    int PutChars(int start, const QString& chars);
    void InputChar(char c);
    void DeleteKeys(uint16_t key);
    void Paste();
    void Cut();
    void Delete();
    AnsiString editMask_;
    int places_ = 0;
    bool reverse_ = false, saveLiterals_ = true;
    QChar blank_ = u'_';
};

} // namespace vcl
