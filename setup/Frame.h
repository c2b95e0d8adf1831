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

#include <cstdint>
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
    win::HRESULT CreateShellLink(AnsiString target, AnsiString linkPath, AnsiString description);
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
    // The folder and its missing parents; what is made is noted for the undoing.
    bool MakeFolder(const AnsiString& folder);
    void RemoveMadeFolders();
    bool HoldsProgramFiles(const AnsiString& folder) const;

    AnsiString InstallDir;   // P of this press of OK
    bool OverInstall = false; // over an earlier installation: its entries go after the copy
    AnsiString FailedFile;   // the file the copy stopped at
    std::vector<AnsiString> MadeFolders;
};

extern TFrameForm* FrameForm;
