/*
 * Carries a copy or move from the folder question to the outcome for each file. A caller first
 * gets a destination from AskDestination, then has MayTransfer refuse impossible targets, then
 * transfers file by file. TransferFile decides without showing anything itself, while
 * TransferNamedFile wraps it with the question and the messages.
 */
#include "FileTransfer.h"

#include "view/DirectoryList.h"
#include "vcl/Dialogs.h"
#include "win/Files.h"

#include <memory>

std::optional<TDestination> AskDestination(TComponent* owner, TTransferKind kind, const AnsiString& caption)
{
    const bool move = kind == TTransferKind::Move;
    auto dialog = std::make_unique<TDirectoryListForm>(owner);
    DirectoryListForm = dialog.get();
    dialog->Caption = caption;
    dialog->Label1->Caption = move ? "移動先ﾌｫﾙﾀﾞ : " : "ｺﾋﾟｰ先ﾌｫﾙﾀﾞ : ";
    const int result = dialog->ShowModal();
    // Read before the reset destroys the controls it comes from; after a cancel the value is
    // simply dropped.
    const AnsiString folder = dialog->Folder();
    dialog.reset();
    DirectoryListForm = nullptr;
    if (result != mrOk) return std::nullopt;
    TDestination dest{folder, folder};
    // "/a" becomes "/a/" and "/" stays as it is. An empty folder stays empty, since back() needs a
    // character and a slash would turn it into the root.
    if (folder != "" && folder.str().back() != '/') dest.folder += "/";
    return dest;
}

bool MayTransfer(TTransferKind kind, bool sameFolder, const std::string& folder, const std::string& place)
{
    const bool move = kind == TTransferKind::Move;
    if (sameFolder) {
        ShowMessage(move ? "同じフォルダには、移動出来ません。" : "同じフォルダには、コピー出来ません。");
        return false;
    }
    // A folder that does not exist passes here, leaving the transfer itself to report the failure.
    if (move && win::PathExists(folder) && !win::SameFileSystem(folder, place)) {
        ShowMessage("異なるドライブ間でのファイルの移動は、出来ません。");
        return false;
    }
    return true;
}

TTransferResult TransferFile(TTransferKind kind, const std::string& src, const std::string& dst,
                             const std::function<bool()>& replace)
{
    const bool exists = win::PathExists(dst);
    // A move returns before `replace` could be called, so only copies need a usable callback.
    if (kind == TTransferKind::Move) {
        if (exists) return TTransferResult::TargetExists;
        return win::MoveFileA(src, dst) ? TTransferResult::Done : TTransferResult::Failed;
    }
    if (exists && !replace()) return TTransferResult::NotReplaced;
    // One file under two names is never copied onto itself.
    if (exists && win::SameFile(src, dst)) return TTransferResult::Failed;
    // The last argument forbids overwriting when no target was found above, so a file that appears
    // in between is not replaced unasked.
    return win::CopyFileA(src, dst, !exists) ? TTransferResult::Done : TTransferResult::Failed;
}

TTransferResult TransferNamedFile(TTransferKind kind, const AnsiString& name, const std::string& src,
                                  const std::string& dst)
{
    const bool move = kind == TTransferKind::Move;
    const TTransferResult result = TransferFile(kind, src, dst, [&] {
        return MessageDlg(name + " は、コピー先に存在します。上書きしますか？", mtConfirmation, TMsgDlgButtons{mbYes, mbNo},
                          0) == mrYes;
    });
    // Done and NotReplaced stay silent: success is left to the caller to announce, and the user
    // has just chosen to keep the target.
    if (result == TTransferResult::TargetExists)
        ShowMessage(name + " と同名のファイルが移動先に存在しますので移動は出来ません。");
    else if (result == TTransferResult::Failed)
        ShowMessage(name + (move ? " は、移動出来ません。" : " は、コピー出来ません。"));
    return result;
}
