// The shell's delete to the trash, with the question and the report the shell shows.
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "win/FileOperation.h"

#include <cstring>

namespace win {

int SHFileOperationA(SHFILEOPSTRUCTA* op)
{
    if (!op || op->wFunc != FO_DELETE || !op->pFrom || !(op->fFlags & FOF_ALLOWUNDO)) return 1;
    op->fAnyOperationsAborted = 0;
    int result = 0;
    for (const char* p = op->pFrom; *p; p += std::strlen(p) + 1) {
        const std::string path = p;
        const vcl::AnsiString name = vcl::ExtractFileName(path.c_str());
        if (vcl::MessageDlg(name + " をごみ箱に移動しますか？", vcl::mtConfirmation, vcl::TMsgDlgButtons{vcl::TMsgDlgBtn::mbYes, vcl::TMsgDlgBtn::mbNo}, 0) != vcl::mrYes) {
            op->fAnyOperationsAborted = 1;
            return result;
        }
        if (!MoveToTrash(path)) {
            vcl::ShowMessage(name + " は、削除出来ません。");
            result = 1;
        }
    }
    return result;
}

} // namespace win
