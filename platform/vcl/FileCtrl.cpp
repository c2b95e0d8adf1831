#include "vcl/FileCtrl.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"
#include "win/Drives.h"

#include <QComboBox>
#include <QListWidget>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

namespace vcl {
namespace {

// Entries of a folder, sorted by their bytes; folders or other entries.
std::vector<std::string> Entries(const std::string& folder, bool folders)
{
    std::vector<std::string> out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        const std::string path = (folder == "/" ? folder : folder + "/") + name;
        if (::stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) == folders) out.push_back(name);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.size() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

void ShowRows(QWidget* w, const std::vector<std::string>& shown)
{
    auto* list = static_cast<QListWidget*>(w);
    list->clear();
    for (const std::string& s : shown) list->addItem(ToQ(s.c_str()));
}

} // namespace

bool MatchesMask(const std::string& name, const std::string& mask)
{
    std::istringstream masks(mask);
    std::string one;
    while (masks >> one) {
        for (char& c : one)
            if (c == ';') c = ' ';
        std::istringstream parts(one);
        std::string m;
        while (parts >> m)
            if (m == "*.*" || m == "*" || ::fnmatch(m.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    }
    return false;
}

// ---------------------------------------------------------------- TFileListBox

TFileListBox::TFileListBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetWidget(new QListWidget);
    TabStop = true;
    Color = clWindow;
}

void TFileListBox::SetDirectory(AnsiString v)
{
    directory_ = v;
    Update();
}

void TFileListBox::SetMask(AnsiString v)
{
    mask_ = v;
    Update();
}

void TFileListBox::Update()
{
    names_.clear();
    if (directory_ != "")
        for (const std::string& n : Entries(directory_.str(), false))
            if (MatchesMask(n, mask_.str())) names_.push_back(n);
    ShowRows(Widget(), names_);
}

bool TFileListBox::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Mask") Mask = v.AsString();
    else if (n == "ItemHeight") v.AsInt();
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QListWidget;
    SetWidget(w);
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [this, w](QListWidgetItem* item) {
        SafeCall([&] { OpenRow(w->row(item)); });
    });
    TabStop = true;
    Color = clWindow;
    directory_ = win::GetCurrentDirectoryA().c_str();
    Fill();
}

void TDirectoryListBox::Fill()
{
    rows_.clear();
    std::vector<std::string> shown;
    const std::string dir = directory_.str();
    // The way down from the root, each step indented by one more.
    rows_.push_back("/");
    shown.push_back("/");
    for (size_t at = 1; at < dir.size();) {
        size_t next = dir.find('/', at);
        if (next == std::string::npos) next = dir.size();
        rows_.push_back(dir.substr(0, next));
        shown.push_back(std::string(2 * (rows_.size() - 1), ' ') + dir.substr(at, next - at));
        at = next + 1;
    }
    const std::string indent(2 * rows_.size(), ' ');
    for (const std::string& n : Entries(dir, true)) {
        rows_.push_back(Join(dir, n));
        shown.push_back(indent + n);
    }
    ShowRows(Widget(), shown);
    // The folder shown is the last row of the way down.
    static_cast<QListWidget*>(Widget())->setCurrentRow(int(rows_.size() - Entries(dir, true).size()) - 1);
}

void TDirectoryListBox::SetDirectory(AnsiString v)
{
    std::string dir = v.str();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!win::SetCurrentDirectoryA(dir)) return;
    // The folder as the process now names it: no "." or ".." left.
    directory_ = win::GetCurrentDirectoryA().c_str();
    Update();
}

void TDirectoryListBox::OpenRow(int index)
{
    if (index >= 0 && index < int(rows_.size())) SetDirectory(rows_[size_t(index)].c_str());
}

void TDirectoryListBox::Update()
{
    Fill();
    if (FileList) FileList->Directory = directory_;
    if (OnChange) OnChange(this);
}

bool TDirectoryListBox::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "FileList") L.Reference(v, [this](TComponent* c) {
        FileList = dynamic_cast<TFileListBox*>(c);
        if (FileList) FileList->Directory = directory_;
    });
    else if (n == "OnChange") OnChange = L.Handler<TNotifyEvent>(v);
    else if (n == "ItemHeight") v.AsInt();
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TDriveComboBox

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QComboBox;
    SetWidget(w);
    drives_ = win::MountPoints();
    for (const std::string& d : drives_) w->addItem(ToQ(d.c_str()));
    // The drive of the current directory: the longest mount point that holds it.
    const std::string cwd = win::GetCurrentDirectoryA();
    int best = -1;
    for (size_t i = 0; i < drives_.size(); ++i) {
        const std::string& d = drives_[i];
        const bool holds = d == "/" || cwd == d || cwd.rfind(d + "/", 0) == 0;
        if (holds && (best < 0 || d.size() >= drives_[size_t(best)].size())) best = int(i);
    }
    if (best >= 0) w->setCurrentIndex(best);
    QObject::connect(w, &QComboBox::activated, w, [this](int index) { SafeCall([&] { Choose(index); }); });
    TabStop = true;
}

void TDriveComboBox::Choose(int index)
{
    if (index < 0 || index >= int(drives_.size())) return;
    static_cast<QComboBox*>(Widget())->setCurrentIndex(index);
    if (DirList) DirList->Directory = drives_[size_t(index)].c_str();
}

bool TDriveComboBox::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "DirList") L.Reference(v, [this](TComponent* c) { DirList = dynamic_cast<TDirectoryListBox*>(c); });
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TFilterComboBox

TFilterComboBox::TFilterComboBox(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QComboBox;
    SetWidget(w);
    QObject::connect(w, &QComboBox::activated, w, [this](int index) { SafeCall([&] { Choose(index); }); });
    TabStop = true;
}

void TFilterComboBox::SetFilter(AnsiString v)
{
    filter_ = v;
    masks_.clear();
    auto* w = static_cast<QComboBox*>(Widget());
    w->clear();
    std::vector<std::string> parts;
    std::string s = v.str(), part;
    std::istringstream in(s);
    while (std::getline(in, part, '|')) parts.push_back(part);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        w->addItem(ToQ(parts[i].c_str()));
        masks_.push_back(parts[i + 1].c_str());
    }
    if (!masks_.empty()) Choose(0);
}

AnsiString TFilterComboBox::GetMask() const
{
    const int i = static_cast<QComboBox*>(Widget())->currentIndex();
    return i >= 0 && i < int(masks_.size()) ? masks_[size_t(i)] : AnsiString("*.*");
}

void TFilterComboBox::Choose(int index)
{
    if (index < 0 || index >= int(masks_.size())) return;
    static_cast<QComboBox*>(Widget())->setCurrentIndex(index);
    if (FileList) FileList->Mask = masks_[size_t(index)];
}

bool TFilterComboBox::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Filter") Filter = v.AsString();
    else if (n == "FileList") L.Reference(v, [this](TComponent* c) {
        FileList = dynamic_cast<TFileListBox*>(c);
        if (FileList) FileList->Mask = GetMask();
    });
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
