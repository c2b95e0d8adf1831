#include "Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vcl {

TClipboard::TClipboard()
{
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, QGuiApplication::clipboard(),
                     [this](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard) known_ = false;
                     });
}

bool TClipboard::HasFormat(uint16_t format)
{
    if (format != CF_BITMAP) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // What this program put there is asked without a round trip, at every call.
    if (!known_ || clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        hasBitmap_ = data && data->hasImage();
        known_ = true;
    }
    return hasBitmap_;
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
