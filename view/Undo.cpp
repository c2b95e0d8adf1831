// The undo history: steps recorded by the image window that owns it, pictures in files.
#include "MdiView.h"

#include "frame/MdiFrame.h"
#include "view/Histgram.h"
#include "view/OverView.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kTries = 5;

// The registry's depth is not checked when it is read; the table has room for 100 steps.
int UndoDepth() { return std::clamp<int>(FrameForm->CfgMaxUndoCount, 10, kUndoTableSize); }

std::string StepFile(int i) { return (FrameForm->TempDir + "/Undo" + IntToStr(i) + ".bmp").str(); }

// Up to five tries of `attempt`, each after the pause; true at the first that raises nothing.
bool TryFiveTimes(const std::function<void()>& attempt)
{
    for (int i = 0; i < kTries; ++i) {
        PauseBeforeUndoTry();
        try {
            attempt();
            return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

// Renames a file without ever replacing one that stands under the new name. Errno-style
// result: 0 when it moved.
int MoveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without the flag: look first (the folder is the user's own).
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Drops the oldest of `depth` steps: its file leaves by way of the name after the last step,
// the files of steps 1 .. depth - 1 take the names of steps 0 .. depth - 2, and the entries
// follow them. When a file operation fails, every move is taken back, so that the entries
// still name their own pictures, and the result is false.
bool DropOldestStep(int depth)
{
    const std::string spare = StepFile(depth);
    std::error_code error;
    // A step file of an earlier, deeper history: no entry names it.
    std::filesystem::remove(spare, error);
    if (error) return false;
    struct Move {
        std::string from, to;
    };
    std::vector<Move> done;
    bool failed = false;
    auto move = [&](const std::string& from, const std::string& to) {
        int result = MoveWithoutReplacing(from, to);
        if (result == 0) done.push_back({from, to});
        else if (result != ENOENT) failed = true; // a step without a picture may have no file
    };
    move(StepFile(0), spare);
    for (int i = 1; i < depth && !failed; ++i) move(StepFile(i), StepFile(i - 1));
    if (!failed) {
        std::filesystem::remove(spare, error);
        failed = static_cast<bool>(error);
    }
    if (failed) {
        for (auto m = done.rbegin(); m != done.rend(); ++m) {
            if (MoveWithoutReplacing(m->to, m->from) != 0) {
                // The files no longer match the entries: nothing of the history can be trusted.
                FrameForm->ClearUndoTable();
                break;
            }
        }
        return false;
    }
    TUndoEntry* table = FrameForm->UndoTable;
    std::copy(table + 1, table + depth, table);
    return true;
}

} // namespace

void PauseBeforeUndoTry() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

void TViewForm::UpdateImageState(bool changed)
{
    TFrameForm* f = FrameForm;
    if (f->CfgOverView && !f->AreaMode && OverViewForm) OverViewForm->ShowViewImage();
    if (!f->CfgCanUndo && (!changed || !f->CfgHistgram)) return;
    if (changed) {
        TBitmap* picture = Image1->Picture->Bitmap;
        f->CurrentCopy->Width = picture->Width;
        f->CurrentCopy->Height = picture->Height;
        f->CurrentCopy->Canvas->StretchDraw(Rect(0, 0, picture->Width, picture->Height), picture);
    }
    if (changed && f->CfgHistgram && HistgramForm) HistgramForm->DrawHistogram();
    f->CopyWidth = Image1->Width;
    f->CopyHeight = Image1->Height;
    f->CopyModified = Modified;
    bool ownsSteps = f->UndoOwner == Serial && f->UndoCount > 0;
    Undo1->Enabled = ownsSteps;
    f->SpeedButton47->Enabled = ownsSteps;
}

void TViewForm::PushUndo(bool withImage)
{
    TFrameForm* f = FrameForm;
    if (!f->CfgCanUndo) return;
    Image1->Update();
    if (f->UndoOwner != Serial) {
        f->UndoOwner = Serial;
        f->ClearUndoTable();
    }
    const int depth = UndoDepth();
    int n = f->UndoCount;
    if (n >= depth) {
        if (!DropOldestStep(depth)) return;
        n = depth - 1;
    }
    f->UndoTable[n] = TUndoEntry{f->CopyWidth, f->CopyHeight, withImage, f->CopyModified};
    if (withImage) {
        bool written = TryFiveTimes([&] {
            ForceDirectories(f->TempDir);
            f->CurrentCopy->SaveToFile(StepFile(n).c_str());
        });
        if (!written) return;
    }
    f->UndoCount = n + 1;
}

void TViewForm::PopUndo()
{
    TFrameForm* f = FrameForm;
    if (!f->CfgCanUndo || f->UndoOwner != Serial || f->UndoCount <= 0) return;
    PrepareDisplayChange();
    // The text tool or the selection leaves for the step and comes back after it: its frame
    // and work bitmap belong to the picture as it was.
    const TLeftModes modes = LeaveModes();
    ChangeDisplaySize([&] {
        const int k = f->UndoCount - 1;
        const TUndoEntry step = f->UndoTable[k];
        bool failed = false;
        if (step.HasImage) {
            auto bitmap = std::make_unique<TBitmap>();
            failed = !TryFiveTimes([&] { bitmap->LoadFromFile(StepFile(k).c_str()); });
            if (!failed) {
                TakePicture(bitmap.get(), bitmap->Width, bitmap->Height);
                BitmapWidth = bitmap->Width;
                BitmapHeight = bitmap->Height;
            }
        }
        if (!failed) {
            Image1->Width = step.ViewWidth;
            Image1->Height = step.ViewHeight;
            Modified = step.WasModified;
            // The client takes the displayed size as it is, narrower than the fit rule's 104 too.
            ClientWidth = Image1->Width;
            ClientHeight = Image1->Height;
        }
        f->UndoCount = k;
        ShowDisplaySize();
    });
    UpdateImageState(true);
    Image1->Update();
    RestoreModes(modes);
}

void TViewForm::Undo1Click(TObject*) { PopUndo(); }
