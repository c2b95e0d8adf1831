// Message boxes and the common dialogs; every one of them goes through the modal seam.
#pragma once

#include "graphics/Graphics.h"
#include "vcl/Classes.h"
#include "vcl/ModalSeam.h"

#include <QStringList>

namespace vcl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
using enum TMsgDlgBtn;

void ShowMessage(const AnsiString& text);
// Returns the modal result of the button pressed (mrYes, mrNo ...).
int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);

enum class TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofAllowMultiSelect, ofPathMustExist,
                         ofFileMustExist, ofNoChangeDir };
using TOpenOptions = Set<TOpenOption>;
using enum TOpenOption;

class TOpenDialog : public TComponent {
public:
    VCL_CLASS(TOpenDialog)
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;
    AnsiString Filter;
    int FilterIndex = 1;
    AnsiString FileName;
    AnsiString InitialDir;
    AnsiString Title;
    AnsiString DefaultExt;
    TOpenOptions Options;
    TStringList* const Files;
    virtual bool Execute();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

protected:
    bool saving_ = false;

private:
    // A chosen name without an extension gets the chosen filter's (or DefaultExt).
    void AddDefaultExt();
};

class TSaveDialog : public TOpenDialog {
public:
    VCL_CLASS(TSaveDialog)
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) { saving_ = true; }
};

class TColorDialog : public TComponent {
public:
    VCL_CLASS(TColorDialog)
    using TComponent::TComponent;
    TColor Color = clBlack;
    bool Execute();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
};

class TFontDialog : public TComponent {
public:
    VCL_CLASS(TFontDialog)
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;
    TFont* const Font;
    int MinFontSize = 0;
    int MaxFontSize = 0;
    bool Execute();
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    void GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>& out) const override;
};

// "Bitmap(*.bmp)|*.bmp|..." as the file dialog's name filters.
QStringList FilterToNameFilters(const AnsiString& filter);

} // namespace vcl
