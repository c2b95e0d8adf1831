// The options: thumbnail size and grid width, caption font, square crop, caption mode, and
// the comments of the selected files.
#include "MdiList.h"

#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "list/ListSize.h"

#include <cstdio>
#include <optional>

namespace {

// A grid backup of the list's own: created anew, never over a file that is there.
AnsiString CreateGridBackup()
{
    for (int n = 0; n < 100; ++n) {
        const AnsiString path = FrameForm->WindowsDir + "/Tempzb" + IntToStr(n) + ".bmp";
        // With "x" the open fails if the name exists, so the loop goes on to the next of
        // Tempzb0.bmp to Tempzb99.bmp. The empty file stays behind to hold the name until the grid
        // is saved into it. When no name can be had, the empty result makes Size1Click go on
        // without a backup.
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
        // Unreadable numbers are reported only after OK; a cancelled dialog ends silently.
        if (r == mrOk) ShowMessage("入力値が正しくありません。");
        return;
    }
    if (r != mrOk) return;
    if (size == ThumbSize && width == MaxGridWidth) return;
    ClampListSize(size, width);

    const int oldSize = ThumbSize, oldWidth = MaxGridWidth, oldColumns = Columns;
    // The settings, the fields and the cell bitmap change together, so the same call can put the
    // old sizes back after a failure.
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
    // Saved before FormShow blanks the grid, and only for larger thumbnails. Without a backup, a
    // refused size is answered by building the cells again at the old size.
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
    // FormShow does not clear Tag, so -1 still stands after the second call with the old sizes.
    // The tests below read it as "the new size was refused".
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
    // A restored picture already holds the old cells, so reading the files again is skipped.
    if (!restored) {
        if (Tag == -1) ShowMessage("サムネイルのサイズが大きすぎます。");
        BuildThumbnails();
        RefreshOverview();
    }
    if (!backup.IsEmpty()) std::remove(backup.c_str());
    f->StatusBar1->Panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
    // Clears a -1, which the next size change would otherwise take for a failure of its own.
    Tag = 1;
}

void TListForm::Comment1Click(TObject*)
{
    if (SelectedCount == 0) return;
    RestoreNormal();
    AnsiString text;
    // The first non-empty comment among the selected files is offered as the starting text. The
    // answer then replaces the comment of each selected file, and an empty answer removes them.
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
    // Swaps 0 and 1; another value stays as it is, though the cells are still rebuilt.
    if (f->CfgListSizes == 0 || f->CfgListSizes == 1) f->CfgListSizes = 1 - f->CfgListSizes;
    BuildThumbnails();
    RefreshOverview();
}

// Redraws the selected cells alone, leaving the others in the grid untouched. SelectedCount must
// agree with the number of "+" flags, as it is the progress total.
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
        // Painted after DrawCell, which copies the cell into the grid slot where the mark goes.
        PaintCellMark(i, kSelectedMark);
        Image1->Update();
        if (progress) progress->UnitDone(false);
    }
}

void TListForm::FormDeactivate(TObject*)
{
    if (!FrameForm->Busy && FrameForm->MDIChildCount() > 1) FrameForm->EnableViewButtons();
}
