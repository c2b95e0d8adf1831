// The thumbnail list window and its file model: the folder scan, the grid's size and the
// window's life.
#include "MdiList.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "list/DecodeAhead.h"
#include "list/ListSize.h"
#include "view/OverView.h"
#include "win/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

TListForm* ListForm = nullptr;

namespace {

constexpr int64_t kMaxGridBytes = int64_t(2) << 30;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchFrom(const char* name, const char* mask)
{
    for (; *mask; ++mask, ++name) {
        if (*mask == '*') {
            for (const char* rest = name;; ++rest) {
                if (MatchFrom(rest, mask + 1)) return true;
                if (!*rest) return false;
            }
        }
        if (!*name) return false;
        if (*mask != '?' && LowerAscii(*mask) != LowerAscii(*name)) return false;
    }
    return !*name;
}

std::vector<std::string> SplitMasks(const std::string& masks)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < masks.size()) {
        size_t blank = masks.find(' ', start);
        if (blank == std::string::npos) blank = masks.size();
        if (blank > start) out.push_back(masks.substr(start, blank - start));
        start = blank + 1;
    }
    return out;
}

} // namespace

AnsiString ListSizeText(uint64_t bytes)
{
    uint64_t k = 0;
    if (bytes == 0) k = 0;
    else if (bytes < 1536) k = 1;
    else k = bytes / 1024 + (bytes % 1024 >= 512 ? 1 : 0);
    return "  " + IntToStr(static_cast<int64_t>(k)) + "KB";
}

AnsiString ListMasks(int filterIndex)
{
    static const char* const kMasks[] = {"*.bmp *.rle", "*.jpg", "*.tif", "*.ico",
                                         "*.cur", "*.wmf *.emf", "*.exe *.dll", "*.*"};
    if (filterIndex < 1 || filterIndex > 8) return "";
    return kMasks[filterIndex - 1];
}

bool MatchesListMask(const std::string& name, const std::string& mask)
{
    if (mask == "*.*") return true;
    return MatchFrom(name.c_str(), mask.c_str());
}

std::vector<TListEntry> ScanListFolder(const std::string& folder, const std::string& masks)
{
    namespace fs = std::filesystem;
    std::vector<TListEntry> found;
    const std::vector<std::string> maskList = SplitMasks(masks);
    if (folder.empty() || maskList.empty()) return found;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().native();
        if (std::none_of(maskList.begin(), maskList.end(), [&](const std::string& m) { return MatchesListMask(name, m); }))
            continue;
        // The status of what a link leads to: folders, dangling links, FIFOs and devices stay out.
        std::error_code statusError;
        if (!fs::is_regular_file(it->status(statusError)) || statusError) continue;
        std::error_code sizeError;
        const uintmax_t size = fs::file_size(it->path(), sizeError);
        found.push_back({std::move(name), sizeError ? 0 : static_cast<uint64_t>(size)});
    }
    struct Keyed {
        std::string key;
        TListEntry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (TListEntry& e : found) keyed.push_back({AnsiString(e.name).AnsiLowerCase().str(), std::move(e)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = std::strcoll(a.key.c_str(), b.key.c_str());
        return c != 0 ? c < 0 : a.entry.name < b.entry.name;
    });
    std::vector<TListEntry> sorted;
    sorted.reserve(keyed.size());
    for (Keyed& k : keyed) sorted.push_back(std::move(k.entry));
    return sorted;
}

TListForm::TListForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TListForm> handlers[] = {
        Event("FormCreate", &TListForm::FormCreate),
        Event("FormShow", &TListForm::FormShow),
        Event("FormCloseQuery", &TListForm::FormCloseQuery),
        Event("FormClose", &TListForm::FormClose),
        Event("FormActivate", &TListForm::FormActivate),
        Event("FormDeactivate", &TListForm::FormDeactivate),
        Event("FormKeyDown", &TListForm::FormKeyDown),
        Event("Image1MouseDown", &TListForm::Image1MouseDown),
        Event("Image1DblClick", &TListForm::Image1DblClick),
        Event("Open1Click", &TListForm::Open1Click),
        Event("Size1Click", &TListForm::Size1Click),
        Event("Comment1Click", &TListForm::Comment1Click),
        Event("Font1Click", &TListForm::Font1Click),
        Event("Square1Click", &TListForm::Square1Click),
        Event("Selectall1Click", &TListForm::Selectall1Click),
        Event("Revers1Click", &TListForm::Revers1Click),
        Event("Clear1Click", &TListForm::Clear1Click),
        Event("Escape1Click", &TListForm::Escape1Click),
        Event("Delete1Click", &TListForm::Delete1Click),
        Event("Rename1Click", &TListForm::Rename1Click),
        Event("Copy1Click", &TListForm::Copy1Click),
        Event("Move1Click", &TListForm::Move1Click),
        Event("Close1Click", &TListForm::Close1Click),
        Event("Savelist1Click", &TListForm::Savelist1Click),
        Event("Preview1Click", &TListForm::Preview1Click),
        Event("Print2Click", &TListForm::Print2Click),
        Event("Setup1Click", &TListForm::Setup1Click),
        Event("CopytoClipboard11Click", &TListForm::CopytoClipboard11Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Image1", Image1);
    Field("FontDialog1", FontDialog1);
    Field("PopupMenu1", PopupMenu1);
    Field("Open1", Open1);
    Field("Close1", Close1);
    Field("Copy1", Copy1);
    Field("Move1", Move1);
    Field("Rename1", Rename1);
    Field("Delete1", Delete1);
    Field("Print1", Print1);
    Field("Print2", Print2);
    Field("Preview1", Preview1);
    Field("Setup1", Setup1);
    Field("Savelist1", Savelist1);
    Field("CopytoClipboard11", CopytoClipboard11);
    Field("Option1", Option1);
    Field("Size1", Size1);
    Field("Comment1", Comment1);
    Field("Font1", Font1);
    Field("Square1", Square1);
    Field("Selectall1", Selectall1);
    Field("Revers1", Revers1);
    Field("Clear1", Clear1);
    Field("Escape1", Escape1);
    InitForm("MdiList");
}

TListForm::~TListForm()
{
    delete CellBitmap;
    delete NameList;
    delete SizeList;
    delete CommentList;
    delete FlagList;
    if (ListForm == this) ListForm = nullptr;
}

void TListForm::FormCreate(TObject*)
{
    TFrameForm* f = FrameForm;
    // A stored pair that gives no column is put right as the size dialogs would.
    ClampListSize(f->CfgListSize, f->CfgMaxImageWidth);
    ThumbSize = f->CfgListSize;
    MaxGridWidth = f->CfgMaxImageWidth;
    Columns = MaxGridWidth / (ThumbSize + 10);
    CellBitmap = new TBitmap;
    CellBitmap->Width = ThumbSize + 10;
    CellBitmap->Height = ThumbSize + 25;
    NameList = new TStringList;
    SizeList = new TStringList;
    CommentList = new TStringList;
    FlagList = new TStringList;
    // "/" is the only separator: a colon belongs to the name. The folder is absolute, so that
    // the entries stay this folder's files when the current directory moves.
    const std::string picked = win::FullPathName(f->OpenListDialog->FileName.str());
    const size_t slash = picked.rfind('/');
    ListFolder = slash == std::string::npos ? AnsiString() : AnsiString(picked.substr(0, slash + 1));
    FileMasks = ListMasks(f->OpenListDialog->FilterIndex);
    if (f->CfgListSquare == 0) Square1->Checked = false;
    else if (f->CfgListSquare == 1) Square1->Checked = true;
    FileCount = 0;
    CurrentIndex = 0;
    LastClickIndex = 0;
    SelectedCount = 0;
    Tag = 0;
    ScanFolder();
}

void TListForm::ScanFolder()
{
    FileCount = 0;
    for (const TListEntry& e : ScanListFolder(ListFolder.str(), FileMasks.str())) {
        ++FileCount;
        NameList->Add(AnsiString(e.name));
        SizeList->Add(ListSizeText(e.size));
        CommentList->Add("");
        FlagList->Add(" ");
    }
    CurrentIndex = 0;
    SelectedCount = 0;
}

int TListForm::Rows() const
{
    if (FileCount == 0) return 1;
    return FileCount / Columns + (FileCount % Columns ? 1 : 0);
}

void TListForm::FormShow(TObject*)
{
    const int s = ThumbSize;
    const int gw = Columns * (s + 10);
    const int64_t gh64 = int64_t(Rows()) * (s + 25);
    try {
        // Beyond this a grid is refused as a failed allocation would be.
        if (int64_t(gw) * gh64 * 4 > kMaxGridBytes) throw EOutOfResources("grid too large");
        const int gh = static_cast<int>(gh64);
        TBitmap* grid = Image1->Picture->Bitmap;
        // Through an empty bitmap: the old height with the new width could be past the limit.
        grid->Height = 0;
        grid->Width = gw;
        grid->Height = gh;
        Image1->Width = gw;
        Image1->Height = gh;
    } catch (const std::exception&) {
        Tag = -1;
        return;
    }
    TCanvas* c = Image1->Canvas;
    c->Pen->Color = clBtnFace;
    c->Brush->Color = clBtnFace;
    c->Brush->Style = bsSolid;
    c->Rectangle(0, 0, gw, static_cast<int>(gh64));
    FitClientToGrid(gw, static_cast<int>(gh64));
    Caption = ListFolder + FileMasks;
}

void TListForm::FitClientToGrid(int gw, int gh)
{
    const int cw = ThumbSize + 10, ch = ThumbSize + 25;
    int w = std::min(gw, Screen->Width * 8 / 10);
    w = cw * (w / cw);
    if (w == 0) w = 450;
    int h = std::min(gh, Screen->Height * 8 / 10);
    h = ch * (h / ch);
    if (h == 0) h = 425;
    ClientWidth = w;
    ClientHeight = h;
}

bool TListForm::CloseQuery()
{
    if (FrameForm && FrameForm->Busy) return false;
    return TForm::CloseQuery();
}

void TListForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    TFrameForm* f = FrameForm;
    if (f->MDIChildCount() == 1 && f->CfgOverView && OverViewForm) OverViewForm->ClearView();
    f->ListOpen = false;
    f->View1->Checked = false;
    f->SpeedButton3->Down = false;
    f->StatusBar1->Panels->Items(0)->Text = "";
}

void TListForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TListForm::RestoreNormal()
{
    if (WindowState == wsMaximized) WindowState = wsNormal;
}

void RestoreListNormal()
{
    if (FrameForm->ListOpen && ListForm) ListForm->RestoreNormal();
}

void TListForm::RefreshOverview()
{
    if (FrameForm->CfgOverView && OverViewForm) OverViewForm->ShowListImage();
}
