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
#include <optional>
#include <utility>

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

// The sample plug-in, which Zembra needs to read PNG.
const char* const kPlugin = "ifpng.spi";

// What the installation replaces waits under this name until it completes.
AnsiString TemporaryName(const AnsiString& name) { return "." + name + ".setup"; }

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
    // An error of the class library that ends the steps undoes them as well.
    struct Undoing {
        TFrameForm* form;
        ~Undoing() { form->RollBack(); }
    } undoing{this};
    Status("プログラムをインストールするフォルダを調べています。");
    OverInstall = false;
    Journal.clear();
    if (!InstallFolderOf(Edit1->Text, InstallDir)) return Fail(InstallDir + kCannotCreate);
    if (!CheckInstallFolder(InstallDir)) return Fail("");
    Status("プログラムファイルをコピーしています。==> ");
    if (!CopyProgramFiles()) {
        Status("プログラムファイルのコピーに失敗しました。");
        return Fail(FailedFile + "\nプログラムファイルのコピーに失敗しました。セットアップを中止します。");
    }
    if (OverInstall && !RemoveOldShortcuts()) return Fail("");
    Status("インストール情報をレジストリに書き込んでいます。");
    if (!WriteInstallInfo()) return Fail("インストール情報の書き込みに失敗しました。");
    Status("デスクトップとスタートメニューにショートカットを作成しています。");
    if (!CreateShortcuts()) return Fail("ショートカットの作成に失敗しました。");
    RemoveUserSettings();
    Complete();
    Status("Zembrant のセットアップは、完了しました。");
    if (MessageDlg("今、リードミーファイルを読みますか？", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes)
        win::StartProgram("NOTEPAD.EXE", {(SourceFolder() + "Readme.txt").str()});
    ShowMessage("Zembrant のセットアップは、完了しました。");
    Close();
}

// Nothing of the installation stays; then the message, if any, and setup ends.
void TFrameForm::Fail(const AnsiString& message)
{
    RollBack();
    if (!message.IsEmpty()) ShowMessage(message);
    Close();
}

void TFrameForm::RollBack(size_t to)
{
    while (Journal.size() > to) {
        const Done last = std::move(Journal.back());
        Journal.pop_back();
        try {
            if (last.undo) last.undo();
        } catch (const std::exception&) {
            // what can be undone still is
        }
    }
}

void TFrameForm::Complete()
{
    for (const Done& done : Journal)
        if (done.completed) done.completed();
    Journal.clear();
}

bool TFrameForm::MakeFolder(const AnsiString& folder)
{
    if (Exists(folder)) return false;
    const AnsiString parent = ExtractFileDir(folder);
    if (parent != folder && !Exists(parent) && !MakeFolder(parent)) return false;
    if (!win::CreateDirectory(folder.str())) return false;
    Journal.push_back({[folder] { win::RemoveDirectory(folder.str()); }, {}});
    return true;
}

bool TFrameForm::Hold(const AnsiString& path, const AnsiString& held)
{
    if (!win::PathExists(path.str())) return true;
    if (!win::MoveFileExA(path.str(), held.str(), win::MOVEFILE_REPLACE_EXISTING)) return false;
    Journal.push_back({[path, held] { win::MoveFileExA(held.str(), path.str(), win::MOVEFILE_REPLACE_EXISTING); },
                       [held] { win::DeleteFile(held.str()); }});
    return true;
}

bool TFrameForm::HoldEntries(const AnsiString& folder, const AnsiString& pattern, const AnsiString& heldFolder)
{
    bool result = true;
    win::FindData entry;
    win::HFIND h = win::FindFirstFile(Join(folder, pattern).str(), entry);
    if (!h) return true;
    do {
        if (entry.cFileName.empty() || entry.cFileName[0] == '.') continue;
        // Named after its folder too: the entries of two folders may be held in one.
        const AnsiString held = Join(heldFolder, TemporaryName(ExtractFileName(folder) + "." + AnsiString(entry.cFileName)));
        if (IsFolder(entry) || !Hold(Join(folder, entry.cFileName), held)) result = false;
    } while (win::FindNextFile(h, entry));
    win::FindClose(h);
    return result;
}

bool TFrameForm::Replace(const AnsiString& path, const std::function<bool()>& make)
{
    const size_t mark = Journal.size();
    if (Hold(path, Join(ExtractFileDir(path), TemporaryName(ExtractFileName(path)))) && make()) {
        Journal.push_back({[path] { win::DeleteFile(path.str()); }, {}});
        return true;
    }
    RollBack(mark);
    return false;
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
        RollBack();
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
    // The program's files go into P, the sample plug-in where the plug-ins are looked for.
    const AnsiString plugins = Join(WindowsDir, "System");
    std::vector<std::pair<AnsiString, AnsiString>> files; // name, folder
    for (const char* name : kProgramFiles) files.emplace_back(name, InstallDir);
    if (!WindowsDir.IsEmpty()) files.emplace_back(kPlugin, plugins);
    auto put = [&](const AnsiString& name, const AnsiString& folder) {
        const AnsiString target = Join(folder, name);
        return Replace(target, [&] { return win::CopyFileA((source + name).str(), target.str(), false); });
    };
    FailedFile = "";
    // Every source is there and no folder stands where a file goes, before anything is copied.
    for (const auto& [name, folder] : files) {
        win::FindData entry;
        const bool sourceOk = Exists(source + name, entry) && !IsFolder(entry);
        if (!sourceOk || (Exists(Join(folder, name), entry) && IsFolder(entry))) {
            FailedFile = sourceOk ? Join(folder, name) : source + name;
            return false;
        }
    }
    if (!WindowsDir.IsEmpty() && !Exists(plugins) && !MakeFolder(plugins)) {
        FailedFile = plugins;
        return false;
    }
    for (const auto& [name, folder] : files) {
        Status(prefix + name);
        if (!put(name, folder)) {
            FailedFile = source + name;
            return false;
        }
    }
    // The uninstaller is not built here: a missing one is passed over, as the desktop hides
    // its entry.
    if (!WindowsDir.IsEmpty()) {
        const AnsiString maker = Join(WindowsDir, "quelm");
        MakeFolder(maker);
        if (Exists(source + "Tavrix")) put("Tavrix", maker);
    }
    return true;
}

bool TFrameForm::WriteInstallInfo()
{
    const std::pair<const char*, AnsiString> values[] = {
        {"RAppName", "Zembrant"}, {"RInstDir", InstallDir}, {"RTempDir", Join(InstallDir, "Temp")},
        {"RExec", "Zembra"},      {"RVer", "2.10"},
    };
    auto registry = std::make_unique<TRegistry>();
    registry->RootKey = HKEY_LOCAL_MACHINE;
    // The key as it stands, to be put back.
    const bool existed = registry->KeyExists(kKeyPath);
    std::vector<std::pair<AnsiString, std::optional<AnsiString>>> before;
    if (existed && registry->OpenKey(kKeyPath, false)) {
        for (const auto& [name, data] : values)
            before.emplace_back(name, registry->ValueExists(name) ? std::optional(registry->ReadString(name)) : std::nullopt);
        registry->CloseKey();
    }
    Journal.push_back({[existed, before] {
                           TRegistry undo;
                           undo.RootKey = HKEY_LOCAL_MACHINE;
                           if (!existed) {
                               undo.DeleteKey(kKeyPath);
                           } else if (undo.OpenKey(kKeyPath, false)) {
                               for (const auto& [name, data] : before) {
                                   if (data) undo.WriteString(name, *data);
                                   else undo.DeleteValue(name);
                               }
                           }
                       },
                       {}});
    if (!registry->OpenKey(kKeyPath, true)) return false;
    for (const auto& [name, data] : values) registry->WriteString(name, data);
    registry->CloseKey();
    return true;
}

// Zembra's settings go once nothing else can fail: a failed installation keeps them.
void TFrameForm::RemoveUserSettings()
{
    TRegistry registry;
    registry.RootKey = HKEY_CURRENT_USER;
    if (registry.KeyExists(kKeyPath)) registry.DeleteKey(kKeyPath);
}

bool TFrameForm::CreateShortcuts()
{
    // An empty folder value would put the entries into the current folder.
    if (DesktopDir.IsEmpty() || ProgramsDir.IsEmpty()) return false;
    const AnsiString target = Join(InstallDir, "Zembra");
    const AnsiString desktopLink = Join(DesktopDir, kLinkName);
    // An entry of this installation stays; one of another is replaced with the others.
    if (Exists(desktopLink) && LinkTarget(desktopLink) == target) return true;
    // A new account may have no desktop folder yet.
    if (!Exists(DesktopDir) && !MakeFolder(DesktopDir)) return false;
    // The program takes the files a desktop hands it.
    if (!WriteLink(target, "%F", desktopLink)) return false;
    const AnsiString menu = Join(ProgramsDir, "Zembrant");
    if (!Exists(menu) && !MakeFolder(menu)) return false;
    if (!DirectoryExists(menu)) return false;
    if (!WriteLink(target, "%F", Join(menu, kLinkName))) return false;
    if (WindowsDir.IsEmpty()) return true;
    return WriteLink(Join(WindowsDir, "quelm/Tavrix"), "", Join(menu, kUninstallLinkName));
}

bool TFrameForm::WriteLink(const AnsiString& target, const AnsiString& arguments, const AnsiString& linkPath)
{
    return Replace(linkPath, [&] { return !win::FAILED(CreateShellLink(target, linkPath, "", arguments)); });
}

win::HRESULT TFrameForm::CreateShellLink(AnsiString target, AnsiString linkPath, AnsiString description,
                                         AnsiString arguments)
{
    win::IShellLinkA* link = nullptr;
    win::IPersistFile* file = nullptr;
    win::HRESULT hr = win::CoInitialize(nullptr);
    if (win::SUCCEEDED(hr))
        hr = win::CoCreateInstance(win::CLSID_ShellLink, nullptr, win::CLSCTX_INPROC_SERVER, win::IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link));
    if (win::SUCCEEDED(hr)) hr = link->QueryInterface(win::IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (win::SUCCEEDED(hr)) hr = link->SetPath(target.c_str());
    if (win::SUCCEEDED(hr)) hr = link->SetArguments(arguments.c_str());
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

// The old entries are held, not deleted, until the installation completes.
bool TFrameForm::RemoveOldShortcuts()
{
    bool result = true;
    if (!DesktopDir.IsEmpty()) result = HoldEntries(DesktopDir, "Zembrant Version *.desktop", DesktopDir);
    if (ProgramsDir.IsEmpty()) return result;
    const AnsiString menu = Join(ProgramsDir, "Zembrant");
    // The menu's entries wait beside its folder, which goes.
    if (result) result = HoldEntries(menu, "*", ProgramsDir);
    if (result && Exists(menu)) {
        if (!win::RemoveDirectory(menu.str())) return false;
        Journal.push_back({[menu] { win::CreateDirectory(menu.str()); }, {}});
    }
    return result;
}
