// Selecting cells with the mouse and the Ctrl keys, opening the files, and what the list
// does to the main window when it becomes the active child.
#include "MdiList.h"

#include "frame/MdiFrame.h"
#include "view/Histgram.h"
#include "view/MdiView.h"

#include <algorithm>

// Keeps the selection in step across the "+" or " " flags in FlagList, the marks painted on the
// grid picture, and SelectedCount. SetMark changes a cell's flag and its mark but not the count,
// so callers adjust SelectedCount themselves and then call RefreshOverview. Mouse presses, menu
// commands and Ctrl keys all end in SetMark when they change the selection. The mouse, key and
// open handlers do nothing while FrameForm->Busy is set, as it is during grid output.
void TListForm::SetMark(int index, bool selected)
{
    FlagList->Strings[index] = selected ? "+" : " ";
    PaintCellMark(index, selected ? kSelectedMark : clBtnFace);
}

void TListForm::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FrameForm->Busy) return;
    // A double click leaves Tag at 2; the next press only resets it, so that press changes neither
    // the selection nor the current cell.
    if (Tag == 2) {
        Tag = 1;
        return;
    }
    // With ThumbSize 100 and 5 columns a cell is 110 by 125 pixels, so a press at (250, 130) is
    // row 1, column 2, index 7.
    const int idx = (Y / (ThumbSize + 25)) * Columns + X / (ThumbSize + 10);
    // Stored before the range test, so a double click past the last file is recognised there,
    // while CurrentIndex keeps the last valid cell.
    LastClickIndex = idx;
    if (idx < 0 || idx >= FileCount) return;
    const int old = CurrentIndex;
    CurrentIndex = idx;
    const int lo = std::min(old, idx), hi = std::max(old, idx);
    if (Button == mbLeft) {
        if (Shift.Contains(ssShift)) {
            for (int i = lo; i <= hi; ++i) {
                // Cells already marked are skipped, or SelectedCount would count them twice.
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
    // Every flag was flipped, so 3 selected of 10 become 7.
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
    // Letter keys arrive as their upper-case codes, with or without Shift.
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
    // Text mode is tested first and wins if both modes are on.
    if (f->TextMode && ActiveView) ActiveView->Text1Click(this);
    else if (f->AreaMode && ActiveView) ActiveView->Areasetting1Click(this);
    TStatusPanels* panels = f->StatusBar1->Panels;
    panels->Items(0)->Text = IntToStr(Image1->Width) + " * " + IntToStr(Image1->Height);
    panels->Items(1)->Text = "";
    panels->Items(4)->Text = "";
    RefreshOverview();
    if (f->CfgHistgram && HistgramForm) HistgramForm->DrawAxesOnly();
}
