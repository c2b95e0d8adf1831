// The shell's folder browser on the desktop's folder dialog, through the dialog seam.
#include "vcl/ModalSeam.h"
#include "vcl/QtBridge.h"
#include "win/ShellBrowse.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace win {

PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info)
{
    if (!info) return nullptr;
    vcl::ModalCall call;
    call.kind = vcl::ModalCall::FolderBrowser;
    call.text = info->lpszTitle ? info->lpszTitle : "";
    vcl::AnsiString chosen;
    call.value = &chosen;
    int accepted = 0;
    if (!vcl::RespondModal(call, accepted)) {
        QWidget* owner = info->hwndOwner ? info->hwndOwner->window() : QApplication::activeWindow();
        const QString dir = QFileDialog::getExistingDirectory(owner, vcl::ToQ(call.text), QDir::homePath());
        accepted = !dir.isEmpty();
        chosen = vcl::FromQ(dir);
    }
    if (!accepted) return nullptr;
    if (info->pszDisplayName) info->pszDisplayName[0] = '\0';
    return new ITEMIDLIST{chosen.str()};
}

} // namespace win
