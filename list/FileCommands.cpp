// The file commands on the selected files (trash, rename, copy, move, close), and the
// compaction that closes the gaps they leave in the grid.
#include "MdiList.h"

#include "frame/MdiFrame.h"
#include "view/FileTransfer.h"
#include "view/Filters.h"
#include "win/FileOperation.h"
#include "win/Files.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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
    const TTransferKind kind = move ? TTransferKind::Move : TTransferKind::Copy;
    const std::optional<TDestination> to = AskDestination(
        this, kind, move ? "選択されているﾌｧｲﾙの移動先を入力して下さい。" : "選択されているﾌｧｲﾙのｺﾋﾟｰ先を入力して下さい。");
    if (!to) return;
    // The folder under any spelling ("..", a link to it) is the same folder.
    const std::string folder = to->folder.str();
    if (!MayTransfer(kind, win::SameFile(folder, ListFolder.str()), folder, ListFolder.str())) return;
    int count = 0;
    for (int i = 0; i < FileCount; ++i) {
        if (FlagList->Strings[i] != "+") continue;
        const AnsiString name = NameList->Strings[i];
        if (TransferNamedFile(kind, name, (ListFolder + name).str(), (to->folder + name).str()) != TTransferResult::Done)
            continue;
        if (move) FlagList->Strings[i] = "-";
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
