#include "Control.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "graphics/Bitmap.h"
#include "list/MdiList.h"
#include "vcl/Dialogs.h"
#include "view/MdiView.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

TControlForm* ControlForm = nullptr;

namespace {

namespace fs = std::filesystem;

// The pen mode and raster operation that each radio button stands for, in button order.
struct TModeButton {
    int button;
    int32_t value;
};

const TModeButton kPenModeButtons[16] = {
    {1, pmCopy},     {2, pmNop},       {3, pmBlack},          {4, pmWhite},
    {5, pmNotCopy},  {6, pmNot},       {7, pmMerge},          {8, pmMask},
    {9, pmXor},      {10, pmNotMerge}, {11, pmNotMask},       {12, pmNotXor},
    {13, pmMergePenNot}, {14, pmMergeNotPen}, {15, pmMaskPenNot}, {16, pmMaskNotPen},
};

const TModeButton kCopyModeButtons[15] = {
    {17, cmSrcCopy},    {18, cmPatCopy},    {19, cmBlackness},   {20, cmWhiteness},
    {21, cmNotSrcCopy}, {22, cmDstInvert},  {23, cmMergeCopy},   {24, cmMergePaint},
    {25, cmNotSrcErase}, {26, cmPatInvert}, {27, cmPatPaint},    {28, cmSrcAnd},
    {29, cmSrcErase},   {30, cmSrcInvert},  {31, cmSrcPaint},
};

// Only the names the undo history writes: a wrong temporary folder must not cost the user
// any other file.
bool IsUndoFileName(const std::string& name)
{
    const std::string head = "Undo", tail = ".bmp";
    if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
    const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (number.size() > 1 && number[0] == '0') return false;
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The undo files of the temporary folder: plain files only, links not followed.
std::vector<fs::directory_entry> UndoFiles()
{
    std::vector<fs::directory_entry> files;
    if (FrameForm->TempDir.IsEmpty()) return files;
    std::error_code ec;
    for (fs::directory_iterator it(FrameForm->TempDir.str(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular && IsUndoFileName(it->path().filename().string()))
            files.push_back(*it);
    }
    return files;
}

// The text must be a whole number the up-down allows.
bool BoxHoldsValue(TEdit* edit, TUpDown* updown)
{
    int value = 0;
    return TryStrToInt(edit->Text, value) && value >= updown->Min && value <= updown->Max;
}

// An emptied history has nothing to undo, on the bar or in the window's menu.
void ForgetUndoHistory()
{
    FrameForm->ClearUndoTable();
    FrameForm->SpeedButton47->Enabled = false;
    if (ImageWindowCount() > 0 && ActiveView && ActiveView->IsActiveForm()) ActiveView->Undo1->Enabled = false;
}

// The form keeps pointers to the names of its fields: these live as long as the program.
const std::vector<std::string>& Numbered(const std::string& head, int count)
{
    static std::map<std::string, std::vector<std::string>> names;
    auto& list = names[head];
    for (int i = static_cast<int>(list.size()) + 1; i <= count; ++i) list.push_back(head + std::to_string(i));
    return list;
}

// The total as the undo tab shows it: " 1Byte", " n" + "Bytes" below 1 KB, else whole KB.
AnsiString UndoSizeText(uint64_t total)
{
    if (total == 1) return " 1Byte";
    if (total >= 2 && total < 1024) return " " + IntToStr(static_cast<int>(total)) + "Bytes";
    return AnsiString(" " + std::to_string(total / 1024) + "KB");
}

} // namespace

TControlForm::TControlForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TControlForm> handlers[] = {
        Event("FormShow", &TControlForm::FormShow),
        Event("FormCloseQuery", &TControlForm::FormCloseQuery),
        Event("Button3Click", &TControlForm::Button3Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("PageControl1", PageControl1);
    Field("TabSheet1", TabSheet1);
    Field("TabSheet2", TabSheet2);
    Field("TabSheet3", TabSheet3);
    Field("Panel1", Panel1);
    Field("Panel2", Panel2);
    Field("Panel3", Panel3);
    Field("Panel4", Panel4);
    Field("Panel5", Panel5);
    Field("Panel6", Panel6);
    Field("Panel7", Panel7);
    for (int i = 1; i <= 21; ++i) Field(Numbered("Label", 21)[i - 1].c_str(), Label[i]);
    for (int i = 1; i <= 31; ++i) Field(Numbered("RadioButton", 31)[i - 1].c_str(), RadioButton[i]);
    Field("Edit1", Edit1);
    Field("UpDown1", UpDown1);
    Field("Edit2", Edit2);
    Field("UpDown2", UpDown2);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Button3", Button3);
    InitForm("Control");
}

void TControlForm::ShowUndoFiles()
{
    uint64_t total = 0;
    const auto files = UndoFiles();
    for (const auto& file : files) {
        std::error_code ec;
        const uintmax_t size = file.file_size(ec);
        if (!ec) total += size;
    }
    Panel3->Caption = " " + IntToStr(static_cast<int>(files.size())) + "個";
    Panel4->Caption = UndoSizeText(total);
}

void TControlForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    UpDown1->Position = std::clamp<int>(f->CfgMaxUndoCount, UpDown1->Min, UpDown1->Max);
    ShowUndoFiles();

    // Only the low byte holds the mode; anything outside the table is the default.
    const int penMode = static_cast<int8_t>(f->CfgPenMode & 0xFF);
    auto pen = std::find_if(std::begin(kPenModeButtons), std::end(kPenModeButtons),
                            [&](const TModeButton& b) { return b.value == penMode; });
    RadioButton[pen != std::end(kPenModeButtons) ? pen->button : 1]->Checked = true;

    UpDown2->Position = std::clamp<int>(f->CfgVaguePaint, UpDown2->Min, UpDown2->Max);

    auto copy = std::find_if(std::begin(kCopyModeButtons), std::end(kCopyModeButtons),
                             [&](const TModeButton& b) { return b.value == f->CfgCopyMode; });
    RadioButton[copy != std::end(kCopyModeButtons) ? copy->button : 17]->Checked = true;
}

void TControlForm::Button3Click(TObject*)
{
    ForgetUndoHistory();
    int deleted = 0;
    for (const auto& file : UndoFiles()) {
        std::error_code ec;
        if (fs::remove(file.path(), ec)) ++deleted;
    }
    // A fresh count: a file that could not go is not reported gone.
    ShowUndoFiles();
    ShowMessage(IntToStr(deleted) + " 個のファイルを削除しました。");
}

void TControlForm::FormCloseQuery(TObject*, bool& CanClose)
{
    if (ModalResult != mrOk) return;
    if (!BoxHoldsValue(Edit1, UpDown1) || !BoxHoldsValue(Edit2, UpDown2)) {
        ShowMessage("入力値が正しくありません。");
        CanClose = false;
        return;
    }
    TFrameForm* f = FrameForm;
    if (UpDown1->Position != f->CfgMaxUndoCount) {
        f->CfgMaxUndoCount = UpDown1->Position;
        ForgetUndoHistory();
    }

    auto checked = [&](const TModeButton& b) { return RadioButton[b.button]->Checked.get(); };
    auto pen = std::find_if(std::begin(kPenModeButtons), std::end(kPenModeButtons), checked);
    f->CfgPenMode = pen != std::end(kPenModeButtons) ? pen->value : pmCopy;

    f->CfgVaguePaint = UpDown2->Position;

    auto copy = std::find_if(std::begin(kCopyModeButtons), std::end(kCopyModeButtons), checked);
    f->CfgCopyMode = copy != std::end(kCopyModeButtons) ? copy->value : cmSrcCopy;
}

// ---------------------------------------------------------------- opening

void TFrameForm::Control1Click(TObject*)
{
    RestoreListNormal();
    if (ImageWindowCount() > 0 && ActiveView) {
        if (ActiveView->WindowState == wsMaximized) ActiveView->WindowState = wsNormal;
        // The mode stays off after the dialog.
        ActiveView->LeaveModes();
    }
    ControlForm = new TControlForm(this);
    ControlForm->ShowModal();
    delete ControlForm;
    ControlForm = nullptr;
}

void TFrameForm::SpeedButton44Click(TObject* Sender) { Control1Click(Sender); }
