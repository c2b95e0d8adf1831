#include "MdiList.h"

#include "frame/Command.h"
#include "frame/ImagingKit.h"
#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "vcl/Clipbrd.h"
#include "list/DecodeAhead.h"
#include "list/ListSize.h"
#include "view/DirectoryList.h"
#include "view/Filters.h"
#include "view/Histgram.h"
#include "view/MdiView.h"
#include "view/OverView.h"
#include "win/FileFind.h"
#include "win/FileOperation.h"
#include "win/Files.h"
#include "win/Icons.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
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

TThumbPlacement PlaceInThumbBox(int w, int h, int s, int32_t squareMode)
{
    TThumbPlacement p;
    p.source = Rect(0, 0, w, h);
    if (w <= s && h <= s) {
        const int x = 5 + (s - w) / 2, y = 5 + (s - h) / 2;
        p.dest = Rect(x, y, x + w, y + h);
    } else if (squareMode == 0) {
        if (w > h) {
            const int dh = static_cast<int>(int64_t(h) * s / w);
            const int y = 5 + (s - dh) / 2;
            p.dest = Rect(5, y, 5 + s, y + dh);
        } else {
            const int dw = static_cast<int>(int64_t(w) * s / h);
            const int x = 5 + (s - dw) / 2;
            p.dest = Rect(x, 5, x + dw, 5 + s);
        }
    } else if (squareMode == 1) {
        const int m = std::min(w, h);
        p.source = w > h ? Rect((w - m) / 2, 0, (w - m) / 2 + m, m) : Rect(0, (h - m) / 2, m, (h - m) / 2 + m);
        if (m < s) {
            const int at = 5 + (s - m) / 2;
            p.dest = Rect(at, at, at + m, at + m);
        } else {
            p.dest = Rect(5, 5, 5 + s, 5 + s);
        }
    } else {
        p.dest = Rect(0, 0, 0, 0);
    }
    return p;
}

// ---------------------------------------------------------------- the window

// The work objects of one pass over cells, freed when the pass ends.
struct TListForm::TCellWork {
    TListForm* list;
    std::unique_ptr<TBitmap> picture = NewWorkBitmap();
    std::unique_ptr<TBitmap> square = FrameForm->CfgListSquare == 1 ? NewWorkBitmap() : nullptr;

    explicit TCellWork(TListForm* l) : list(l)
    {
        if (FrameForm->OpenListDialog->FilterIndex > 6) list->CellIcon = new TIcon;
        list->CellMetafile = new TMetafile;
    }
    ~TCellWork()
    {
        delete list->CellMetafile;
        list->CellMetafile = nullptr;
        delete list->CellIcon;
        list->CellIcon = nullptr;
    }
    TCellWork(const TCellWork&) = delete;
    TCellWork& operator=(const TCellWork&) = delete;

    static std::unique_ptr<TBitmap> NewWorkBitmap()
    {
        auto b = std::make_unique<TBitmap>();
        b->Canvas->Pen->Color = clBtnFace;
        b->Canvas->Brush->Color = clBtnFace;
        b->Canvas->Brush->Style = bsSolid;
        return b;
    }
};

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

// ---------------------------------------------------------------- cells

void TListForm::DrawCellFrame()
{
    const int w = CellBitmap->Width, h = CellBitmap->Height;
    TCanvas* c = CellBitmap->Canvas;
    c->Pen->Color = clWhite;
    c->Brush->Style = bsClear;
    c->Rectangle(0, 0, w - 1, h - 1);
    c->Rectangle(1, 1, w - 2, h - 2);
    DrawShadow(c, 2);
    c->Pen->Color = clBtnFace;
    c->Brush->Color = clBtnFace;
    c->Brush->Style = bsSolid;
    c->Rectangle(2, 2, w - 3, h - 3);
}

void TListForm::DrawShadow(TCanvas* c, int inset)
{
    const int w = CellBitmap->Width, h = CellBitmap->Height;
    c->Pen->Color = clBlack;
    c->MoveTo(0, h - inset);
    c->LineTo(w - inset, h - inset);
    c->LineTo(w - inset, 0);
    c->MoveTo(1, h - inset - 1);
    c->LineTo(w - inset - 1, h - inset - 1);
    c->LineTo(w - inset - 1, 1);
}

void TListForm::DrawCaption(int index)
{
    AnsiString text = CommentList->Strings[index];
    if (text.IsEmpty()) {
        text = FrameForm->CfgListSizes == 0 ? NameList->Strings[index] + SizeList->Strings[index]
                                            : SizeList->Strings[index];
    }
    TCanvas* c = CellBitmap->Canvas;
    c->Font->Assign(*FontDialog1->Font);
    c->Brush->Style = bsClear;
    const int y = std::max(0, ThumbSize + 19 + FontDialog1->Font->Height);
    c->TextOut(5, y, text);
    c->Brush->Style = bsSolid;
}

void TListForm::CopyCellToGrid(int index)
{
    const int w = CellBitmap->Width, h = CellBitmap->Height;
    const int x = (index % Columns) * w, y = (index / Columns) * h;
    Image1->Canvas->CopyRect(Rect(x, y, x + w - 1, y + h - 1), CellBitmap->Canvas, Rect(0, 0, w - 1, h - 1));
}

void TListForm::PaintCellMark(int index, TColor colour)
{
    const int s = ThumbSize, w = s + 10, h = s + 25;
    const int x = (index % Columns) * w, y = (index / Columns) * h;
    TCanvas* c = CellBitmap->Canvas;
    c->CopyRect(Rect(0, 0, w - 1, h - 1), Image1->Canvas, Rect(x, y, x + w - 1, y + h - 1));
    c->Pen->Color = colour;
    c->Brush->Color = colour;
    c->Brush->Style = bsSolid;
    c->Rectangle(2, 2, s + 7, 5);
    c->Rectangle(2, s + 5, s + 7, s + 22);
    c->Rectangle(2, 5, 5, s + 5);
    c->Rectangle(s + 5, 5, s + 7, s + 5);
    DrawCaption(index);
    DrawShadow(c, 2);
    CopyCellToGrid(index);
}

void TListForm::PlaceThumbnail(TCellWork& work)
{
    TBitmap* b = work.picture.get();
    const TThumbPlacement p = PlaceInThumbBox(b->Width, b->Height, ThumbSize, FrameForm->CfgListSquare);
    if (p.dest.Right <= p.dest.Left) return;
    TCanvas* c = CellBitmap->Canvas;
    if (work.square && (p.source.Right - p.source.Left != b->Width || p.source.Bottom - p.source.Top != b->Height)) {
        TBitmap* q = work.square.get();
        const int m = p.source.Right - p.source.Left;
        q->Width = m;
        q->Height = m;
        q->Canvas->CopyRect(Rect(0, 0, m, m), b->Canvas, p.source);
        c->StretchDraw(p.dest, q);
    } else {
        c->StretchDraw(p.dest, b);
    }
}

void TListForm::DrawCell(int index, TCellWork& work, bool outerShadow)
{
    const int w = CellBitmap->Width, h = CellBitmap->Height;
    TCanvas* c = CellBitmap->Canvas;
    c->Pen->Color = clBtnFace;
    c->Brush->Color = clBtnFace;
    c->Brush->Style = bsSolid;
    c->Rectangle(2, 2, w - 3, h - 3);
    if (outerShadow) {
        // The comment redraw's own shadow, one pixel further out than the frame's.
        DrawShadow(c, 1);
        c->Pen->Color = clBtnFace;
    }
    if (LoadThumbnailSource(ListFolder + NameList->Strings[index], work.picture.get()) == 0) PlaceThumbnail(work);
    DrawCaption(index);
    DrawShadow(c, 2);
    CopyCellToGrid(index);
}

int TListForm::LoadThumbnailSource(AnsiString path, TBitmap* target)
{
    const AnsiString ext = ExtractFileExt(path).AnsiUpperCase();
    TCanvas* c = target->Canvas;
    // The target in its brush colour at w x h, for a picture with transparent parts.
    auto clearTarget = [&](int w, int h) {
        target->Width = w;
        target->Height = h;
        c->FillRect(Rect(0, 0, w, h));
    };
    auto readIcon = [&](win::HICON icon, int side) {
        struct Destroy {
            win::HICON icon;
            ~Destroy() { win::DestroyIcon(icon); }
        } destroy{icon};
        clearTarget(side, side);
        win::DrawIconEx(c->Handle, 0, 0, icon, side, side, 0, nullptr, win::DI_NORMAL);
    };
    bool read = false;
    try {
        if (ext == ".BMP" || ext == ".RLE") {
            target->LoadFromFile(path);
            read = true;
        } else if (ext == ".JPG" || ext == ".TIF") {
            TKitPicture picture;
            if (!decodeAhead_ || !decodeAhead_->Take(path.str(), picture)) picture = DecodeWithImagingKit(path.c_str());
            if (picture.image != 0) {
                DrawKitPicture(picture, target);
                read = true;
            }
        } else if (ext == ".ICO" || ext == ".CUR") {
            const bool cursor = ext == ".CUR";
            win::HICON icon = win::LoadImageA(nullptr, path.str(), cursor ? win::IMAGE_CURSOR : win::IMAGE_ICON, 0, 0,
                                              win::LR_LOADFROMFILE);
            if (icon) {
                int side = 32;
                if (!cursor) {
                    win::FindData data;
                    const uint64_t n = win::GetFileAttributesExA(path.str(), data) ? data.nFileSize : 0;
                    side = n <= 318 ? 16 : n <= 766 ? 32 : 48;
                }
                readIcon(icon, side);
                read = true;
            }
        } else if (ext == ".WMF" || ext == ".EMF") {
            CellMetafile->LoadFromFile(path);
            if (ext == ".EMF") {
                CellMetafile->Width = CellMetafile->Width + 1;
                CellMetafile->Height = CellMetafile->Height + 1;
            }
            clearTarget(CellMetafile->Width, CellMetafile->Height);
            c->StretchDraw(Rect(0, 0, CellMetafile->Width, CellMetafile->Height), CellMetafile);
            read = true;
        } else if ((ext == ".EXE" || ext == ".DLL") && CellIcon) {
            win::SHFILEINFO info;
            if (win::SHGetFileInfoA(path.str(), win::FILE_ATTRIBUTE_ARCHIVE, &info, sizeof info, win::SHGFI_ICON)) {
                CellIcon->Handle = info.hIcon;
                clearTarget(CellIcon->Width, CellIcon->Height);
                c->Draw(0, 0, CellIcon);
                read = true;
            }
        }
    } catch (const std::exception&) {
        read = false;
    }
    if (read && !target->Empty) return 0;
    try {
        if (FrameForm->LoadByPlugin(path, target) && !target->Empty) return 0;
    } catch (const std::exception&) {
    }
    return -1;
}

void TListForm::BuildThumbnails()
{
    if (FileCount == 0) return;
    const int s = ThumbSize;
    TCellWork work(this);
    std::optional<TProgress> progress;
    progress.emplace("Making list of " + FileMasks, FileCount, Tag == 0);
    DrawCellFrame();
    // The kit's files are decoded ahead on worker threads; the cells are still drawn in order.
    std::vector<std::string> ahead(static_cast<size_t>(FileCount));
    for (int i = 0; i < FileCount; ++i) {
        const AnsiString ext = ExtractFileExt(NameList->Strings[i]).AnsiUpperCase();
        if (ext == ".JPG" || ext == ".TIF") ahead[size_t(i)] = (ListFolder + NameList->Strings[i]).str();
    }
    decodeAhead_ = std::make_unique<TDecodeAhead>(std::move(ahead));
    int done = 0;
    for (int i = 0; i < FileCount; ++i) {
        if (FrameForm->AbortRequest) break;
        DrawCell(i, work, false);
        if (FlagList->Strings[i] == "+") PaintCellMark(i, kSelectedMark);
        Image1->Update();
        done = i + 1;
        // Only the first build can be cancelled, so only it lets the message loop run.
        progress->UnitDone(Tag == 0);
    }
    if (FrameForm->AbortRequest && Tag == 0) {
        FileCount = done;
        for (TStringList* list : {NameList, SizeList, CommentList, FlagList})
            while (list->Count > FileCount) list->Delete(list->Count - 1);
        if (CurrentIndex >= FileCount) CurrentIndex = 0;
        const int gw = Columns * (s + 10), gh = Rows() * (s + 25);
        if (gh < Image1->Height) {
            Image1->Picture->Bitmap->Height = gh;
            Image1->Width = gw;
            Image1->Height = gh;
            FitClientToGrid(gw, gh);
        }
    }
    decodeAhead_.reset();
    progress.reset();
    Tag = 1;
}

// ---------------------------------------------------------------- selection and opening

void TListForm::SetMark(int index, bool selected)
{
    FlagList->Strings[index] = selected ? "+" : " ";
    PaintCellMark(index, selected ? kSelectedMark : clBtnFace);
}

void TListForm::RefreshOverview()
{
    if (FrameForm->CfgOverView && OverViewForm) OverViewForm->ShowListImage();
}

void TListForm::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FrameForm->Busy) return;
    if (Tag == 2) {
        Tag = 1;
        return;
    }
    const int idx = (Y / (ThumbSize + 25)) * Columns + X / (ThumbSize + 10);
    LastClickIndex = idx;
    if (idx < 0 || idx >= FileCount) return;
    const int old = CurrentIndex;
    CurrentIndex = idx;
    const int lo = std::min(old, idx), hi = std::max(old, idx);
    if (Button == mbLeft) {
        if (Shift.Contains(ssShift)) {
            for (int i = lo; i <= hi; ++i) {
                if (FlagList->Strings[i] != " ") continue;
                SetMark(i, true);
                ++SelectedCount;
            }
        } else if (Shift.Contains(ssCtrl)) {
            const bool selected = FlagList->Strings[idx] == "+";
            SetMark(idx, !selected);
            SelectedCount += selected ? -1 : 1;
        } else {
            if (FlagList->Strings[idx] == " ") SetMark(idx, true);
            for (int i = 0; i < FileCount; ++i)
                if (i != idx && FlagList->Strings[i] == "+") SetMark(i, false);
            SelectedCount = 1;
        }
    } else if (Button == mbRight) {
        if (FlagList->Strings[idx] == " ") {
            SetMark(idx, true);
            ++SelectedCount;
        }
    }
    RefreshOverview();
}

void TListForm::Image1DblClick(TObject*)
{
    if (FrameForm->Busy || LastClickIndex >= FileCount) return;
    FrameForm->OpenThumbnail(ListFolder + NameList->Strings[CurrentIndex]);
    Tag = 2;
}

void TListForm::Open1Click(TObject*)
{
    if (FrameForm->Busy) return;
    FrameForm->OpenMarkedThumbnails();
}

void TListForm::Selectall1Click(TObject*)
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == " ") SetMark(i, true);
    SelectedCount = FileCount;
    RefreshOverview();
}

void TListForm::Revers1Click(TObject*)
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i) SetMark(i, FlagList->Strings[i] == " ");
    SelectedCount = FileCount - SelectedCount;
    RefreshOverview();
}

void TListForm::Clear1Click(TObject*)
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") SetMark(i, false);
    SelectedCount = 0;
    RefreshOverview();
}

void TListForm::Escape1Click(TObject*) {}

void TListForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (FrameForm->Busy || !Shift.Contains(ssCtrl)) return;
    switch (Key) {
    case 'A': Selectall1Click(this); break;
    case 'R': Revers1Click(this); break;
    case 'C': Clear1Click(this); break;
    case 'F': ToggleNameCaption(); break;
    default: break;
    }
    RefreshOverview();
}

void TListForm::FormActivate(TObject*)
{
    TFrameForm* f = FrameForm;
    if (!f->Busy && f->MDIChildCount() > 1) f->DisableViewButtons();
    if (f->TextMode && ActiveView) ActiveView->Text1Click(this);
    else if (f->AreaMode && ActiveView) ActiveView->Areasetting1Click(this);
    TStatusPanels* panels = f->StatusBar1->Panels;
    panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
    panels->Items(1)->Text = "";
    panels->Items(4)->Text = "";
    RefreshOverview();
    if (f->CfgHistgram && HistgramForm) HistgramForm->DrawAxesOnly();
}

// ---------------------------------------------------------------- options

void TListForm::RestoreNormal()
{
    if (WindowState == wsMaximized) WindowState = wsNormal;
}

void RestoreListNormal()
{
    if (FrameForm->ListOpen && ListForm) ListForm->RestoreNormal();
}

namespace {

// A grid backup of the list's own: created anew, never over a file that is there.
AnsiString CreateGridBackup()
{
    for (int n = 0; n < 100; ++n) {
        const AnsiString path = FrameForm->WindowsDir + "/Tempzb" + IntToStr(n) + ".bmp";
        if (FILE* f = std::fopen(path.c_str(), "wx")) {
            std::fclose(f);
            return path;
        }
    }
    return "";
}

} // namespace

void TListForm::Size1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    if (FileCount == 0) return;
    RestoreNormal();
    TModalResult r = mrNone;
    int size = 0, width = 0;
    if (!AskListSizeDialog(this, r, size, width)) {
        if (r == mrOk) ShowMessage("入力値が正しくありません。");
        return;
    }
    if (r != mrOk) return;
    if (size == ThumbSize && width == MaxGridWidth) return;
    ClampListSize(size, width);

    const int oldSize = ThumbSize, oldWidth = MaxGridWidth, oldColumns = Columns;
    auto setSizes = [&](int s, int w, int columns) {
        f->CfgListSize = s;
        MaxGridWidth = w;
        f->CfgMaxImageWidth = w;
        ThumbSize = s;
        Columns = columns;
        CellBitmap->Width = s + 10;
        CellBitmap->Height = s + 25;
    };
    setSizes(size, width, width / (size + 10));
    Image1->AutoSize = false;
    Image1->Stretch = true;

    AnsiString backup;
    if (size > oldSize) {
        backup = CreateGridBackup();
        if (!backup.IsEmpty()) {
            try {
                Image1->Picture->Bitmap->SaveToFile(backup);
            } catch (const std::exception&) {
                std::remove(backup.c_str());
                backup = "";
            }
        }
    }
    FormShow(this);
    if (Tag == -1) {
        setSizes(oldSize, oldWidth, oldColumns);
        FormShow(this);
    }
    bool restored = false;
    if (Tag == -1 && !backup.IsEmpty()) {
        try {
            Image1->Picture->Bitmap->LoadFromFile(backup);
            restored = true;
        } catch (const std::exception&) {
            restored = false;
        }
        if (restored) ShowMessage("サムネイルのサイズが大きすぎます。");
    }
    if (!restored) {
        if (Tag == -1) ShowMessage("サムネイルのサイズが大きすぎます。");
        BuildThumbnails();
        RefreshOverview();
    }
    if (!backup.IsEmpty()) std::remove(backup.c_str());
    f->StatusBar1->Panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
    Tag = 1;
}

void TListForm::Comment1Click(TObject*)
{
    if (SelectedCount == 0) return;
    RestoreNormal();
    AnsiString text;
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] != "+" || CommentList->Strings[i].IsEmpty()) continue;
        text = CommentList->Strings[i];
        break;
    }
    if (!InputQuery("コメントの入力", "現在の選択ファイルにコメントを付加します。", text)) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") CommentList->Strings[i] = text;
    RedrawSelected();
    RefreshOverview();
}

void TListForm::Font1Click(TObject*)
{
    if (FileCount == 0) return;
    RestoreNormal();
    ShowMessage("コメント文字のフォントを指定します。");
    if (!FontDialog1->Execute()) return;
    BuildThumbnails();
    RefreshOverview();
}

void TListForm::Square1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    RestoreNormal();
    if (f->CfgListSquare == 0) {
        f->CfgListSquare = 1;
        Square1->Checked = true;
    } else if (f->CfgListSquare == 1) {
        f->CfgListSquare = 0;
        Square1->Checked = false;
    }
    BuildThumbnails();
    RefreshOverview();
}

void TListForm::ToggleNameCaption()
{
    TFrameForm* f = FrameForm;
    RestoreNormal();
    if (f->CfgListSizes == 0 || f->CfgListSizes == 1) f->CfgListSizes = 1 - f->CfgListSizes;
    BuildThumbnails();
    RefreshOverview();
}

void TListForm::RedrawSelected()
{
    if (SelectedCount == 0) return;
    TCellWork work(this);
    std::optional<TProgress> progress;
    if (SelectedCount > 1) progress.emplace("Making list of " + FileMasks, SelectedCount, false);
    DrawCellFrame();
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] != "+") continue;
        DrawCell(i, work, true);
        PaintCellMark(i, kSelectedMark);
        Image1->Update();
        if (progress) progress->UnitDone(false);
    }
}

void TListForm::FormDeactivate(TObject*)
{
    if (!FrameForm->Busy && FrameForm->MDIChildCount() > 1) FrameForm->EnableViewButtons();
}

// ---------------------------------------------------------------- file commands

void TListForm::CompactList()
{
    RestoreNormal();
    int removed = 0;
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] == "-") ++removed;
        else if (FlagList->Strings[i] == "+") SetMark(i, false);
    }
    CurrentIndex = 0;
    SelectedCount = 0;
    if (removed == 0) return;
    std::vector<int> keep; // the entries that stay, in order
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] != "-") keep.push_back(i);
    const int s = ThumbSize, cw = s + 10, ch = s + 25;
    const int kept = int(keep.size());
    const int rows = kept == 0 ? 1 : (kept + Columns - 1) / Columns;
    const int w = cw * Columns, h = ch * rows;
    std::unique_ptr<TBitmap> fresh = TCellWork::NewWorkBitmap();
    fresh->Width = w;
    fresh->Height = h;
    TCanvas* c = fresh->Canvas;
    c->Rectangle(0, 0, w, h);
    // The cells go to places of their own, so they are copied side by side; a grid of
    // thousands is larger than the caches, and one thread could not keep its memory busy.
    TBitmap* grid = Image1->Picture->Bitmap;
    const std::vector<uint32_t*> from = filters::RowsOf(grid), to = filters::RowsOf(fresh.get());
    filters::TUnitPool(kept, [&](int j) {
        const int i = keep[size_t(j)];
        const int xi = (i % Columns) * cw, yi = (i / Columns) * ch;
        const int xj = (j % Columns) * cw, yj = (j / Columns) * ch;
        for (int y = 0; y < s + 24; ++y)
            std::memcpy(to[size_t(yj + y)] + xj, from[size_t(yi + y)] + xi, size_t(s + 9) * sizeof(uint32_t));
    }).WaitForAll();
    fresh->Changed();
    // The grid's bitmap takes the new one's size with its pixels below: sizing it first would
    // only copy pixels that are about to go.
    Image1->Width = w;
    Image1->Height = h;
    FitClientToGrid(w, h);
    Image1->AutoSize = false;
    Image1->Stretch = true;
    Image1->Picture->Bitmap = fresh.get();
    // The "-" entries leave the four lists in one pass: one deletion at a time moves the
    // rest of each list every time.
    for (TStringList* list : {NameList, SizeList, CommentList, FlagList}) {
        TStringList rest;
        for (int i : keep) rest.Add(list->Strings[i]);
        list->Assign(rest);
    }
    FileCount = kept;
    RefreshOverview();
}

// One question for all, then each file to the trash on its own: an entry leaves the list only
// when its file went, so the list never keeps an entry whose file is gone.
void TListForm::Delete1Click(TObject*)
{
    if (SelectedCount == 0) return;
    const AnsiString question = SelectedCount == 1
        ? AnsiString("この項目をごみ箱に移動しますか？")
        : "これらの " + IntToStr(SelectedCount) + " 個の項目をごみ箱に移動しますか？";
    if (MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) return;
    int n = 0;
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] != "+") continue;
        if (win::MoveToTrash((ListFolder + NameList->Strings[i]).str())) {
            FlagList->Strings[i] = "-";
            ++n;
        } else {
            ShowMessage(NameList->Strings[i] + " は、削除出来ません。");
        }
    }
    if (n > 0) CompactList();
    ShowMessage(IntToStr(n) + " 個のファイルを削除しました。");
}

void TListForm::Rename1Click(TObject*)
{
    if (FileCount <= 0 || LastClickIndex >= FileCount) return;
    const AnsiString old = NameList->Strings[CurrentIndex];
    AnsiString answer = old;
    if (!InputQuery("ファイル名の変更 - " + old, "新しいファイル名を入力して下さい。", answer)) return;
    if (answer == old) return;
    // A name into another folder would leave the entry naming a file that is not listed there.
    const std::string bytes = answer.str();
    const bool plain = !bytes.empty() && bytes != "." && bytes != ".." && bytes.find('/') == std::string::npos;
    if (!plain || !win::MoveFileA((ListFolder + old).str(), (ListFolder + answer).str())) {
        ShowMessage(old + " は、ファイル名を変更出来ません。");
        return;
    }
    NameList->Strings[CurrentIndex] = answer;
    PaintCellMark(CurrentIndex, FlagList->Strings[CurrentIndex] == "+" ? kSelectedMark : clBtnFace);
    RefreshOverview();
}

void TListForm::Copy1Click(TObject*) { CopyOrMoveSelected(false); }

void TListForm::Move1Click(TObject*) { CopyOrMoveSelected(true); }

void TListForm::CopyOrMoveSelected(bool move)
{
    if (SelectedCount == 0) return;
    auto dialog = std::make_unique<TDirectoryListForm>(this);
    DirectoryListForm = dialog.get();
    dialog->Caption = move ? "選択されているﾌｧｲﾙの移動先を入力して下さい。" : "選択されているﾌｧｲﾙのｺﾋﾟｰ先を入力して下さい。";
    dialog->Label1->Caption = move ? "移動先ﾌｫﾙﾀﾞ : " : "ｺﾋﾟｰ先ﾌｫﾙﾀﾞ : ";
    const int result = dialog->ShowModal();
    AnsiString dest = dialog->Folder();
    dialog.reset();
    DirectoryListForm = nullptr;
    if (result != mrOk) return;
    if (dest != "" && dest.str().back() != '/') dest += "/";
    // The folder under any spelling ("..", a link to it) is the same folder.
    const std::string folder = dest.str();
    if (win::SameFile(folder, ListFolder.str())) {
        ShowMessage(move ? "同じフォルダには、移動出来ません。" : "同じフォルダには、コピー出来ません。");
        return;
    }
    if (move && win::PathExists(folder) && !win::SameFileSystem(folder, ListFolder.str())) {
        ShowMessage("異なるドライブ間でのファイルの移動は、出来ません。");
        return;
    }
    int count = 0;
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] != "+") continue;
        const AnsiString name = NameList->Strings[i];
        const std::string src = (ListFolder + name).str(), dst = (dest + name).str();
        const bool exists = win::PathExists(dst);
        if (move) {
            if (exists) {
                ShowMessage(name + " と同名のファイルが移動先に存在しますので移動は出来ません。");
                continue;
            }
            if (!win::MoveFileA(src, dst)) {
                ShowMessage(name + " は、移動出来ません。");
                continue;
            }
            FlagList->Strings[i] = "-";
        } else {
            if (exists && MessageDlg(name + " は、コピー先に存在します。上書きしますか？", mtConfirmation,
                                     TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
                continue;
            // One file under two names is never copied onto itself.
            if ((exists && win::SameFile(src, dst)) || !win::CopyFileA(src, dst, !exists)) {
                ShowMessage(name + " は、コピー出来ません。");
                continue;
            }
        }
        ++count;
    }
    if (move && count > 0) CompactList();
    ShowMessage(IntToStr(count) + (move ? " 個のファイルを移動しました。" : " 個のファイルをコピーしました。"));
}

void TListForm::Close1Click(TObject*)
{
    if (SelectedCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") FlagList->Strings[i] = "-";
    CompactList();
    FrameForm->StatusBar1->Panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
}

// ---------------------------------------------------------------- output

void TListForm::HideMarks()
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") PaintCellMark(i, clBtnFace);
}

void TListForm::ShowMarks()
{
    if (FileCount == 0) return;
    for (int i = 0; i < FileCount; ++i)
        if (FlagList->Strings[i] == "+") PaintCellMark(i, kSelectedMark);
}

void TListForm::OutputGrid(void (TViewForm::*command)(TObject*), TObject* Sender, bool askFirst)
{
    if (FileCount == 0) return;
    TFrameForm* f = FrameForm;
    f->Busy = true;
    if (askFirst && MessageDlg("このファイル一覧画面を画像ファイルとして保存します。", mtConfirmation,
                               TMsgDlgButtons{mbOK, mbCancel}, 0) != mrOk) {
        f->Busy = false;
        return;
    }
    RestoreNormal();
    HideMarks();
    const int left = Screen->Width / 2 - f->Left - 76, top = Screen->Height / 2 - f->Top - 130;
    // However the command ends (a printer error raises), the window before it is current again,
    // the marks come back and the program is free: declared first, this runs last.
    struct TAfter {
        TListForm* list;
        TViewForm* previous;
        ~TAfter()
        {
            ActiveView = previous;
            list->ShowMarks();
            FrameForm->Busy = false;
        }
    } after{this, ActiveView};
    auto view = std::make_unique<TViewForm>(this);
    ActiveView = view.get();
    view->Left = left;
    view->Top = top;
    TImage* own = view->Image1;
    view->Image1 = Image1;
    // The window's own control goes back before it is freed, whatever the command did.
    struct Restore {
        TViewForm* view;
        TImage* own;
        ~Restore() { view->Image1 = own; }
    };
    Restore back{view.get(), own};
    (view.get()->*command)(Sender);
}

void TListForm::Savelist1Click(TObject* Sender) { OutputGrid(&TViewForm::Save1Click, Sender, true); }

void TListForm::Preview1Click(TObject* Sender) { OutputGrid(&TViewForm::Preview1Click, Sender, false); }

void TListForm::Print2Click(TObject* Sender) { OutputGrid(&TViewForm::Print2Click, Sender, false); }

void TListForm::Setup1Click(TObject* Sender) { OutputGrid(&TViewForm::Setup1Click, Sender, false); }

void TListForm::CopytoClipboard11Click(TObject*)
{
    HideMarks();
    Clipboard()->Assign(Image1->Picture->Bitmap);
    ShowMarks();
}
