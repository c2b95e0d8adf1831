// The current printer and the two printer dialogs.
//
// One printer object for the whole program, over one QPrinter at the printer's own
// resolution; with no printer installed it prints to a PDF file at 600 dpi. A job opened by
// BeginDoc reaches the printer (or creates the file) only once something is drawn or the job
// ends, so BeginDoc + Abort, which measures the page, sends nothing and writes no file.
#pragma once

#include "vcl/Classes.h"
#include "win/Gdi.h"

#include <memory>

class QPainter;
class QPrinter;

namespace vcl {

class TGraphic;
class TPrinter;

// The page's drawable area (the page less its margins), in printer pixels from its top-left.
class TPrinterCanvas {
public:
    explicit TPrinterCanvas(TPrinter* printer);
    ~TPrinterCanvas();
    TPrinterCanvas(const TPrinterCanvas&) = delete;
    TPrinterCanvas& operator=(const TPrinterCanvas&) = delete;

    win::HDC GetHandle() const { return dc_; }
    VCL_READONLY(TPrinterCanvas, win::HDC, Handle);
    // Right and bottom exclusive; only the part on the drawable area is sent, at no more
    // pixels than it covers there.
    void StretchDraw(const TRect& r, TGraphic* graphic);

private:
    TPrinter* printer_;
    win::HDC dc_;
};

class TPrinter : public win::DeviceSurface {
public:
    TPrinter();
    ~TPrinter() override;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    TPrinterCanvas* const Canvas;
    bool GetPrinting() const { return printing_; }
    VCL_READONLY(TPrinter, bool, Printing);

    // A job that cannot start or end raises Exception with a text naming the printer or file.
    void BeginDoc();
    void EndDoc();
    void Abort();

    // Layer: the device the dialogs set up, and the name a message gives it.
    QPrinter& Device() { return *device_; }
    AnsiString TargetName() const;

    int Caps(int index) const override;
    void DrawImage(const QRect& dest, const QImage& source, const QRect& sourceRect) override;

private:
    void StartPainting();
    void ReplaceDevice();
    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QPainter> painter_;
    bool printing_ = false;
};

// The current printer, made on first use.
TPrinter* Printer();

// The print dialog and the page set-up dialog act on the current printer.
class TPrintDialog : public TComponent {
public:
    VCL_CLASS(TPrintDialog)
    using TComponent::TComponent;
    bool Execute();
};

class TPrinterSetupDialog : public TComponent {
public:
    VCL_CLASS(TPrinterSetupDialog)
    using TComponent::TComponent;
    bool Execute();
};

} // namespace vcl
