// The settings store: the 69 values under the program's key, read when the main window is
// first shown and written when it closes, and the text tool's font file.
#include "MdiFrame.h"

#include "frame/CommandLineReads.h"
#include "vcl/FileStream.h"
#include "vcl/Registry.h"
#include "vcl/Streaming.h"
#include "view/Histgram.h"
#include "view/MdiView.h"
#include "view/OverView.h"
#include "win/Files.h"
#include "win/Shell.h"

#include <algorithm>
#include <cstdint>
#include <variant>

namespace {

const char* const kSettingsKey = "\\Software\\quelm\\Zembrant";
const char* const kFontFile = "Zbfont.dat";

using Member = std::variant<AnsiString TFrameForm::*, int32_t TFrameForm::*, bool TFrameForm::*>;

// Defaults that depend on the screen or on the window as the show handler finds it.
enum class Default { Value, ScreenWidthLess, ScreenHeightLess, Left, Top, Width, Height };

struct Setting {
    const char* name;
    Member member;
    int32_t value = 0;
    Default rule = Default::Value;
};

using F = TFrameForm;
// In the order in which both handlers read and write.
const Setting kSettings[] = {
    {"ROpenDir", &F::CfgOpenDir},
    {"ROpenFileType", &F::CfgOpenFileType, 2},
    {"RListDir", &F::CfgListDir},
    {"RListFileType", &F::CfgListFileType, 2},
    {"RListSize", &F::CfgListSize, 80},
    {"RMaxImageWidth", &F::CfgMaxImageWidth, 700},
    {"RListSquare", &F::CfgListSquare, 0},
    {"RListSizes", &F::CfgListSizes, 0},
    {"RSaveDir", &F::CfgSaveDir},
    {"RSaveFileType", &F::CfgSaveFileType, 2},
    {"RJpegRatio", &F::CfgJpegRatio, 75},
    {"RIconSize", &F::CfgIconSize, 32},
    {"RNewImageWidth", &F::CfgNewImageWidth, 300},
    {"RNewImageHeight", &F::CfgNewImageHeight, 400},
    {"RNewImageColor", &F::CfgNewImageColor, 0xFFFFFF},
    {"RBlankUp", &F::CfgBlankUp, 10},
    {"RBlankDown", &F::CfgBlankDown, 10},
    {"RBlankLeft", &F::CfgBlankLeft, 10},
    {"RBlankRight", &F::CfgBlankRight, 10},
    {"RBlankColor", &F::CfgBlankColor, 0xFFFFFF},
    {"RTrimUp", &F::CfgTrimUp, 10},
    {"RTrimDown", &F::CfgTrimDown, 10},
    {"RTrimLeft", &F::CfgTrimLeft, 10},
    {"RTrimRight", &F::CfgTrimRight, 10},
    {"RPrintRatio", &F::CfgPrintRatio, 50},
    {"RContrastMax", &F::CfgContrastMax, 0},
    {"RContrastMin", &F::CfgContrastMin, 0},
    {"RBright", &F::CfgBright, 0},
    {"RMonoColor", &F::CfgMonoColor, 0xFF0000},
    {"RMonochrome", &F::CfgMonochrome, false},
    {"RFramingShape", &F::CfgFramingShape, true},
    {"RFramingWidth", &F::CfgFramingWidth, 10},
    {"RFramingRatio", &F::CfgFramingRatio, 200},
    {"RRedElement", &F::CfgRedElement, 0},
    {"RGreenElement", &F::CfgGreenElement, 0},
    {"RBlueElement", &F::CfgBlueElement, 0},
    {"RReduceColor", &F::CfgReduceColor, 1},
    {"RReducePallet", &F::CfgReducePallet, false},
    {"RReduceDither", &F::CfgReduceDither, false},
    {"REdge", &F::CfgEdge, 50},
    {"RSobel", &F::CfgSobel, 50},
    {"RPaintSobel", &F::CfgPaintSobel, 50},
    {"RMosaic", &F::CfgMosaic, 30},
    {"RMedian", &F::CfgMedian, 50},
    {"RPoster", &F::CfgPoster, 4},
    {"RPenMode", &F::CfgPenMode, 4},
    {"RVaguePaint", &F::CfgVaguePaint, 0},
    {"RCopyMode", &F::CfgCopyMode, 0xCC0020},
    {"RMenuSpeedBar", &F::CfgMenuSpeedBar, true},
    {"RDrawSpeedBar", &F::CfgDrawSpeedBar, true},
    {"RCanUndo", &F::CfgCanUndo, false},
    {"RMaxUndoCount", &F::CfgMaxUndoCount, 30},
    {"ROverView", &F::CfgOverView, false},
    {"RovLeft", &F::CfgOvLeft, 232, Default::ScreenWidthLess},
    {"RovTop", &F::CfgOvTop, 104},
    {"RovWidth", &F::CfgOvWidth, 210},
    {"RovHeight", &F::CfgOvHeight, 210},
    {"RHistgram", &F::CfgHistgram, false},
    {"RhgLeft", &F::CfgHgLeft, 267, Default::ScreenWidthLess},
    {"RhgTop", &F::CfgHgTop, 245, Default::ScreenHeightLess},
    {"RHorzText", &F::CfgHorzText, false},
    {"RHorzTextSpace", &F::CfgHorzTextSpace, 0},
    {"RTextbg", &F::CfgTextbg, false},
    {"RTextbgColor", &F::CfgTextbgColor, static_cast<int32_t>(0x8000000F)},
    {"RWindowState", &F::CfgWindowState, 0},
    {"RLeft", &F::CfgLeft, 0, Default::Left},
    {"RTop", &F::CfgTop, 0, Default::Top},
    {"RWidth", &F::CfgWidth, 0, Default::Width},
    {"RHeight", &F::CfgHeight, 0, Default::Height},
};
static_assert(std::size(kSettings) == 69);

int32_t defaultOf(const Setting& s, TFrameForm& f)
{
    switch (s.rule) {
    case Default::ScreenWidthLess: return Screen->Width - s.value;
    case Default::ScreenHeightLess: return Screen->Height - s.value;
    case Default::Left: return f.Left;
    case Default::Top: return f.Top;
    case Default::Width: return f.Width;
    case Default::Height: return f.Height;
    default: return s.value;
    }
}

template <class... Fs>
struct Overloaded : Fs... { using Fs::operator()...; };

AnsiString fontFilePath() { return ExtractFilePath(Application->ExeName()) + kFontFile; }

} // namespace

void FitOnDesktop(int32_t& left, int32_t& top, int32_t& width, int32_t& height, int32_t fallbackWidth,
                  int32_t fallbackHeight)
{
    const TRect desk = Screen->DesktopRect;
    if (width <= 0 || width > desk.Width()) width = fallbackWidth;
    if (height <= 0 || height > desk.Height()) height = fallbackHeight;
    const int64_t right = int64_t(left) + width, bottom = int64_t(top) + height;
    if (right > desk.Left && left < desk.Right && bottom > desk.Top && top < desk.Bottom) return;
    left = std::clamp(left, desk.Left, std::max(desk.Left, desk.Right - width));
    top = std::clamp(top, desk.Top, std::max(desk.Top, desk.Bottom - height));
}

void PlaceOnDesktop(TForm& form, int32_t& left, int32_t& top)
{
    int32_t width = form.Width, height = form.Height;
    FitOnDesktop(left, top, width, height, width, height);
    form.Left = left;
    form.Top = top;
}

// Reads every value into its member; a missing or mistyped value takes its default.
// Without the key every member takes its default.
void TFrameForm::LoadSettings(bool keyOpened, TRegistry& reg)
{
    for (const Setting& s : kSettings) {
        std::visit(Overloaded{
                       [&](AnsiString F::*m) {
                           this->*m = keyOpened ? reg.ReadString(s.name) : AnsiString();
                       },
                       [&](int32_t F::*m) {
                           this->*m = defaultOf(s, *this);
                           if (keyOpened) try { this->*m = reg.ReadInteger(s.name); } catch (const ERegistryException&) {}
                       },
                       [&](bool F::*m) {
                           this->*m = s.value != 0;
                           if (keyOpened) try { this->*m = reg.ReadBool(s.name); } catch (const ERegistryException&) {}
                       },
                   },
                   s.member);
    }
}

void TFrameForm::SaveSettings(TRegistry& reg)
{
    for (const Setting& s : kSettings) {
        std::visit(Overloaded{
                       [&](AnsiString F::*m) { reg.WriteString(s.name, this->*m); },
                       [&](int32_t F::*m) { reg.WriteInteger(s.name, this->*m); },
                       [&](bool F::*m) { reg.WriteBool(s.name, this->*m); },
                   },
                   s.member);
    }
}

void TFrameForm::FormShow(TObject*)
{
    Tag = 2;
    Caption = "Zembrant Version 2.10";

    auto reg = std::make_unique<TRegistry>();
    reg->RootKey = HKEY_CURRENT_USER;
    if (reg->OpenKey(kSettingsKey, false)) {
        LoadSettings(true, *reg);
        // The bounds a hand-edited or foreign store gives must still show the window, and are
        // written back as it is shown.
        FitOnDesktop(CfgLeft, CfgTop, CfgWidth, CfgHeight, Width, Height);
        if (CfgWindowState == 0) {
            Left = CfgLeft;
            Top = CfgTop;
            Width = CfgWidth;
            Height = CfgHeight;
        }
        reg->CloseKey();
    } else {
        reg->OpenKey(kSettingsKey, true);
        reg->CloseKey();
        LoadSettings(false, *reg);
    }
    reg.reset();

    Panel1->Visible = CfgMenuSpeedBar;
    Speed1->Checked = CfgMenuSpeedBar;
    Panel2->Visible = CfgDrawSpeedBar;
    Speed2->Checked = CfgDrawSpeedBar;
    DrawPenSample();

    ApplyUndoSwitch();
    ClearUndoTable();

    // Only the states the window has; another stored number leaves it as it is.
    if (CfgWindowState == 1) WindowState = wsMinimized;
    else if (CfgWindowState == 2) WindowState = wsMaximized;

    for (int i = 1; i <= Application->ParamCount(); ++i) {
        ActiveView = new TViewForm(this);
        ActiveView->LoadImageFile(Application->ParamStr(i));
    }
    EndCommandLineReads();

    win::DragAcceptFiles(Handle(), true);

    if (CfgOverView) {
        OverViewForm = new TOverViewForm(Application);
        OverViewForm->Show();
    }
    if (CfgHistgram) {
        HistgramForm = new THistgramForm(Application);
        HistgramForm->Show();
    }

    AnsiString fontFile = fontFilePath();
    if (FileExists(fontFile)) {
        try {
            TFileStream stream(fontFile, fmOpenRead);
            ReadComponent(stream, *FontDialog1);
            TextBitmap->Canvas->Font->Assign(*FontDialog1->Font);
        } catch (const EStreamError&) {
            // an unreadable font file leaves the font as it is
        }
    }

    if (CfgTextbg) {
        TextBitmap->Canvas->Brush->Style = bsSolid;
        TextBitmap->Canvas->Brush->Color = CfgTextbgColor;
    } else {
        TextBitmap->Canvas->Brush->Style = bsClear;
    }
}

void TFrameForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (!TextBitmap) return; // closed once already: the shared objects are gone

    FontDialog1->Font->Assign(*TextBitmap->Canvas->Font);
    TMemoryStream font;
    WriteComponent(font, *FontDialog1);
    // Whole or not at all: a kill or a full disk at this moment keeps the last exit's file. A
    // folder that cannot be written keeps no font; the settings are still written.
    win::ReplaceFileContents(fontFilePath().str(),
                             {static_cast<const char*>(font.Memory()), static_cast<size_t>(font.GetSize())});

    auto reg = std::make_unique<TRegistry>();
    reg->RootKey = HKEY_CURRENT_USER;
    bool saved = reg->OpenKey(kSettingsKey, true);
    if (TextBitmap->Canvas->Brush->Style == bsClear) {
        CfgTextbg = false;
        CfgTextbgColor = static_cast<TColor>(0x8000000F);
    } else {
        CfgTextbg = true;
        CfgTextbgColor = TextBitmap->Canvas->Brush->Color;
    }
    TWindowState state = WindowState;
    CfgWindowState = state == wsMinimized ? 1 : state == wsMaximized ? 2 : 0;
    if (CfgWindowState == 0) {
        CfgLeft = Left;
        CfgTop = Top;
        CfgWidth = Width;
        CfgHeight = Height;
    }
    if (saved) {
        try {
            SaveSettings(*reg);
        } catch (const ERegistryException&) {
            saved = false;
        }
    }
    reg->CloseKey();
    reg.reset();
    // Settings that cannot be stored never keep the program from ending; the user is told
    // once, while the shared objects are still there for the windows behind the box.
    if (!saved) ShowMessage("設定を保存できません。\n" + AnsiString(win::reg::HiveFile(HKEY_CURRENT_USER)));

    delete WorkBitmap;
    WorkBitmap = nullptr;
    delete TextBitmap;
    TextBitmap = nullptr;
    delete CurrentCopy;
    CurrentCopy = nullptr;
    delete PluginNames;
    PluginNames = nullptr;

    // After the values were written: a window open now is recorded as open.
    if (CfgOverView && OverViewForm) OverViewForm->Close();
    if (CfgHistgram && HistgramForm) HistgramForm->Close();
}
