#include "MdiFrame.h"

#include "PluginLoader.h"

#include "frame/Command.h"
#include "frame/Err.h"
#include "view/MdiView.h"
#include "view/Text.h"
#include "vcl/Cursors.h"
#include "vcl/Registry.h"
#include "win/FileFind.h"
#include "win/PlatformDir.h"
#include "win/Process.h"
#include "win/Shell.h"

#include <memory>
#include <vector>

TFrameForm* FrameForm = nullptr;

TFrameForm::TFrameForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TFrameForm> handlers[] = {
        Event("FormCreate", &TFrameForm::FormCreate),
        Event("FormShow", &TFrameForm::FormShow),
        Event("FormResize", &TFrameForm::FormResize),
        Event("FormCloseQuery", &TFrameForm::FormCloseQuery),
        Event("FormDestroy", &TFrameForm::FormDestroy),
        Command("Exit1Click", &TFrameForm::Exit1Click),
        Command("New1Click", &TFrameForm::New1Click),
        Command("Open1Click", &TFrameForm::Open1Click),
        Command("View1Click", &TFrameForm::View1Click),
        Command("Size1Click", &TFrameForm::Size1Click),
        Command("EnableUndo1Click", &TFrameForm::EnableUndo1Click),
        Command("Tile1Click", &TFrameForm::Tile1Click),
        Command("Cascade1Click", &TFrameForm::Cascade1Click),
        Command("Arrangeicons1Click", &TFrameForm::Arrangeicons1Click),
        Command("About1Click", &TFrameForm::About1Click),
        Command("Operation1Click", &TFrameForm::Operation1Click),
        Command("Technique1Click", &TFrameForm::Technique1Click),
        Command("Readme1Click", &TFrameForm::Readme1Click),
        Command("Speed1Click", &TFrameForm::Speed1Click),
        Command("SpeedButton1Click", &TFrameForm::SpeedButton1Click),
        Command("SpeedButton2Click", &TFrameForm::SpeedButton2Click),
        Command("SpeedButton3Click", &TFrameForm::SpeedButton3Click),
        Command("SpeedButton4Click", &TFrameForm::SpeedButton4Click),
        Command("SpeedButton5Click", &TFrameForm::SpeedButton5Click),
        Command("SpeedButton6Click", &TFrameForm::SpeedButton6Click),
        Command("SpeedButton26Click", &TFrameForm::SpeedButton26Click),
        Command("SpeedButton7Click", &TFrameForm::SpeedButton7Click),
        Command("SpeedButton8Click", &TFrameForm::SpeedButton8Click),
        Command("SpeedButton9Click", &TFrameForm::SpeedButton9Click),
        Command("SpeedButton10Click", &TFrameForm::SpeedButton10Click),
        Command("SpeedButton14Click", &TFrameForm::SpeedButton14Click),
        Command("SpeedButton23Click", &TFrameForm::SpeedButton23Click),
        Command("SpeedButton24Click", &TFrameForm::SpeedButton24Click),
        Command("SpeedButton25Click", &TFrameForm::SpeedButton25Click),
        Command("SpeedButton47Click", &TFrameForm::SpeedButton47Click),
        Command("Control1Click", &TFrameForm::Control1Click),
        Command("SpeedButton44Click", &TFrameForm::SpeedButton44Click),
        Command("SpeedButton48Click", &TFrameForm::SpeedButton48Click),
        Command("OverView1Click", &TFrameForm::OverView1Click),
        Command("SpeedButton62Click", &TFrameForm::SpeedButton62Click),
        Command("Histgram1Click", &TFrameForm::Histgram1Click),
        Command("SpeedButton43Click", &TFrameForm::SpeedButton43Click),
        Command("SpeedButton15Click", &TFrameForm::SpeedButton15Click),
        Command("SpeedButton17Click", &TFrameForm::SpeedButton17Click),
        Command("SpeedButton18Click", &TFrameForm::SpeedButton18Click),
        Command("SpeedButton19Click", &TFrameForm::SpeedButton19Click),
        Command("SpeedButton20Click", &TFrameForm::SpeedButton20Click),
        Command("SpeedButton21Click", &TFrameForm::SpeedButton21Click),
        Command("SpeedButton45Click", &TFrameForm::SpeedButton45Click),
        Command("SpeedButton27Click", &TFrameForm::SpeedButton27Click),
        Command("SpeedButton28Click", &TFrameForm::SpeedButton28Click),
        Command("SpeedButton29Click", &TFrameForm::SpeedButton29Click),
        Command("SpeedButton30Click", &TFrameForm::SpeedButton30Click),
        Command("SpeedButton31Click", &TFrameForm::SpeedButton31Click),
        Command("SpeedButton32Click", &TFrameForm::SpeedButton32Click),
        Command("SpeedButton33Click", &TFrameForm::SpeedButton33Click),
        Command("SpeedButton34Click", &TFrameForm::SpeedButton34Click),
        Command("SpeedButton35Click", &TFrameForm::SpeedButton35Click),
        Command("SpeedButton36Click", &TFrameForm::SpeedButton36Click),
        Command("SpeedButton37Click", &TFrameForm::SpeedButton37Click),
        Command("SpeedButton38Click", &TFrameForm::SpeedButton38Click),
        Command("SpeedButton39Click", &TFrameForm::SpeedButton39Click),
        Command("SpeedButton40Click", &TFrameForm::SpeedButton40Click),
        Command("SpeedButton41Click", &TFrameForm::SpeedButton41Click),
        Command("SpeedButton42Click", &TFrameForm::SpeedButton42Click),
        Command("SpeedButton59Click", &TFrameForm::SpeedButton59Click),
        Command("SpeedButton16Click", &TFrameForm::SpeedButton16Click),
        Command("SpeedButton11Click", &TFrameForm::SpeedButton11Click),
        Command("SpeedButton12Click", &TFrameForm::SpeedButton12Click),
        Command("SpeedButton13Click", &TFrameForm::SpeedButton13Click),
        Command("SpeedButton46Click", &TFrameForm::SpeedButton46Click),
        Command("SpeedButton60Click", &TFrameForm::SpeedButton60Click),
        Command("SpeedButton61Click", &TFrameForm::SpeedButton61Click),
        // The drawing bar's handlers test Busy themselves: Speed2Click shows the bar also then.
        Event("SpeedButton49Click", &TFrameForm::SpeedButton49Click),
        Event("UpDown1Click", &TFrameForm::UpDown1Click),
        Event("Image1MouseDown", &TFrameForm::Image1MouseDown),
        Event("Panel3MouseDown", &TFrameForm::Panel3MouseDown),
        Event("Panel4MouseDown", &TFrameForm::Panel4MouseDown),
        Event("Image2MouseDown", &TFrameForm::Image2MouseDown),
        Event("Button1Click", &TFrameForm::Button1Click),
        Event("Button2Click", &TFrameForm::Button2Click),
        Event("Panel3MouseMove", &TFrameForm::Panel3MouseMove),
        Event("Panel4MouseMove", &TFrameForm::Panel4MouseMove),
        Event("Image2MouseMove", &TFrameForm::Image2MouseMove),
        Event("Panel8MouseDown", &TFrameForm::Panel8MouseDown),
        // A click anywhere on the read-out switches its format.
        Event("Label1MouseDown", &TFrameForm::Panel8MouseDown),
        Event("Label2MouseDown", &TFrameForm::Panel8MouseDown),
        Event("Label3MouseDown", &TFrameForm::Panel8MouseDown),
        Event("Label4MouseDown", &TFrameForm::Panel8MouseDown),
        Event("Label5MouseDown", &TFrameForm::Panel8MouseDown),
        Event("Label6MouseDown", &TFrameForm::Panel8MouseDown),
        Event("SpeedButton58Click", &TFrameForm::SpeedButton58Click),
        Event("Speed2Click", &TFrameForm::Speed2Click),
        // Hiding the bar stays possible while a long operation runs.
        Event("SpeedButton22Click", &TFrameForm::SpeedButton22Click),
    };
    BindHandlers(Handlers(), this, handlers);

    Field("StatusBar1", StatusBar1);
    Field("Panel1", Panel1);
    Field("SpeedButton1", SpeedButton1);
    Field("SpeedButton2", SpeedButton2);
    Field("SpeedButton3", SpeedButton3);
    Field("SpeedButton4", SpeedButton4);
    Field("SpeedButton5", SpeedButton5);
    Field("SpeedButton6", SpeedButton6);
    Field("SpeedButton7", SpeedButton7);
    Field("SpeedButton8", SpeedButton8);
    Field("SpeedButton9", SpeedButton9);
    Field("SpeedButton10", SpeedButton10);
    Field("SpeedButton11", SpeedButton11);
    Field("SpeedButton12", SpeedButton12);
    Field("SpeedButton13", SpeedButton13);
    Field("SpeedButton14", SpeedButton14);
    Field("SpeedButton15", SpeedButton15);
    Field("SpeedButton16", SpeedButton16);
    Field("SpeedButton17", SpeedButton17);
    Field("SpeedButton18", SpeedButton18);
    Field("SpeedButton19", SpeedButton19);
    Field("SpeedButton20", SpeedButton20);
    Field("SpeedButton21", SpeedButton21);
    Field("SpeedButton22", SpeedButton22);
    Field("SpeedButton23", SpeedButton23);
    Field("SpeedButton24", SpeedButton24);
    Field("SpeedButton25", SpeedButton25);
    Field("SpeedButton26", SpeedButton26);
    Field("SpeedButton27", SpeedButton27);
    Field("SpeedButton28", SpeedButton28);
    Field("SpeedButton29", SpeedButton29);
    Field("SpeedButton30", SpeedButton30);
    Field("SpeedButton31", SpeedButton31);
    Field("SpeedButton32", SpeedButton32);
    Field("SpeedButton33", SpeedButton33);
    Field("SpeedButton34", SpeedButton34);
    Field("SpeedButton35", SpeedButton35);
    Field("SpeedButton36", SpeedButton36);
    Field("SpeedButton37", SpeedButton37);
    Field("SpeedButton38", SpeedButton38);
    Field("SpeedButton39", SpeedButton39);
    Field("SpeedButton40", SpeedButton40);
    Field("SpeedButton41", SpeedButton41);
    Field("SpeedButton42", SpeedButton42);
    Field("SpeedButton43", SpeedButton43);
    Field("SpeedButton44", SpeedButton44);
    Field("SpeedButton45", SpeedButton45);
    Field("SpeedButton46", SpeedButton46);
    Field("SpeedButton47", SpeedButton47);
    Field("SpeedButton48", SpeedButton48);
    Field("SpeedButton59", SpeedButton59);
    Field("SpeedButton60", SpeedButton60);
    Field("SpeedButton61", SpeedButton61);
    Field("SpeedButton62", SpeedButton62);
    Field("Bevel1", Bevel1);
    Field("Bevel2", Bevel2);
    Field("Bevel3", Bevel3);
    Field("Panel2", Panel2);
    Field("SpeedButton49", SpeedButton49);
    Field("SpeedButton50", SpeedButton50);
    Field("SpeedButton51", SpeedButton51);
    Field("SpeedButton52", SpeedButton52);
    Field("SpeedButton53", SpeedButton53);
    Field("SpeedButton54", SpeedButton54);
    Field("SpeedButton55", SpeedButton55);
    Field("SpeedButton56", SpeedButton56);
    Field("SpeedButton57", SpeedButton57);
    Field("SpeedButton63", SpeedButton63);
    Field("SpeedButton58", SpeedButton58);
    Field("Bevel4", Bevel4);
    Field("Panel3", Panel3);
    Field("Button1", Button1);
    Field("Panel4", Panel4);
    Field("Button2", Button2);
    Field("Panel5", Panel5);
    Field("Image1", Image1);
    Field("UpDown1", UpDown1);
    Field("Panel7", Panel7);
    Field("Panel8", Panel8);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Label6", Label6);
    Field("Panel6", Panel6);
    Field("Image2", Image2);
    Field("MainMenu1", MainMenu1);
    Field("File1", File1);
    Field("New1", New1);
    Field("Open1", Open1);
    Field("List1", List1);
    Field("View1", View1);
    Field("Size1", Size1);
    Field("Control1", Control1);
    Field("Exit1", Exit1);
    Field("Window1", Window1);
    Field("Tile1", Tile1);
    Field("Cascade1", Cascade1);
    Field("Arrangeicons1", Arrangeicons1);
    Field("Speed1", Speed1);
    Field("Speed2", Speed2);
    Field("OverView1", OverView1);
    Field("Histgram1", Histgram1);
    Field("EnableUndo1", EnableUndo1);
    Field("Help1", Help1);
    Field("About1", About1);
    Field("Operation1", Operation1);
    Field("Technique1", Technique1);
    Field("Readme1", Readme1);
    Field("OpenFileDialog", OpenFileDialog);
    Field("OpenListDialog", OpenListDialog);
    Field("ColorDialog1", ColorDialog1);
    Field("FontDialog1", FontDialog1);

    // The seven string members start empty (their initialisers).
    InitForm("MdiFrame");
    LoadGlyphs();
}

TFrameForm::~TFrameForm()
{
    // The idle handler must not outlive the window it works on.
    if (Application) Application->OnIdle = nullptr;
    BeforeDestruction();
}

void TFrameForm::FormCreate(TObject*)
{
    auto reg = std::make_unique<TRegistry>();
    reg->RootKey = HKEY_CURRENT_USER;
    if (reg->OpenKey("\\Control Panel\\desktop", false)) {
        TileWallpaperText = reg->ReadString("TileWallpaper");
        reg->CloseKey();
    } else {
        TileWallpaperText = "";
    }
    reg->RootKey = HKEY_LOCAL_MACHINE;
    if (reg->OpenKey("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false)) {
        WindowsDir = reg->ReadString("SystemRoot");
        reg->CloseKey();
    } else {
        WindowsDir = "";
    }
    if (reg->OpenKey("\\SOFTWARE\\quelm\\Zembrant", false)) {
        TempDir = reg->ReadString("RTempDir");
        reg->CloseKey();
    } else {
        TempDir = "";
    }
    // Without an installation the undo files go to a folder of the user's own, never
    // to the root of the file system; it is made when first needed.
    if (TempDir.IsEmpty()) TempDir = win::PerUserTempFolder();
    reg->RootKey = HKEY_CURRENT_USER;
    reg.reset();

    StretchMode = false;
    AreaMode = false;
    WorkBitmap = new TBitmap;
    AreaWidth = 100;
    AreaHeight = 100;
    LastText = "";
    AreaColorIndex = 12;
    AreaColor = 0xFF0000;
    TextMode = false;
    TextBitmap = new TBitmap;
    TextBitmap->Width = 100;
    TextBitmap->Height = 100;
    TextBitmap->Canvas->Brush->Color = 0xFFFFFF;
    TextBitmap->Canvas->Brush->Style = bsClear;
    DrawMode = false;
    Dragging = false;
    DrawTool = 49;
    PenColor = 0xFF0000;
    FillColor = static_cast<TColor>(0x8000000F);
    FillOn = false;
    PenWidth = 1;
    CurrentCopy = new TBitmap;
    ViewCounter = 0;
    UndoOwner = 0;
    CopyWidth = 0;
    CopyHeight = 0;
    CopyModified = false;
    Busy = false;
    AbortRequest = false;
    ListOpen = false;
    NewImageCounter = 1;
    RGBHex = false;
    PluginCount = 0;
    PluginNames = new TStringList;
    PageLandscape = false;
    PreviewOpen = false;
    PreviewDivisor = 4;

    FindPlugins();
    LoadImagingKit();

    Application->OnIdle = [this](TObject* sender, bool& done) { AppIdle(sender, done); };

    Screen->Cursors[1] = LoadCursor(HInstance, "PENCIL2");
}

void TFrameForm::FormResize(TObject*)
{
    if (TextMode) TextForm->PlaceTextBar();
    if (Tag == 2) {
        Tag = 1;
        return;
    }
    int s = WindowState == wsMinimized ? 1 : WindowState == wsMaximized ? 2 : 0;
    if (s == 0) {
        if (CfgWindowState == 0) {
            CfgLeft = Left;
            CfgTop = Top;
            CfgWidth = Width;
            CfgHeight = Height;
        } else if (CfgWindowState == 2) {
            Left = CfgLeft;
            Top = CfgTop;
            Width = CfgWidth;
            Height = CfgHeight;
        }
    }
    CfgWindowState = s;
}

bool TFrameForm::CloseQuery()
{
    if (Busy) return false;
    return TForm::CloseQuery();
}

void TFrameForm::FormDestroy(TObject*)
{
    FreeImagingKit();
}

void TFrameForm::Dispatch(TMessage& Message)
{
    if (Message.Msg == win::WM_DROPFILES) WMDropFiles(Message);
    else TForm::Dispatch(Message);
}

void TFrameForm::WMDropFiles(TMessage& Message)
{
    auto drop = reinterpret_cast<win::HDROP>(Message.WParam);
    // The drop is released on every path, a refused or failed one included.
    std::unique_ptr<win::DropData, decltype(&win::DragFinish)> finish(drop, &win::DragFinish);
    if (!DropAllowed()) return;
    uint32_t n = win::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (uint32_t i = 0; i < n; ++i) {
        // The whole path, however long: its length first.
        std::vector<char> path(win::DragQueryFileA(drop, i, nullptr, 0) + size_t(1));
        win::DragQueryFileA(drop, i, path.data(), uint32_t(path.size()));
        ActiveView = new TViewForm(this);
        ActiveView->LoadImageFile(path.data());
    }
}

// New windows in the middle of a long operation would change the state it is using.
bool TFrameForm::DropAllowed() { return !Busy; }

void TFrameForm::Exit1Click(TObject*) { Close(); }
void TFrameForm::Tile1Click(TObject*) { Tile(); }
void TFrameForm::Cascade1Click(TObject*) { Cascade(); }
void TFrameForm::Arrangeicons1Click(TObject*) { ArrangeIcons(); }

void TFrameForm::ShowHelpText(const char* fileName)
{
    AnsiString path = ExtractFilePath(Application->ExeName()) + fileName;
    win::StartProgram("NOTEPAD.EXE", {path.str()});
}

void TFrameForm::About1Click(TObject*) { ShowHelpText("Zb.txt"); }
void TFrameForm::Operation1Click(TObject*) { ShowHelpText("Zbopr.txt"); }
void TFrameForm::Technique1Click(TObject*) { ShowHelpText("Zbtec.txt"); }
void TFrameForm::Readme1Click(TObject*) { ShowHelpText("Readme.txt"); }

void TFrameForm::ShowErrorBox(const AnsiString& text)
{
    ErrForm = new TErrForm(this);
    ErrForm->Label1->Caption = text;
    ErrForm->ClientWidth = ErrForm->Label1->Width + 16;
    ErrForm->Button1->Left = ErrForm->ClientWidth / 2 - 28;
    ErrForm->ShowModal();
    delete ErrForm;
    ErrForm = nullptr;
}

void TFrameForm::ClearUndoTable()
{
    UndoCount = 0;
    // A hand-edited depth beyond the table must not write past it.
    int depth = std::min<int>(CfgMaxUndoCount, kUndoTableSize);
    for (int i = 0; i < depth; ++i) UndoTable[i] = TUndoEntry{};
}

void TFrameForm::FindPlugins()
{
    PluginCount = ListPlugins(WindowsDir, PluginNames);
}
