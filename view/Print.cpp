// Printing: the ratio and the printer set-up, and the picture printed on one page at its
// displayed size scaled by the ratio, one displayed pixel being 1/80 inch at 100 %.
#include "MdiView.h"

#include "frame/MdiFrame.h"
#include "view/MdiPreview.h"
#include "view/PrintRatio.h"
#include "win/PlatformDir.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The ratio as stored may be anything the registry held.
int32_t PrintRatio() { return std::clamp(FrameForm->CfgPrintRatio, 2, 200); }

// a × b × c / d1 / d2 with the product in 64 bits, each division in turn.
int32_t Scaled(int64_t a, int64_t b, int64_t c, int64_t d1, int64_t d2 = 1) { return static_cast<int32_t>(a * b * c / d1 / d2); }

// The first of "Tempzb0.bmp" .. "Tempzb99.bmp" in the Windows folder that does not exist;
// empty when all do. A name that exists in any way is never written over.
AnsiString FreeTemporaryName()
{
    AnsiString folder = FrameForm->WindowsDir;
    if (folder.IsEmpty()) folder = win::WindowsFolder().c_str();
    for (int n = 0; n < 100; ++n) {
        const AnsiString path = folder + "/Tempzb" + IntToStr(n) + ".bmp";
        if (!FileExists(path) && !DirectoryExists(path)) return path;
    }
    return "";
}

// The first print or preview measures the printer; so does any before a measuring succeeded.
void MeasureFirstTime()
{
    TFrameForm* f = FrameForm;
    if (f->Tag != 1 && f->PrinterDpiX > 0 && f->PrinterDpiY > 0) return;
    f->GetPrinterMetrics();
    f->Tag = 0;
}

// The print and the preview take the picture without the selection's frame and the text not
// yet committed: the modes are left first and come back after, also when the printer fails.
void LeavingModes(TViewForm& view, const std::function<void()>& command)
{
    const TViewForm::TLeftModes modes = view.LeaveModes();
    try {
        command();
    } catch (...) {
        view.RestoreModes(modes);
        throw;
    }
    view.RestoreModes(modes);
}

// Removes the file however the command ends.
struct TRemoveFile {
    AnsiString path;
    ~TRemoveFile() { std::remove(path.c_str()); }
};

} // namespace

void TViewForm::Setup1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    PrintRatioForm = new TPrintRatioForm(this);
    auto deleteDialog = [] {
        delete PrintRatioForm;
        PrintRatioForm = nullptr;
    };
    if (PrintRatioForm->ShowModal() != mrOk) {
        deleteDialog();
        return;
    }
    int v = 0;
    if (!TryStrToInt(Trim(PrintRatioForm->Edit1->Text), v)) {
        deleteDialog();
        ShowMessage("入力値が正しくありません。");
        return;
    }
    deleteDialog();
    f->CfgPrintRatio = std::clamp(v, 2, 200);
    PrinterSetupDialog1->Execute();
    f->GetPrinterMetrics();
}

void TViewForm::Print2Click(TObject*)
{
    LeavingModes(*this, [this] {
        TFrameForm* f = FrameForm;
        MeasureFirstTime();
        if (!PrintDialog1->Execute()) return;
        if (f->PrinterDpiX <= 0 || f->PrinterDpiY <= 0) return;
        const AnsiString temporary = FreeTemporaryName();
        if (temporary.IsEmpty()) return;

        auto copy = std::make_unique<TBitmap>();
        copy->Height = Image1->Height;
        copy->Width = Image1->Width;
        copy->Canvas->StretchDraw(Rect(0, 0, Image1->Width, Image1->Height), Image1->Picture->Graphic);
        {
            TRemoveFile removed{temporary};
            copy->SaveToFile(temporary);
            copy->LoadFromFile(temporary);
        }

        int32_t px = f->ImagePosX, py = f->ImagePosY;
        if (f->PageLandscape) {
            px = f->ImagePosY;
            py = f->PageWidth - 1 - f->ImagePosX;
        }
        const int32_t x = Scaled(f->PreviewDivisor, px, f->PrinterDpiX, 80);
        const int32_t y = Scaled(f->PreviewDivisor, py, f->PrinterDpiY, 80);
        const int32_t w = Scaled(copy->Width, f->PrinterDpiX, PrintRatio(), 100, 80);
        const int32_t h = Scaled(copy->Height, f->PrinterDpiY, PrintRatio(), 100, 80);

        TPrinter* printer = Printer();
        printer->BeginDoc();
        try {
            printer->Canvas->StretchDraw(Rect(x, y, x + w - 1, y + h - 1), copy.get());
        } catch (...) {
            printer->Abort();
            throw;
        }
        printer->EndDoc();
    });
}

void TViewForm::Preview1Click(TObject* Sender)
{
    LeavingModes(*this, [this, Sender] {
        MeasureFirstTime();
        ActiveView = this;
        PreviewForm = new TPreviewForm(this);
        const TModalResult result = PreviewForm->ShowModal();
        delete PreviewForm;
        PreviewForm = nullptr;
        if (result != mrYes) return;
        // The closed preview's window events run first: the print dialog that follows at once
        // would otherwise lose the keyboard to them.
        Application->ProcessMessages();
        Print2Click(Sender);
    });
}
