// The thumbnail list: an MDI child that shows the picture files of one folder as a grid.
#pragma once

#include "graphics/Bitmap.h"
#include "graphics/Picture.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;

constexpr TColor kSelectedMark = 0xFF0000;

class TDecodeAhead;
class TViewForm;

class TListForm : public TForm {
public:
    VCL_CLASS(TListForm)
    explicit TListForm(TComponent* Owner);
    ~TListForm() override;

    TImage* Image1 = nullptr;
    TFontDialog* FontDialog1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Close1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Move1 = nullptr;
    TMenuItem* Rename1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* Print1 = nullptr;
    TMenuItem* Print2 = nullptr;
    TMenuItem* Preview1 = nullptr;
    TMenuItem* Setup1 = nullptr;
    TMenuItem* Savelist1 = nullptr;
    TMenuItem* CopytoClipboard11 = nullptr;
    TMenuItem* Option1 = nullptr;
    TMenuItem* Size1 = nullptr;
    TMenuItem* Comment1 = nullptr;
    TMenuItem* Font1 = nullptr;
    TMenuItem* Square1 = nullptr;
    TMenuItem* Selectall1 = nullptr;
    TMenuItem* Revers1 = nullptr;
    TMenuItem* Clear1 = nullptr;
    TMenuItem* Escape1 = nullptr;

    // Members, in declared order.
    int32_t ThumbSize = 0;
    int32_t Columns = 0;
    int32_t FileCount = 0;
    int32_t MaxGridWidth = 0;
    int32_t CurrentIndex = 0;
    int32_t LastClickIndex = 0;
    int32_t SelectedCount = 0;
    AnsiString ListFolder;
    AnsiString FileMasks;
    TStringList* NameList = nullptr;
    TStringList* SizeList = nullptr;
    TStringList* CommentList = nullptr;
    TStringList* FlagList = nullptr;
    TBitmap* CellBitmap = nullptr;
    TMetafile* CellMetafile = nullptr;
    TIcon* CellIcon = nullptr;

    // Window and file model.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // A close mid-build would free what the build is using.
    bool CloseQuery() override;
    void ScanFolder();

    // Building and drawing the cells.
    void BuildThumbnails();
    int LoadThumbnailSource(AnsiString path, TBitmap* target);
    void DrawCellFrame();
    void PaintCellMark(int index, TColor colour);

    // Selection and opening.
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1DblClick(TObject* Sender);
    void Open1Click(TObject* Sender);
    void Selectall1Click(TObject* Sender);
    void Revers1Click(TObject* Sender);
    void Clear1Click(TObject* Sender);
    void Escape1Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void FormActivate(TObject* Sender);

    // Size, caption font, square crop, caption mode and comments.
    void Size1Click(TObject* Sender);
    void Comment1Click(TObject* Sender);
    void Font1Click(TObject* Sender);
    void Square1Click(TObject* Sender);
    void ToggleNameCaption();
    void RedrawSelected();
    void FormDeactivate(TObject* Sender);

    // File commands and removing entries from the list.
    void CompactList();
    void Delete1Click(TObject* Sender);
    void Rename1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Move1Click(TObject* Sender);
    void Close1Click(TObject* Sender);

    // The grid as a picture: saved, previewed, printed, on the clipboard, without marks.
    void HideMarks();
    void ShowMarks();
    void Savelist1Click(TObject* Sender);
    void Preview1Click(TObject* Sender);
    void Print2Click(TObject* Sender);
    void Setup1Click(TObject* Sender);
    void CopytoClipboard11Click(TObject* Sender);

    // A maximized window takes its normal size.
    void RestoreNormal();

private:
    // The work bitmaps of one pass over cells: the picture read, and its square crop.
    struct TCellWork;
    // During a build: the JPEG and TIFF files read ahead of the cell being drawn.
    std::unique_ptr<TDecodeAhead> decodeAhead_;
    int Rows() const;
    // The client area for a grid of gw x gh: whole cells within four fifths of the screen.
    void FitClientToGrid(int gw, int gh);
    // The two dark lines along the bottom and the right, `inset` pixels in from the cell's edge
    // (the frame's are 2 in, each without its end point).
    void DrawShadow(TCanvas* canvas, int inset);
    void DrawCaption(int index);
    void PlaceThumbnail(TCellWork& work);
    // Reads entry `index` into the cell and copies the cell into its grid slot; the comment
    // redraw draws its own shadow lines first.
    void DrawCell(int index, TCellWork& work, bool outerShadow);
    void CopyCellToGrid(int index);
    void SetMark(int index, bool selected);
    void RefreshOverview();
    void CopyOrMoveSelected(bool move);
    // Runs an image window's command on the grid, lent to a temporary window.
    void OutputGrid(void (TViewForm::*command)(TObject*), TObject* Sender, bool askFirst);
};

// The work objects of one pass over cells, freed when the pass ends.
struct TListForm::TCellWork {
    TListForm* list;
    std::unique_ptr<TBitmap> picture = NewWorkBitmap();
    std::unique_ptr<TBitmap> square;

    explicit TCellWork(TListForm* l);
    ~TCellWork();
    TCellWork(const TCellWork&) = delete;
    TCellWork& operator=(const TCellWork&) = delete;

    static std::unique_ptr<TBitmap> NewWorkBitmap();
};

extern TListForm* ListForm;

// The open list, when maximized, takes its normal size first: a window that opens or is sized
// beside a maximized child would be maximized with it.
void RestoreListNormal();

// "  " + K + "KB": K kilobytes rounded to the nearest, and at least 1 for any byte at all.
AnsiString ListSizeText(uint64_t bytes);
// The masks a list of the dialog's file type shows, separated by blanks; "" for an unknown type.
AnsiString ListMasks(int filterIndex);
// Whether `name` matches the mask (* and ?, letters in either case; "*.*" matches every name).
bool MatchesListMask(const std::string& name, const std::string& mask);

// One listed file.
struct TListEntry {
    std::string name;
    uint64_t size = 0;
};
// The regular files of `folder` (links to them too) that match one of the blank-separated
// masks, in the locale's order with case ignored; names equal under it in byte order.
std::vector<TListEntry> ScanListFolder(const std::string& folder, const std::string& masks);

// Where a picture of w x h goes in a thumbnail box of side s at (5, 5): the part of it
// taken (source) and where it is drawn (dest). Empty dest: nothing is drawn.
struct TThumbPlacement {
    TRect source;
    TRect dest;
};
TThumbPlacement PlaceInThumbBox(int w, int h, int s, int32_t squareMode);
