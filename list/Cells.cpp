// Building and drawing the cells: each file read into its thumbnail box, the caption, the
// frame and the selection mark, and the whole grid under the progress window.
#include "MdiList.h"

#include "frame/MdiFrame.h"
#include "frame/PictureReader.h"
#include "frame/Timer.h"
#include "list/DecodeAhead.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Works out which part of a w by h picture goes where in a box of side s, whose corner lies at 5,5
// in the cell. A picture that fits is centred at its own size, whatever the square mode.
TThumbPlacement PlaceInThumbBox(int w, int h, int s, int32_t squareMode)
{
    TThumbPlacement p;
    p.source = Rect(0, 0, w, h);
    if (w <= s && h <= s) {
        const int x = 5 + (s - w) / 2, y = 5 + (s - h) / 2;
        p.dest = Rect(x, y, x + w, y + h);
    } else if (squareMode == 0) {
        // The longer side fills the box and the other is scaled and centred. With s 80, a 400 by
        // 300 picture gets dh 60 and y 15, so it covers rows 15 to 75.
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
        // Cuts the middle square out of the longer side: 300 by 200 gives m 200 and source columns
        // 50 to 250. A short side below s is not enlarged: 200 by 50 in a box of 80 puts a
        // 50-pixel square at 20,20.
        p.source = w > h ? Rect((w - m) / 2, 0, (w - m) / 2 + m, m) : Rect(0, (h - m) / 2, m, (h - m) / 2 + m);
        if (m < s) {
            const int at = 5 + (s - m) / 2;
            p.dest = Rect(at, at, at + m, at + m);
        } else {
            p.dest = Rect(5, 5, 5 + s, 5 + s);
        }
    } else {
        // Any other mode gives an empty target for a picture too large for the box, and
        // PlaceThumbnail then draws nothing.
        p.dest = Rect(0, 0, 0, 0);
    }
    return p;
}

TListForm::TCellWork::TCellWork(TListForm* l)
    : list(l), square(FrameForm->CfgListSquare == 1 ? NewWorkBitmap() : nullptr)
{
    // Both objects hang on the list's own members, where LoadThumbnailSource picks them up, but
    // this object owns them: its destructor deletes them and nulls the pointers.
    if (FrameForm->OpenListDialog->FilterIndex > 6) list->CellIcon = new TIcon;
    list->CellMetafile = new TMetafile;
}

TListForm::TCellWork::~TCellWork()
{
    delete list->CellMetafile;
    list->CellMetafile = nullptr;
    delete list->CellIcon;
    list->CellIcon = nullptr;
}

std::unique_ptr<TBitmap> TListForm::TCellWork::NewWorkBitmap()
{
    auto b = std::make_unique<TBitmap>();
    b->Canvas->Pen->Color = clBtnFace;
    b->Canvas->Brush->Color = clBtnFace;
    b->Canvas->Brush->Style = bsSolid;
    return b;
}

// Prepares the shared CellBitmap before a run of cells. DrawCell repaints the inside and the
// shadow but not the white edge, which carries over from one cell to the next.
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
    // The font height is added because it is normally negative: with ThumbSize 80 and height -12
    // the text starts at 87, just under the box. A very tall font is held at the top of the cell.
    const int y = std::max(0, ThumbSize + 19 + FontDialog1->Font->Height);
    c->TextOut(5, y, text);
    c->Brush->Style = bsSolid;
}

void TListForm::CopyCellToGrid(int index)
{
    const int w = CellBitmap->Width, h = CellBitmap->Height;
    // Cells run row by row: with 4 columns, index 6 is column 2 of row 1, so a 90 by 105 cell goes
    // to 180,105.
    const int x = (index % Columns) * w, y = (index / Columns) * h;
    Image1->Canvas->CopyRect(Rect(x, y, x + w - 1, y + h - 1), CellBitmap->Canvas, Rect(0, 0, w - 1, h - 1));
}

// Recolours a cell already drawn, without decoding its file again: the cell is fetched back from
// the grid and four bands are painted around the thumbnail box. The lower band covers the caption,
// so that is drawn anew, then the shadow, which a long caption may have crossed.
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
    // StretchDraw takes a whole bitmap, so a cropped picture first has its middle square copied
    // out at full size. An uncropped one skips the copy.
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
    // CellBitmap still holds the cell drawn before, so the inside is wiped first. If the file
    // cannot be read, the box stays blank and the caption is still drawn.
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
    // The work bitmap is the cell's to draw from: read straight into it, on the list's colour.
    TPictureReading how;
    how.background = clBtnFace;
    how.metafileOnBackground = true;
    // Gives false when no build is running or the path is not the next one queued. The path must
    // match the queued string exactly, so both are made as ListFolder plus the name.
    how.readAhead = [this](const AnsiString& p, TKitPicture& picture) {
        return decodeAhead_ && decodeAhead_->Take(p.str(), picture);
    };
    how.metafile = CellMetafile;
    how.programIcon = CellIcon;
    return ReadPictureFile(path, target, how) ? 0 : -1;
}

void TListForm::BuildThumbnails()
{
    // Also keeps TProgress from getting zero units, by which UnitDone would divide.
    if (FileCount == 0) return;
    const int s = ThumbSize;
    TCellWork work(this);
    std::optional<TProgress> progress;
    progress.emplace("Making list of " + FileMasks, FileCount, Tag == 0);
    DrawCellFrame();
    // The kit's files are decoded ahead on worker threads; the cells are still drawn in order.
    std::vector<std::string> ahead(static_cast<size_t>(FileCount));
    // Files the kit does not read leave an empty string, which TDecodeAhead drops, so the queue
    // keeps the order in which the cells ask for their pictures.
    for (int i = 0; i < FileCount; ++i)
        if (ReadsWithKit(ExtractFileExt(NameList->Strings[i]).AnsiUpperCase()))
            ahead[size_t(i)] = (ListFolder + NameList->Strings[i]).str();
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
    // A cancelled first build keeps only the cells finished so far. If 10 of 100 were drawn, all
    // four lists are cut to 10 entries so their indexes still agree, and the grid shrinks to the
    // rows left. FileCount must be cut before Rows() is asked.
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
    // After a cancel this waits for readings still running and frees the pictures nobody took. The
    // progress window closes only afterwards, so Busy holds until the workers are done.
    decodeAhead_.reset();
    progress.reset();
    // Set last, since Tag 0 is what allows cancelling and trimming above; later builds run to the
    // end.
    Tag = 1;
}
