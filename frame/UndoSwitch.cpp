// The undo switch of the Window menu and the command bar.
#include "MdiFrame.h"

#include "view/MdiView.h"
#include "view/Text.h"

// The menu item and the toggle button show the switch; the button is pressed or released
// only when its state differs.
void TFrameForm::ApplyUndoSwitch()
{
    EnableUndo1->Checked = CfgCanUndo;
    EnableUndo1->Caption = CfgCanUndo ? "ｱﾝﾄﾞｳを無効に(&E)" : "ｱﾝﾄﾞｳを有効に(&E)";
    if (SpeedButton48->Down != CfgCanUndo) SpeedButton48->Down = CfgCanUndo;
    SpeedButton48->Hint = CfgCanUndo ? "ｱﾝﾄﾞｳを無効にする" : "ｱﾝﾄﾞｳを有効にする";
}

void TFrameForm::EnableUndo1Click(TObject*)
{
    CfgCanUndo = !CfgCanUndo;
    ApplyUndoSwitch();
    ClearUndoTable();
    TViewForm* view = ImageWindowCount() > 0 && ActiveView && ActiveView->IsActiveForm() ? ActiveView : nullptr;
    if (!CfgCanUndo) {
        SpeedButton47->Enabled = false;
        if (view) view->Undo1->Enabled = false;
    } else if (view) {
        // The first copy of the picture, without a step, and without the selection's frame.
        if (AreaMode) view->PutSelectionBack();
        view->UpdateImageState(true);
        if (AreaMode) view->DrawSelectionFrame();
        TTextForm::ShowInSelection();
    }
}
