#include "Wall.h"

#include "MdiView.h"
#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "vcl/Registry.h"
#include "win/Files.h"
#include "win/Wallpaper.h"

#include <memory>

TWallForm* WallForm = nullptr;

TWallForm::TWallForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TWallForm> handlers[] = {
        Event("FormCreate", &TWallForm::FormCreate),
        Event("FormShow", &TWallForm::FormShow),
        Event("RadioGroup1Click", &TWallForm::RadioGroup1Click),
        Event("FormClose", &TWallForm::FormClose),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("RadioGroup1", RadioGroup1);
    Field("Button1", Button1);
    Field("Button2", Button2);
    Field("Panel1", Panel1);
    Field("Image3", Image3);
    InitForm("Wall");
}

TWallForm::~TWallForm()
{
    BeforeDestruction();
    delete WallBitmap;
}

void TWallForm::FormCreate(TObject*)
{
    const int sw = Screen->Width, sh = Screen->Height;
    const int iw = ActiveView->Image1->Width, ih = ActiveView->Image1->Height;
    ClientWidth = sw / 4;
    ClientHeight = sh / 4 + 104;
    Panel1->Width = sw / 4;
    Panel1->Height = sh / 4;
    WallBitmap = new TBitmap;
    WallBitmap->Width = iw / 4;
    WallBitmap->Height = ih / 4;
    WallBitmap->Canvas->StretchDraw(Rect(0, 0, iw / 4 - 1, ih / 4 - 1), ActiveView->Image1->Picture->Bitmap);
}

void TWallForm::RadioGroup1Click(TObject*)
{
    const int w = WallBitmap->Width, h = WallBitmap->Height;
    const int iw = Image3->Width, ih = Image3->Height;
    TCanvas* canvas = Image3->Canvas;
    canvas->Brush->Color = clBtnFace;
    canvas->Rectangle(0, 0, iw - 1, ih - 1);
    if (RadioGroup1->ItemIndex == 0) {
        const int x = (iw - w) / 2, y = (ih - h) / 2;
        canvas->StretchDraw(Rect(x, y, x + w - 1, y + h - 1), WallBitmap);
        return;
    }
    // A picture under 4 displayed pixels has no quarter to tile.
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < ih; y += h)
        for (int x = 0; x < iw; x += w) canvas->StretchDraw(Rect(x, y, x + w - 1, y + h - 1), WallBitmap);
}

void TWallForm::FormShow(TObject* Sender) { RadioGroup1Click(Sender); }

void TWallForm::FormClose(TObject*, TCloseAction&)
{
    delete WallBitmap;
    WallBitmap = nullptr;
}

AnsiString WallpaperName(const AnsiString& filePath)
{
    AnsiString name = ExtractFileName(filePath);
    const int dot = name.Pos(".");
    if (dot > 0) name = name.SubString(1, dot - 1);
    return name + ".bmp";
}

void TViewForm::Wallpaper1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    if (f->TileWallpaperText == "") return;
    const TLeftModes modes = LeaveModes();
    ActiveView = this;
    auto dialog = std::make_unique<TWallForm>(this);
    WallForm = dialog.get();
    if (f->TileWallpaperText == "0") dialog->RadioGroup1->ItemIndex = 0;
    if (f->TileWallpaperText == "1") dialog->RadioGroup1->ItemIndex = 1;
    if (dialog->ShowModal() == mrOk && f->WindowsDir != "") SetWallpaper(dialog->RadioGroup1->ItemIndex == 1);
    dialog.reset();
    WallForm = nullptr;
    RestoreModes(modes);
}

void TViewForm::SetWallpaper(bool tiled)
{
    TFrameForm* f = FrameForm;
    const AnsiString path = f->WindowsDir + "/" + WallpaperName(FilePath);
    // Written beside its place and renamed: a failed write leaves the old wallpaper whole.
    const AnsiString temporary = f->WindowsDir + "/." + WallpaperName(FilePath) + ".part";
    bool saved = false;
    try {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->Width = Image1->Width;
        bitmap->Height = Image1->Height;
        bitmap->Canvas->StretchDraw(Rect(0, 0, Image1->Width, Image1->Height), Image1->Picture->Bitmap);
        bitmap->SaveToFile(temporary);
        saved = win::MoveFileExA(temporary.str(), path.str(), win::MOVEFILE_REPLACE_EXISTING);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        win::DeleteFile(temporary.str());
        ShowMessage(path + " は、保存出来ません。");
        return;
    }
    f->TileWallpaperText = tiled ? "1" : "0";
    auto reg = std::make_unique<TRegistry>();
    reg->RootKey = HKEY_CURRENT_USER;
    if (reg->OpenKey("\\Control Panel\\desktop", false)) {
        reg->WriteString("Wallpaper", path);
        reg->WriteString("TileWallpaper", f->TileWallpaperText);
        reg->CloseKey();
    }
    if (!win::SystemParametersInfoA(win::SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path.c_str()), 0))
        ShowMessage(path + " は保存しましたが、壁紙に設定出来ません。");
}
