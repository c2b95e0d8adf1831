// Saving the picture: the type dialog, the save dialog, and the writers of the four types.
#include "Save.h"

#include "MdiView.h"
#include "SaveFile.h"
#include "frame/ImagingKit.h"
#include "frame/MdiFrame.h"
#include "graphics/Picture.h"
#include "win/Icons.h"
#include "win/Memory.h"

#include <algorithm>
#include <memory>

AnsiString ProposedSaveName(const AnsiString& caption, const AnsiString& filePath)
{
    if (caption == "Untitled") return "ListView";
    const AnsiString name = ExtractFileName(filePath);
    const int dot = name.Pos(".");
    return dot > 0 ? name.SubString(1, dot - 1) : name;
}

win::HGLOBAL NewPackedDib(TBitmap& picture, bool& filled)
{
    filled = false;
    int headerSize = 0, imageSize = 0;
    GetDIBSizes(picture.Handle, headerSize, imageSize);
    win::HGLOBAL dib = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, size_t(headerSize) + size_t(imageSize));
    if (!dib) return nullptr;
    auto* header = static_cast<uint8_t*>(win::GlobalLock(dib));
    filled = GetDIB(picture.Handle, nullptr, header, header + headerSize);
    win::GlobalUnlock(dib);
    return dib;
}

bool SaveWithKit(TBitmap& picture, const AnsiString& fileName, TSaveType type, int32_t quality)
{
    if (type == stJpeg ? !pImgKitJpegFileSave : !pImgKitTiffFileSave) return false;
    bool filled = false;
    win::HGLOBAL dib = NewPackedDib(picture, filled);
    if (!dib) return false;
    const AnsiString text = "Saving to " + ExtractFileName(fileName);
    const int written = !filled ? 0
                        : type == stJpeg ? pImgKitJpegFileSave(fileName.c_str(), dib, text.c_str(), "JPEG", quality, 0)
                                         : pImgKitTiffFileSave(fileName.c_str(), dib, text.c_str(), "TIFF", 5);
    win::GlobalFree(dib);
    return written != 0;
}

namespace {

const char* const kDefaultExts[] = {"bmp", "jpg", "tif", "ico"};

// The picture at its displayed size: what BMP, JPEG and TIFF files receive.
std::unique_ptr<TBitmap> DisplayedCopy(TViewForm& view)
{
    auto copy = std::make_unique<TBitmap>();
    TGraphic* picture = view.Image1->Picture->Graphic;
    const int w = view.Image1->Width, h = view.Image1->Height;
    // At its own size the stretch is a plain copy: the pixels are shared until either changes.
    if (auto* bitmap = dynamic_cast<TBitmap*>(picture); bitmap && bitmap->Width == w && bitmap->Height == h) {
        copy->Assign(bitmap);
        return copy;
    }
    copy->Width = w;
    copy->Height = h;
    copy->Canvas->StretchDraw(Rect(0, 0, w, h), picture);
    return copy;
}

} // namespace

void TViewForm::Save1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    const TLeftModes modes = LeaveModes();
    auto restoreModes = [&] { RestoreModes(modes); };

    SaveFileForm = new TSaveFileForm(this);
    auto deleteTypeDialog = [] {
        delete SaveFileForm;
        SaveFileForm = nullptr;
    };
    if (SaveFileForm->ShowModal() != mrOk) {
        deleteTypeDialog();
        restoreModes();
        return;
    }
    if (!f->CfgSaveDir.IsEmpty()) SaveFileDialog->InitialDir = f->CfgSaveDir;
    SaveFileDialog->FileName = ProposedSaveName(Caption, FilePath);
    const int chosen = SaveFileForm->RadioGroup1->ItemIndex + 1;
    SaveFileDialog->FilterIndex = chosen;
    deleteTypeDialog();
    f->CfgSaveFileType = chosen;
    const int32_t q = std::clamp<int32_t>(f->CfgJpegRatio, 1, 99);
    SaveFileDialog->DefaultExt = kDefaultExts[std::clamp(chosen, 1, 4) - 1];
    if (!SaveFileDialog->Execute()) {
        restoreModes();
        return;
    }

    const int type = SaveFileDialog->FilterIndex;
    const AnsiString fileName = SaveFileDialog->FileName;
    // A save that did not write its file is no save: the edits stay marked as unsaved, and
    // the writers leave an old file of that name as it was.
    bool written = false;
    try {
        if (type == stIcon) {
            SaveAsIcon(fileName);
            written = true;
        } else {
            std::unique_ptr<TBitmap> copy = DisplayedCopy(*this);
            if (type == stBmp) {
                copy->SaveToFile(fileName);
                written = true;
            } else {
                written = SaveWithKit(*copy, fileName, static_cast<TSaveType>(type), q);
            }
        }
    } catch (const Exception&) {
        written = false;
    }
    if (!written) {
        ShowMessage(fileName + "\n保存できませんでした。");
        restoreModes();
        return;
    }

    f->CfgSaveDir = ChosenFolder(fileName);
    f->CfgSaveFileType = type;
    f->CfgJpegRatio = q;
    Modified = false;
    LoadedWidth = Image1->Width;
    LoadedHeight = Image1->Height;
}

void TViewForm::SaveAsIcon(AnsiString fileName)
{
    const int s = FrameForm->CfgIconSize;
    TBitmap mask;
    mask.Width = s;
    mask.Height = s;
    mask.Canvas->Pen->Color = clBlack;
    mask.Canvas->Brush->Color = clBlack;
    mask.Canvas->Brush->Style = bsSolid;
    mask.Canvas->FillRect(Rect(0, 0, s, s));
    TBitmap colour;
    colour.Width = s;
    colour.Height = s;
    colour.Canvas->StretchDraw(Rect(0, 0, s, s), Image1->Picture->Graphic);
    // The window's own colour is what the icon reader draws icons on: those pixels are the
    // icon's transparent area.
    const TColor transparent = ColorToRGB(Color);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (colour.Canvas->Pixels[x][y] == transparent) {
                mask.Canvas->Pixels[x][y] = clWhite;
                colour.Canvas->Pixels[x][y] = clBlack;
            }
    win::ICONINFO info;
    info.fIcon = 1;
    info.hbmMask = mask.Handle;
    info.hbmColor = colour.Handle;
    TIcon icon;
    icon.Handle = win::CreateIconIndirect(&info);
    icon.SaveToFile(fileName);
}
