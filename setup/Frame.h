// The installer's window: the welcome, the weekday picture, the installation folder and
// the installation steps behind OK.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"
#include "win/Com.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

using namespace vcl;

class TFrameForm : public TForm {
public:
    VCL_CLASS(TFrameForm)
    explicit TFrameForm(TComponent* Owner);
    ~TFrameForm() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TPanel* Panel2 = nullptr;
    TImage* Image1 = nullptr;
    TPanel* Panel3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TPanel* Panel4 = nullptr;
    TLabel* Label6 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TPanel* Panel5 = nullptr;

    AnsiString WindowsDir;
    AnsiString SystemDir;
    AnsiString DesktopDir;
    AnsiString ProgramsDir;
    int32_t PluginCount = 0;
    TStringList* PluginNames = nullptr;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    void GetSystemFolders();
    void ArrangePanels();
    void LoadPicture(AnsiString name);
    void LoadImagingKit();
    void FreeImagingKit();
    void FindPlugins();
    bool LoadByPlugin(AnsiString fileName, TBitmap* target);

    bool CheckInstallFolder(AnsiString folder);
    bool CopyProgramFiles();
    bool WriteInstallInfo();
    bool CreateShortcuts();
    win::HRESULT CreateShellLink(AnsiString target, AnsiString linkPath, AnsiString description,
                                 AnsiString arguments);
    bool RemoveOldShortcuts();

    // The folder setup runs from, which holds what it installs (with its trailing "/").
    static AnsiString SourceFolder();
    // The folder typed into Edit1 as an absolute path without a trailing "/": a leading
    // "~" is the home folder. False for a relative path, a control character or a folder
    // whose installed files would pass the path limit.
    static bool InstallFolderOf(const AnsiString& text, AnsiString& folder);

private:
    void Status(const AnsiString& text);
    bool ReadWithKit(const AnsiString& name);
    void FitPicture();
    bool HoldsProgramFiles(const AnsiString& folder) const;

    // What this press of OK has done: undone last first when the installation fails; what is
    // left to clear is cleared once it completes.
    struct Done {
        std::function<void()> undo;
        std::function<void()> completed;
    };
    void RollBack(size_t to = 0); // undoes all that was done after the first `to` steps
    void Complete();
    void Fail(const AnsiString& message);
    // The folder and its missing parents.
    bool MakeFolder(const AnsiString& folder);
    // What stands at path moves to held until the installation completes.
    bool Hold(const AnsiString& path, const AnsiString& held);
    // Every entry of folder matching pattern whose name does not begin with "." (a folder
    // fails), held in heldFolder; false when one stays, after trying them all.
    bool HoldEntries(const AnsiString& folder, const AnsiString& pattern, const AnsiString& heldFolder);
    // path made anew by make, what stood there held; a failure leaves path as it was.
    bool Replace(const AnsiString& path, const std::function<bool()>& make);
    bool WriteLink(const AnsiString& target, const AnsiString& arguments, const AnsiString& linkPath);
    void RemoveUserSettings();

    AnsiString InstallDir;   // P of this press of OK
    bool OverInstall = false; // over an earlier installation: its entries go after the copy
    AnsiString FailedFile;   // the file the copy stopped at
    std::vector<Done> Journal;
};

extern TFrameForm* FrameForm;
