// Copying or moving files to a folder the user picks, as the image window's and the list's
// Copy and Move do it: the destination dialog, the refusals before any file goes, and the
// decision for each file. The texts that name one file are worded alike in both windows.
#pragma once

#include "vcl/Classes.h"
#include "vcl/System.h"

#include <functional>
#include <optional>
#include <string>

using namespace vcl;

enum class TTransferKind { Copy, Move };

// What became of one file.
enum class TTransferResult {
    Done,         // copied or moved
    NotReplaced,  // a copy whose target exists, and the user kept the target
    TargetExists, // a move whose target exists: a move never replaces
    Failed,       // the copy or the move failed, or a copy would go onto the file itself
};

// The folder picked: as the dialog shows it, and with a "/" at its end to put names after.
struct TDestination {
    AnsiString shown, folder;
};
// The destination-folder dialog with the caption given and the label of the kind; nothing
// unless it closed with OK.
std::optional<TDestination> AskDestination(TComponent* owner, TTransferKind kind, const AnsiString& caption);
// Shows why nothing goes to the folder: it is the files' own (`sameFolder`, as the window
// tests it), or a move would leave the file system of `place`. True when the files may go.
bool MayTransfer(TTransferKind kind, bool sameFolder, const std::string& folder, const std::string& place);

// Copies or moves src to dst. A copy replaces an existing target only when `replace` says
// so, and never a target that is the file itself under another name; a move never replaces.
TTransferResult TransferFile(TTransferKind kind, const std::string& src, const std::string& dst,
                             const std::function<bool()>& replace);
// TransferFile for the file `name`: asks before a copy replaces, and shows why it did not go.
TTransferResult TransferNamedFile(TTransferKind kind, const AnsiString& name, const std::string& src,
                                  const std::string& dst);
