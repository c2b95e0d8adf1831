#include "Frame.h"

#include "frame/ImagingKit.h"
#include "frame/PluginLoader.h"
#include "vcl/Registry.h"
#include "win/FileFind.h"
#include "win/Files.h"
#include "win/Process.h"
#include "win/ShellBrowse.h"
#include "win/ShellLink.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

TFrameForm* FrameForm = nullptr;

namespace {

const char* const kKeyPath = "\\Software\\quelm\\Zembrant";
const char* const kLinkName = "Zembrant Version 2.10.desktop";
const char* const kUninstallLinkName = "Uninstall Zembrant.desktop";
const char* const kCannotCreate = " を作成出来ません。";

// Everything the program needs at run time, copied into P in this order.
const char* const kProgramFiles[] = {
    "Zembra", "Zb.txt", "Zbopr.txt", "Zbtec.txt", "Readme.txt",
    "Image0.jpg", "Image1.jpg", "Image2.jpg", "Image3.jpg", "Image4.jpg", "Image5.jpg", "Image6.jpg",
    "Zembra.png", "libzplatform.so", "zembra-spihost",
    "libimgcom3.so", "libimgcut3.so", "libimgdsp3.so", "libimgetc3.so", "libimgfile3.so", "libimgscan3.so",
    "libimgtiff3.so",
};

// Copies are made under these names and renamed into place once all are copied.
AnsiString TemporaryName(const char* name) { return AnsiString(".") + name + ".setup"; }

// "/" joins; a root keeps its one separator.
AnsiString Join(const AnsiString& folder, const AnsiString& name)
{
    return folder.str().ends_with('/') ? folder + name : folder + "/" + name;
}

bool Exists(const AnsiString& path, win::FindData& entry) { return win::GetFileAttributesExA(path.str(), entry); }
bool Exists(const AnsiString& path)
{
    win::FindData entry;
    return Exists(path, entry);
}
bool IsFolder(const win::FindData& entry) { return entry.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY; }

AnsiString ReadFolderValue(HKEY root, const char* key, const char* value)
{
    TRegistry registry;
    registry.RootKey = root;
    if (!registry.OpenKey(key, false)) return "";
    AnsiString text = registry.ReadString(value);
    registry.CloseKey();
    return text;
}

// The target of an existing desktop entry, "" when it has none.
AnsiString LinkTarget(const AnsiString& linkPath)
{
    AnsiString target;
    win::WCHAR path[win::MAX_PATH];
    if (!win::MultiByteToWideChar(win::CP_ACP, 0, linkPath.c_str(), -1, path, win::MAX_PATH)) return target;
    win::CoInitialize(nullptr);
    win::IShellLinkA* link = nullptr;
    if (win::SUCCEEDED(win::CoCreateInstance(win::CLSID_ShellLink, nullptr, win::CLSCTX_INPROC_SERVER,
                                             win::IID_IShellLinkA, reinterpret_cast<void**>(&link)))) {
        win::IPersistFile* file = nullptr;
        char buffer[win::MAX_PATH * 4];
        if (win::SUCCEEDED(link->QueryInterface(win::IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            win::SUCCEEDED(file->Load(path, 0)) && link->GetPath(buffer, sizeof buffer, nullptr, 0) == win::S_OK)
            target = buffer;
        if (file) file->Release();
        link->Release();
    }
    win::CoUninitialize();
    return target;
}

// Deletes the entries of pattern whose names do not begin with "."; false when one stays.
bool DeleteEntries(const AnsiString& pattern)
{
    bool result = true;
    const AnsiString folder = ExtractFilePath(pattern);
    win::FindData entry;
    win::HFIND h = win::FindFirstFile(pattern.str(), entry);
    if (!h) return true;
    do {
        if (entry.cFileName.empty() || entry.cFileName[0] == '.') continue;
        if (!win::DeleteFile((folder + entry.cFileName).str())) result = false;
    } while (win::FindNextFile(h, entry));
    win::FindClose(h);
    return result;
}

} // namespace

TFrameForm::TFrameForm(TComponent* Owner) : TForm(Owner)
{
    Bind("FormCreate", &TFrameForm::FormCreate);
    Bind("FormDestroy", &TFrameForm::FormDestroy);
    Bind("FormResize", &TFrameForm::FormResize);
    Bind("Button1Click", &TFrameForm::Button1Click);
    Bind("Button2Click", &TFrameForm::Button2Click);
    Bind("Button3Click", &TFrameForm::Button3Click);
    Field("Panel1", Panel1);
    Field("Label1", Label1);
    Field("Panel2", Panel2);
    Field("Image1", Image1);
    Field("Panel3", Panel3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Panel4", Panel4);
    Field("Label6", Label6);
    Field("Button3", Button3);
    Field("Edit1", Edit1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Panel5", Panel5);
    InitForm("Frame");
}

TFrameForm::~TFrameForm() { delete PluginNames; }

AnsiString TFrameForm::SourceFolder() { return ExtractFilePath(Application->ExeName()); }

void TFrameForm::FormCreate(TObject*)
{
    PluginCount = 0;
    PluginNames = new TStringList;
    GetSystemFolders();
    FindPlugins();
    LoadImagingKit();
}

void TFrameForm::FormDestroy(TObject*) { FreeImagingKit(); }

void TFrameForm::GetSystemFolders()
{
    WindowsDir = ReadFolderValue(HKEY_LOCAL_MACHINE, "\\Software\\Microsoft\\Windows\\CurrentVersion", "SystemRoot");
    SystemDir = ReadFolderValue(HKEY_LOCAL_MACHINE, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Setup", "SysDir");
    const char* folders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    DesktopDir = ReadFolderValue(HKEY_CURRENT_USER, folders, "Desktop");
    ProgramsDir = ReadFolderValue(HKEY_CURRENT_USER, folders, "Programs");
    // A folder of the user's own: writable without root, and Zembra writes into its folder.
    Edit1->Text = AnsiString(win::HomeFolder()) + "/.local/lib/Zembrant";
}

void TFrameForm::FormResize(TObject*)
{
    AnsiString name = "Image";
    const AnsiString day = FormatDateTime("aaaa", Date());
    static const char* const stems[] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};
    for (int i = 0; i < 7; ++i) {
        if (day.Pos(stems[i])) {
            name += IntToStr(i) + ".jpg";
            break;
        }
    }
    ArrangePanels();
    LoadPicture(SourceFolder() + name);
}

void TFrameForm::ArrangePanels()
{
    const int W = ClientWidth, H = ClientHeight, S = Panel5->Height;
    const int a = W * 60 / 100;
    auto size = [](int v) { return std::max(v, 0); };
    Panel1->SetBounds(0, 0, a, 120);
    Panel2->SetBounds(0, 120, a, size(H - S - 120));
    Panel3->SetBounds(a, 0, size(W - a), size(H - S - 200));
    Panel4->SetBounds(a, Panel3->Height, size(W - a), 200);
    Edit1->Width = size(Panel4->Width - 32);
}

void TFrameForm::LoadPicture(AnsiString name)
{
    bool loaded = false;
    if (name.Pos(".bmp") || name.Pos(".BMP")) {
        try {
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->LoadFromFile(name);
            TBitmap* picture = Image1->Picture->Bitmap;
            picture->Width = bitmap->Width;
            picture->Height = bitmap->Height;
            picture->Canvas->Draw(0, 0, bitmap.get());
            loaded = true;
        } catch (const std::exception&) {
            loaded = false;
        }
    } else if (!name.Pos(".gif") && !name.Pos(".GIF")) {
        loaded = ReadWithKit(name);
    }
    if (!loaded) loaded = LoadByPlugin(name, Image1->Picture->Bitmap);
    if (loaded) FitPicture();
}

bool TFrameForm::ReadWithKit(const AnsiString& name)
{
    TBitmap* picture = Image1->Picture->Bitmap;
    try {
        if (!ReadWithImagingKit(name.c_str(), "", "", picture)) return false;
    } catch (const std::exception&) {
        return false;
    }
    Image1->Width = picture->Width;
    Image1->Height = picture->Height;
    return true;
}

// Into Panel2 with 8 pixels of margin, never enlarged; a panel too small for the margins,
// or an empty picture, leaves the image as it is.
void TFrameForm::FitPicture()
{
    TBitmap* picture = Image1->Picture->Bitmap;
    int w = picture->Width, h = picture->Height;
    const int width = Panel2->Width, height = Panel2->Height;
    if (w <= 0 || h <= 0 || width < 16 || height < 16) return;
    if (width - 16 < w) {
        h = (width - 16) * h / w;
        w = width - 16;
    }
    if (height - 16 < h) {
        w = (height - 16) * w / h;
        h = height - 16;
    }
    Image1->SetBounds((width - w) / 2, (height - h) / 2, w, h);
}

void TFrameForm::Button2Click(TObject*) { Close(); }

void TFrameForm::Button3Click(TObject*)
{
    win::BROWSEINFOA info;
    info.hwndOwner = Handle();
    info.pidlRoot = nullptr;
    info.pszDisplayName = nullptr;
    info.lpszTitle = "フォルダを選択して下さい。";
    info.ulFlags = 0;
    win::PIDLIST_ABSOLUTE item = win::SHBrowseForFolderA(&info);
    if (!item) return;
    char path[win::MAX_PATH];
    if (win::SHGetPathFromIDListA(item, path)) Edit1->Text = path;
    win::IMalloc* allocator = nullptr;
    if (win::SUCCEEDED(win::SHGetMalloc(&allocator))) {
        allocator->Free(item);
        allocator->Release();
    }
}

void TFrameForm::LoadImagingKit() { BindImagingKit(); }

void TFrameForm::FreeImagingKit() { UnbindImagingKit(); }

void TFrameForm::FindPlugins() { PluginCount = ListPlugins(WindowsDir, PluginNames); }

bool TFrameForm::LoadByPlugin(AnsiString fileName, TBitmap* target)
{
    return DecodeByPlugin(WindowsDir, PluginNames, fileName, target);
}

// ---------------------------------------------------------------- the installation steps

void TFrameForm::Status(const AnsiString& text)
{
    Panel5->Caption = text;
    Panel5->Repaint();
}

bool TFrameForm::InstallFolderOf(const AnsiString& text, AnsiString& folder)
{
    std::string p = text.str();
    if (p == "~" || p.starts_with("~/")) p = win::HomeFolder() + p.substr(1);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    folder = p;
    if (p.empty() || p[0] != '/') return false;
    for (unsigned char c : p)
        if (c < 0x20 || c == 0x7F) return false;
    size_t longest = std::strlen("Temp");
    for (const char* name : kProgramFiles) longest = std::max<size_t>(longest, TemporaryName(name).Length());
    return Join(folder, "").Length() + longest <= 259;
}

void TFrameForm::Button1Click(TObject*)
{
    Status("プログラムをインストールするフォルダを調べています。");
    OverInstall = false;
    MadeFolders.clear();
    if (!InstallFolderOf(Edit1->Text, InstallDir)) {
        ShowMessage(InstallDir + kCannotCreate);
        Close();
        return;
    }
    if (!CheckInstallFolder(InstallDir)) {
        Close();
        return;
    }
    Status("プログラムファイルをコピーしています。==> ");
    if (!CopyProgramFiles()) {
        Status("プログラムファイルのコピーに失敗しました。");
        ShowMessage(FailedFile + "\nプログラムファイルのコピーに失敗しました。セットアップを中止します。");
        Close();
        return;
    }
    if (OverInstall && !RemoveOldShortcuts()) {
        Close();
        return;
    }
    Status("インストール情報をレジストリに書き込んでいます。");
    if (!WriteInstallInfo()) {
        ShowMessage("インストール情報の書き込みに失敗しました。");
        Close();
        return;
    }
    Status("デスクトップとスタートメニューにショートカットを作成しています。");
    if (!CreateShortcuts()) {
        ShowMessage("ショートカットの作成に失敗しました。");
        Close();
        return;
    }
    Status("Zembrant のセットアップは、完了しました。");
    if (MessageDlg("今、リードミーファイルを読みますか？", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes)
        win::StartProgram("NOTEPAD.EXE", {(SourceFolder() + "Readme.txt").str()});
    ShowMessage("Zembrant のセットアップは、完了しました。");
    Close();
}

bool TFrameForm::MakeFolder(const AnsiString& folder)
{
    if (Exists(folder)) return false;
    const AnsiString parent = ExtractFileDir(folder);
    if (parent != folder && !Exists(parent) && !MakeFolder(parent)) return false;
    if (!win::CreateDirectory(folder.str())) return false;
    MadeFolders.push_back(folder);
    return true;
}

void TFrameForm::RemoveMadeFolders()
{
    for (auto it = MadeFolders.rbegin(); it != MadeFolders.rend(); ++it) win::RemoveDirectory(it->str());
    MadeFolders.clear();
}

bool TFrameForm::HoldsProgramFiles(const AnsiString& folder) const
{
    return std::any_of(std::begin(kProgramFiles), std::end(kProgramFiles),
                       [&](const char* name) { return Exists(Join(folder, name)); });
}

bool TFrameForm::CheckInstallFolder(AnsiString folder)
{
    const AnsiString temp = Join(folder, "Temp");
    win::FindData entry;
    if (!Exists(folder, entry)) {
        if (MessageDlg(folder + " はありません。\nこのフォルダーを新しく作成しますか？", mtConfirmation,
                       TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
            return false;
        if (MakeFolder(folder) && MakeFolder(temp)) return true;
        RemoveMadeFolders();
        ShowMessage(folder + kCannotCreate);
        return false;
    }
    if (!IsFolder(entry)) {
        ShowMessage(folder + kCannotCreate);
        return false;
    }
    if (Exists(Join(folder, "Zembra"))) {
        if (MessageDlg("Zembrant はすでにインストールされています。\n上書きインストールしますか？", mtConfirmation,
                       TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
            return false;
        OverInstall = true;
    } else if (HoldsProgramFiles(folder)) {
        if (MessageDlg(folder + " には同じ名前のファイルがあります。\n上書きしますか？", mtConfirmation,
                       TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
            return false;
    }
    if (Exists(temp) || MakeFolder(temp)) return true;
    ShowMessage(folder + kCannotCreate);
    return false;
}

bool TFrameForm::CopyProgramFiles()
{
    const AnsiString prefix = Panel5->Caption;
    const AnsiString source = SourceFolder();
    FailedFile = "";
    // Every source is there and no folder stands where a file goes, before anything is copied.
    for (const char* name : kProgramFiles) {
        win::FindData entry;
        const bool sourceOk = Exists(source + name, entry) && !IsFolder(entry);
        if (!sourceOk || (Exists(Join(InstallDir, name), entry) && IsFolder(entry))) {
            FailedFile = sourceOk ? Join(InstallDir, name) : source + name;
            RemoveMadeFolders();
            return false;
        }
    }
    std::vector<AnsiString> copied;
    auto undo = [&] {
        for (const AnsiString& temporary : copied) win::DeleteFile(temporary.str());
        RemoveMadeFolders();
        return false;
    };
    for (const char* name : kProgramFiles) {
        Status(prefix + name);
        const AnsiString temporary = Join(InstallDir, TemporaryName(name));
        if (!win::CopyFile((source + name).str(), temporary.str(), false)) {
            FailedFile = source + name;
            win::DeleteFile(temporary.str()); // what a copy that stopped part way wrote
            return undo();
        }
        copied.push_back(temporary);
    }
    for (size_t i = 0; i < copied.size(); ++i) {
        if (!win::MoveFileExA(copied[i].str(), Join(InstallDir, kProgramFiles[i]).str(), win::MOVEFILE_REPLACE_EXISTING)) {
            FailedFile = Join(InstallDir, kProgramFiles[i]);
            copied.erase(copied.begin(), copied.begin() + static_cast<std::ptrdiff_t>(i));
            return undo();
        }
    }
    // The uninstaller is not built here: a missing one is passed over, as the desktop hides
    // its entry.
    if (!WindowsDir.IsEmpty()) {
        const AnsiString maker = Join(WindowsDir, "quelm");
        win::CreateDirectory(maker.str());
        win::CopyFile((source + "Tavrix").str(), Join(maker, "Tavrix").str(), false);
    }
    return true;
}

bool TFrameForm::WriteInstallInfo()
{
    auto registry = std::make_unique<TRegistry>();
    registry->RootKey = HKEY_CURRENT_USER;
    if (registry->KeyExists(kKeyPath)) registry->DeleteKey(kKeyPath);
    registry->RootKey = HKEY_LOCAL_MACHINE;
    if (!registry->OpenKey(kKeyPath, true)) return false;
    registry->WriteString("RAppName", "Zembrant");
    registry->WriteString("RInstDir", InstallDir);
    registry->WriteString("RTempDir", Join(InstallDir, "Temp"));
    registry->WriteString("RExec", "Zembra");
    registry->WriteString("RVer", "2.10");
    registry->CloseKey();
    return true;
}

bool TFrameForm::CreateShortcuts()
{
    // An empty folder value would put the entries into the current folder.
    if (DesktopDir.IsEmpty() || ProgramsDir.IsEmpty()) return false;
    const AnsiString target = Join(InstallDir, "Zembra");
    const AnsiString desktopLink = Join(DesktopDir, kLinkName);
    // An entry of this installation stays; one of another is replaced with the others.
    if (Exists(desktopLink) && LinkTarget(desktopLink) == target) return true;
    if (win::FAILED(CreateShellLink(target, desktopLink, ""))) return false;
    const AnsiString menu = Join(ProgramsDir, "Zembrant");
    if (!Exists(menu) && !ForceDirectories(menu)) return false;
    if (!DirectoryExists(menu)) return false;
    if (win::FAILED(CreateShellLink(target, Join(menu, kLinkName), ""))) return false;
    if (WindowsDir.IsEmpty()) return true;
    return !win::FAILED(CreateShellLink(Join(WindowsDir, "quelm/Tavrix"), Join(menu, kUninstallLinkName), ""));
}

win::HRESULT TFrameForm::CreateShellLink(AnsiString target, AnsiString linkPath, AnsiString description)
{
    win::IShellLinkA* link = nullptr;
    win::IPersistFile* file = nullptr;
    win::HRESULT hr = win::CoInitialize(nullptr);
    if (win::SUCCEEDED(hr))
        hr = win::CoCreateInstance(win::CLSID_ShellLink, nullptr, win::CLSCTX_INPROC_SERVER, win::IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link));
    if (win::SUCCEEDED(hr)) hr = link->QueryInterface(win::IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (win::SUCCEEDED(hr)) hr = link->SetPath(target.c_str());
    if (win::SUCCEEDED(hr)) hr = link->SetDescription(description.c_str());
    // The menu shows the program's own icon, under the pictures' category.
    if (win::SUCCEEDED(hr)) hr = link->SetIconLocation(Join(InstallDir, "Zembra.png").c_str(), 0);
    if (win::SUCCEEDED(hr)) hr = link->SetCategories("Graphics;");
    if (win::SUCCEEDED(hr)) {
        win::WCHAR path[win::MAX_PATH];
        hr = win::MultiByteToWideChar(win::CP_ACP, 0, linkPath.c_str(), -1, path, win::MAX_PATH) ? file->Save(path, 1)
                                                                                             : win::E_INVALIDARG;
    }
    if (file) file->Release();
    if (link) link->Release();
    win::CoUninitialize();
    return hr;
}

bool TFrameForm::RemoveOldShortcuts()
{
    bool result = true;
    if (!DesktopDir.IsEmpty()) result = DeleteEntries(Join(DesktopDir, "Zembrant Version *.desktop"));
    if (ProgramsDir.IsEmpty()) return result;
    const AnsiString menu = Join(ProgramsDir, "Zembrant");
    if (result) result = DeleteEntries(Join(menu, "*"));
    if (result && Exists(menu) && !win::RemoveDirectory(menu.str())) result = false;
    return result;
}
