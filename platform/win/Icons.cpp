#include "Icons.h"

#include "graphics/IconCodec.h"
#include "graphics/PeIcons.h"
#include "win/Gdi.h"
#include "win/InputFile.h"

#include <QFile>

#include <vector>

#include <unistd.h>

namespace win {

namespace {
bool readFile(const std::string& path, QByteArray& out)
{
    const int fd = OpenInputFile(path.c_str());
    QFile f;
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    // icon and program files that large are no icons; do not read gigabytes for them
    if (f.size() > 512 * 1024 * 1024) return false;
    out = f.readAll();
    return true;
}
} // namespace

HICON LoadImageA(HINSTANCE, const std::string& path, unsigned type, int, int, unsigned flags)
{
    if (!(flags & LR_LOADFROMFILE) || (type != IMAGE_ICON && type != IMAGE_CURSOR)) return nullptr;
    QByteArray bytes;
    if (!readFile(path, bytes)) return nullptr;
    std::vector<gfx::IconImage> images;
    if (!gfx::ReadIconFile(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                           type == IMAGE_CURSOR, images, nullptr))
        return nullptr;
    const gfx::IconImage* first = gfx::FirstImage(images);
    return first ? new gfx::IconImage(*first) : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, unsigned, void*, unsigned)
{
    QImage* target = DCImage(dc);
    if (!target || !icon) return 0;
    if (cx == 0) cx = icon->color.width();
    if (cy == 0) cy = icon->color.height();
    gfx::DrawIconOver(*target, x, y, cx, cy, *icon);
    return 1;
}

BOOL DestroyIcon(HICON icon)
{
    delete icon;
    return 1;
}

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info || !info->hbmMask || !info->hbmColor || info->hbmColor->isNull()) return nullptr;
    const QImage& mask = *info->hbmMask;
    const QImage color = info->hbmColor->convertToFormat(QImage::Format_RGB32);
    if (mask.size() != color.size()) return nullptr;
    auto* icon = new gfx::IconImage;
    icon->color = color;
    icon->mask = QImage(color.size(), QImage::Format_Mono);
    icon->mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    icon->mask.fill(0);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) icon->mask.setPixel(x, y, 1);
    icon->hotX = info->fIcon ? color.width() / 2 : int(info->xHotspot);
    icon->hotY = info->fIcon ? color.height() / 2 : int(info->yHotspot);
    return icon;
}

int IconWidth(HICON icon) { return icon ? icon->color.width() : 0; }
int IconHeight(HICON icon) { return icon ? icon->color.height() : 0; }

uintptr_t SHGetFileInfoA(const std::string& path, uint32_t, SHFILEINFO* info, unsigned, unsigned flags)
{
    if (!info || !(flags & SHGFI_ICON)) return 0;
    QByteArray bytes;
    if (!readFile(path, bytes)) return 0;
    gfx::IconImage icon;
    if (!gfx::ReadProgramIcon(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), icon))
        icon = gfx::GenericProgramIcon();
    info->hIcon = new gfx::IconImage(std::move(icon));
    return 1;
}

} // namespace win
