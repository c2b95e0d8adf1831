// The main window: the MDI frame and the program's shared state.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtImage.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Registry.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"
#include "win/Library.h"

#include <cstdint>

using namespace vcl;

// One undo step.
struct TUndoEntry {
    int32_t ViewWidth = 0;
    int32_t ViewHeight = 0;
    bool HasImage = false;
    bool WasModified = false;
};

constexpr int kUndoTableSize = 100;

class TFrameForm : public TForm {
public:
    VCL_CLASS(TFrameForm)
    explicit TFrameForm(TComponent* Owner);
    ~TFrameForm() override;

    // Components of the form.
    TStatusBar* StatusBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    // The command bar.
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TSpeedButton* SpeedButton6 = nullptr;
    TSpeedButton* SpeedButton7 = nullptr;
    TSpeedButton* SpeedButton8 = nullptr;
    TSpeedButton* SpeedButton9 = nullptr;
    TSpeedButton* SpeedButton10 = nullptr;
    TSpeedButton* SpeedButton11 = nullptr;
    TSpeedButton* SpeedButton12 = nullptr;
    TSpeedButton* SpeedButton13 = nullptr;
    TSpeedButton* SpeedButton14 = nullptr;
    TSpeedButton* SpeedButton15 = nullptr;
    TSpeedButton* SpeedButton16 = nullptr;
    TSpeedButton* SpeedButton17 = nullptr;
    TSpeedButton* SpeedButton18 = nullptr;
    TSpeedButton* SpeedButton19 = nullptr;
    TSpeedButton* SpeedButton20 = nullptr;
    TSpeedButton* SpeedButton21 = nullptr;
    TSpeedButton* SpeedButton22 = nullptr;
    TSpeedButton* SpeedButton23 = nullptr;
    TSpeedButton* SpeedButton24 = nullptr;
    TSpeedButton* SpeedButton25 = nullptr;
    TSpeedButton* SpeedButton26 = nullptr;
    TSpeedButton* SpeedButton27 = nullptr;
    TSpeedButton* SpeedButton28 = nullptr;
    TSpeedButton* SpeedButton29 = nullptr;
    TSpeedButton* SpeedButton30 = nullptr;
    TSpeedButton* SpeedButton31 = nullptr;
    TSpeedButton* SpeedButton32 = nullptr;
    TSpeedButton* SpeedButton33 = nullptr;
    TSpeedButton* SpeedButton34 = nullptr;
    TSpeedButton* SpeedButton35 = nullptr;
    TSpeedButton* SpeedButton36 = nullptr;
    TSpeedButton* SpeedButton37 = nullptr;
    TSpeedButton* SpeedButton38 = nullptr;
    TSpeedButton* SpeedButton39 = nullptr;
    TSpeedButton* SpeedButton40 = nullptr;
    TSpeedButton* SpeedButton41 = nullptr;
    TSpeedButton* SpeedButton42 = nullptr;
    TSpeedButton* SpeedButton43 = nullptr;
    TSpeedButton* SpeedButton44 = nullptr;
    TSpeedButton* SpeedButton45 = nullptr;
    TSpeedButton* SpeedButton46 = nullptr;
    TSpeedButton* SpeedButton47 = nullptr;
    TSpeedButton* SpeedButton48 = nullptr;
    TSpeedButton* SpeedButton59 = nullptr;
    TSpeedButton* SpeedButton60 = nullptr;
    TSpeedButton* SpeedButton61 = nullptr;
    TSpeedButton* SpeedButton62 = nullptr;
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel3 = nullptr;
    // The drawing bar.
    TPanel* Panel2 = nullptr;
    TSpeedButton* SpeedButton49 = nullptr;
    TSpeedButton* SpeedButton50 = nullptr;
    TSpeedButton* SpeedButton51 = nullptr;
    TSpeedButton* SpeedButton52 = nullptr;
    TSpeedButton* SpeedButton53 = nullptr;
    TSpeedButton* SpeedButton54 = nullptr;
    TSpeedButton* SpeedButton55 = nullptr;
    TSpeedButton* SpeedButton56 = nullptr;
    TSpeedButton* SpeedButton57 = nullptr;
    TSpeedButton* SpeedButton63 = nullptr;
    TSpeedButton* SpeedButton58 = nullptr;
    TBevel* Bevel4 = nullptr;
    TPanel* Panel3 = nullptr;
    TButton* Button1 = nullptr;
    TPanel* Panel4 = nullptr;
    TButton* Button2 = nullptr;
    TPanel* Panel5 = nullptr;
    TImage* Image1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TPanel* Panel7 = nullptr;
    TPanel* Panel8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TPanel* Panel6 = nullptr;
    TImage* Image2 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* New1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* List1 = nullptr;
    TMenuItem* View1 = nullptr;
    TMenuItem* Size1 = nullptr;
    TMenuItem* Control1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Window1 = nullptr;
    TMenuItem* Tile1 = nullptr;
    TMenuItem* Cascade1 = nullptr;
    TMenuItem* Arrangeicons1 = nullptr;
    TMenuItem* Speed1 = nullptr;
    TMenuItem* Speed2 = nullptr;
    TMenuItem* OverView1 = nullptr;
    TMenuItem* Histgram1 = nullptr;
    TMenuItem* EnableUndo1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* Operation1 = nullptr;
    TMenuItem* Technique1 = nullptr;
    TMenuItem* Readme1 = nullptr;
    TOpenDialog* OpenFileDialog = nullptr;
    TOpenDialog* OpenListDialog = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    TFontDialog* FontDialog1 = nullptr;

    // Shared state, in declaration order.
    AnsiString WindowsDir;
    AnsiString TileWallpaperText;
    bool ListOpen = false;
    int32_t CfgListSize = 0, CfgMaxImageWidth = 0, CfgListSquare = 0, CfgListSizes = 0;
    bool CfgMenuSpeedBar = false, CfgDrawSpeedBar = false;
    bool DrawMode = false;
    bool Dragging = false;
    int32_t DrawTool = 0;
    TColor PenColor = 0;
    TColor FillColor = 0;
    bool FillOn = false;
    int32_t PenWidth = 0;
    TPoint DragStart, DragLast;
    bool CfgCanUndo = false, CfgOverView = false;
    int32_t CfgOvLeft = 0, CfgOvTop = 0, CfgOvWidth = 0, CfgOvHeight = 0;
    bool CfgHistgram = false;
    int32_t CfgHgLeft = 0, CfgHgTop = 0;
    bool CfgHorzText = false;
    int32_t CfgHorzTextSpace = 0;
    bool CfgTextbg = false;
    TColor CfgTextbgColor = 0;
    int32_t CfgWindowState = 0, CfgLeft = 0, CfgTop = 0, CfgWidth = 0, CfgHeight = 0;
    bool StretchMode = false;
    int32_t NewImageCounter = 0;
    bool Busy = false;
    bool AbortRequest = false;
    bool TextMode = false;
    TBitmap* TextBitmap = nullptr;
    AnsiString LastText;
    bool AreaMode = false;
    int32_t AreaWidth = 0, AreaHeight = 0;
    int32_t AreaColorIndex = 0;
    TColor AreaColor = 0;
    TBitmap* WorkBitmap = nullptr;
    // Where in its picture WorkBitmap was captured (bitmap pixels, right and bottom excluded):
    // it goes back there, whatever the selection or the zoom is by then.
    TRect WorkBitmapBlock;
    AnsiString CfgOpenDir;
    int32_t CfgOpenFileType = 0;
    AnsiString CfgListDir;
    int32_t CfgListFileType = 0;
    AnsiString CfgSaveDir;
    int32_t CfgSaveFileType = 0, CfgJpegRatio = 0, CfgIconSize = 0;
    int32_t CfgNewImageWidth = 0, CfgNewImageHeight = 0;
    TColor CfgNewImageColor = 0;
    int32_t CfgBlankUp = 0, CfgBlankDown = 0, CfgBlankLeft = 0, CfgBlankRight = 0;
    TColor CfgBlankColor = 0;
    int32_t CfgTrimUp = 0, CfgTrimDown = 0, CfgTrimLeft = 0, CfgTrimRight = 0;
    int32_t CfgMaxUndoCount = 0;
    int32_t ViewCounter = 0;
    int32_t UndoOwner = 0;
    int32_t UndoCount = 0;
    AnsiString TempDir;
    TUndoEntry UndoTable[kUndoTableSize];
    TBitmap* CurrentCopy = nullptr;
    int32_t CopyWidth = 0, CopyHeight = 0;
    bool CopyModified = false;
    int32_t PrinterWidth = 0, PrinterHeight = 0, PrinterDpiX = 0, PrinterDpiY = 0;
    bool PageLandscape = false;
    int32_t CfgPrintRatio = 0;
    int32_t CfgContrastMax = 0, CfgContrastMin = 0, CfgBright = 0;
    TColor CfgMonoColor = 0;
    bool CfgMonochrome = false, CfgFramingShape = false;
    int32_t CfgFramingWidth = 0, CfgFramingRatio = 0;
    int32_t CfgRedElement = 0, CfgGreenElement = 0, CfgBlueElement = 0;
    int32_t CfgReduceColor = 0;
    bool CfgReducePallet = false, CfgReduceDither = false;
    int32_t CfgEdge = 0, CfgSobel = 0, CfgPaintSobel = 0, CfgMosaic = 0, CfgMedian = 0, CfgPoster = 0;
    int32_t CfgPenMode = 0, CfgVaguePaint = 0, CfgCopyMode = 0;
    bool PreviewOpen = false;
    int32_t PreviewDivisor = 0;
    int32_t PageWidth = 0, PageHeight = 0;
    int32_t ImagePosX = 0, ImagePosY = 0;
    bool RGBHex = false;
    int32_t PluginCount = 0;
    TStringList* PluginNames = nullptr;

    // Life cycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender);
    void Dispatch(TMessage& Message) override;
    void WMDropFiles(TMessage& Message);
    // Drops are refused while a long operation runs.
    bool DropAllowed() override;
    // A close is refused while a long operation runs: it frees what the operation uses.
    bool CloseQuery() override;

    // Window and help commands.
    void Exit1Click(TObject* Sender);
    void Tile1Click(TObject* Sender);
    void Cascade1Click(TObject* Sender);
    void Arrangeicons1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void Operation1Click(TObject* Sender);
    // Measures the current printer: the page model that printing and the preview read.
    void GetPrinterMetrics();
    void Technique1Click(TObject* Sender);
    void Readme1Click(TObject* Sender);

    // Open and new-picture commands.
    void New1Click(TObject* Sender);
    void Open1Click(TObject* Sender);

    // The options dialog.
    void Control1Click(TObject* Sender);
    void SpeedButton44Click(TObject* Sender);

    // The thumbnail list commands.
    void View1Click(TObject* Sender);
    void Size1Click(TObject* Sender);
    void AskListSize(TModalResult& result);
    void OpenMarkedThumbnails();
    void OpenThumbnail(AnsiString path);

    // The command bar and the enabling of the image commands.
    void EnableViewButtons();
    void DisableViewButtons();
    void AppIdle(TObject* Sender, bool& Done);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton26Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    void SpeedButton15Click(TObject* Sender);
    void SpeedButton17Click(TObject* Sender);
    void SpeedButton18Click(TObject* Sender);
    void SpeedButton19Click(TObject* Sender);
    void SpeedButton20Click(TObject* Sender);
    void SpeedButton21Click(TObject* Sender);
    void SpeedButton22Click(TObject* Sender);
    void SpeedButton23Click(TObject* Sender);
    void SpeedButton24Click(TObject* Sender);
    void SpeedButton25Click(TObject* Sender);
    void SpeedButton45Click(TObject* Sender);
    // The Turn menu.
    void SpeedButton27Click(TObject* Sender);
    void SpeedButton28Click(TObject* Sender);
    void SpeedButton29Click(TObject* Sender);
    void SpeedButton30Click(TObject* Sender);
    // The Effect menu's filters.
    void SpeedButton31Click(TObject* Sender);
    void SpeedButton32Click(TObject* Sender);
    void SpeedButton33Click(TObject* Sender);
    void SpeedButton34Click(TObject* Sender);
    void SpeedButton35Click(TObject* Sender);
    void SpeedButton36Click(TObject* Sender);
    void SpeedButton37Click(TObject* Sender);
    void SpeedButton38Click(TObject* Sender);
    void SpeedButton39Click(TObject* Sender);
    void SpeedButton40Click(TObject* Sender);
    void SpeedButton41Click(TObject* Sender);
    void SpeedButton42Click(TObject* Sender);
    void SpeedButton59Click(TObject* Sender);
    void SpeedButton16Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton46Click(TObject* Sender);
    void SpeedButton60Click(TObject* Sender);
    void SpeedButton61Click(TObject* Sender);
    void SpeedButton47Click(TObject* Sender);
    void SpeedButton48Click(TObject* Sender);
    void Speed1Click(TObject* Sender);

    // The drawing bar: tools, pen width, colours and the colour read-out.
    void SpeedButton49Click(TObject* Sender);
    void ReleaseDrawTool();
    void UpDown1Click(TObject* Sender, TUDBtnType Button);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Panel3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Panel4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ShowRGBValues(bool withColor);
    void Panel8MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SpeedButton58Click(TObject* Sender);
    void Speed2Click(TObject* Sender);
    // The pen-width sample after a change of PenWidth.
    void DrawPenSample();

    // The undo switch.
    void EnableUndo1Click(TObject* Sender);

    // The overview and histogram windows: open or close.
    void OverView1Click(TObject* Sender);
    void SpeedButton62Click(TObject* Sender);
    void Histgram1Click(TObject* Sender);
    void SpeedButton43Click(TObject* Sender);

    // Shared services.
    void ShowErrorBox(const AnsiString& text);
    void ClearUndoTable();
    void FindPlugins();
    bool LoadByPlugin(AnsiString fileName, TBitmap* target);
    void LoadImagingKit();
    void FreeImagingKit();

private:
    void HideCommandBar();
    // The speed bars were shown or hidden: what is placed beside them follows.
    void BarsMoved();
    void LoadGlyphs();
    void ShowHelpText(const char* fileName);
    void LoadSettings(bool keyOpened, TRegistry& reg);
    void SaveSettings(TRegistry& reg);
    void ApplyUndoSwitch();
};

extern TFrameForm* FrameForm;

// The red, green and blue bytes of a colour value into three labels: in decimal, or as two
// hexadecimal digits and "H"; empty without a colour.
void ShowColourBytes(TLabel* red, TLabel* green, TLabel* blue, TColor colour, bool hex, bool withColour);

// The folder a file dialog's choice is remembered by: the path less its file name, and
// less the separator after it unless that is the root.
AnsiString ChosenFolder(const AnsiString& fileName);

// Stored bounds of a window made such that they show it: a width or height that is not
// positive or larger than the desktop's takes the fallback's, and a window wholly off the
// desktop is moved onto it by the least distance; every other value stays.
void FitOnDesktop(int32_t& left, int32_t& top, int32_t& width, int32_t& height, int32_t fallbackWidth,
                  int32_t fallbackHeight);
// A window of a fixed size placed at its stored place, which is first brought onto the desktop
// as above.
void PlaceOnDesktop(TForm& form, int32_t& left, int32_t& top);
