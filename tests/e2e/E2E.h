// The end-to-end layer: the built program run as a user runs it, on a private X server of
// this test program, driven only by real input events and judged only from outside.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;
using WindowId = unsigned long; // an X window

inline const char* const kMainTitle = "Zembrant Version 2.10";
inline const char* const kSettingsKey = "Software\\quelm\\Zembrant";
// The colours the program paints behind its windows: the frame's client, an image window's.
inline const QRgb kMdiGrey = 0xFF808080, kImageOlive = 0xFF808000;
// The face of the bars and their buttons.
inline const QRgb kButtonFace = 0xFFC0C0C0;
// The titles of the toolkit's own dialogs, which speak the program's language.
inline const char* const kOpenDialog = "開く";
inline const char* const kSaveDialog = "名前を付けて保存";
inline const char* const kFontDialog = "フォントの選択";
inline const char* const kColourDialog = "色を選択";
inline const char* const kPrintDialog = "印刷";
inline const char* const kPageSetupDialog = "ページ設定";

// The files under test.
std::string ProgramPath();
std::string SetupPath(); // the installer, in the program's folder
std::filesystem::path ProgramFolder();
std::string PngPluginPath();
std::string DataFile(const std::string& relative);   // under tests/data
std::string SourceFile(const std::string& relative); // under the source tree

// Polls until done() holds; false when the time ran out.
bool WaitUntil(const std::function<bool()>& done, Ms timeout = 10s);

// ---------------------------------------------------------------- the display

// The test program's X display (":N"), for desktop tools run beside the program.
std::string DisplayName();

// Mapped top-level windows (a menu's popup excluded) with this exact title.
std::vector<WindowId> FindWindows(const std::string& title);
std::vector<WindowId> FindWindows(const std::function<bool(const std::string& title)>& matches);
// The first of them to be mapped; 0 (and a failure) if none is within the time.
WindowId WaitForWindow(const std::string& title, Ms timeout = 10s);
bool WaitUntilGone(WindowId w, Ms timeout = 10s);
bool IsMapped(WindowId w);
std::string Title(WindowId w);
QRect Geometry(WindowId w); // on the screen
int PopupCount();          // open menus

// ---------------------------------------------------------------- input (XTest)

void Focus(WindowId w);
// A key sequence as xdotool writes it ("alt+f", "Up", "Return"), to the window given the focus.
void Keys(WindowId w, const std::string& sequence);
// Text typed character by character, as a user types it.
void Type(WindowId w, const std::string& text);
// A key sequence to whatever has the keyboard (an open menu's popup), no window given the focus.
void Press(const std::string& sequence);
// Opens a menu by its first key (a menu-bar mnemonic) and presses the others inside it.
void Menu(WindowId w, const std::vector<std::string>& keys);
// The keys of an item of the image window's Effect menu "効果(&F)": it shares its key with the
// File menu, which the key opens, and is reached from there.
inline std::vector<std::string> Effect(const std::string& item)
{
    return {"alt+f", "Right", "Right", "Right", "Right", item};
}
void Click(WindowId w, QPoint at, int button = 1);
void DoubleClick(WindowId w, QPoint at);
// A left click with a modifier key ("ctrl", "shift") held down.
void ClickHolding(WindowId w, QPoint at, const std::string& modifier);
void Drag(WindowId w, QPoint from, QPoint to, int button = 1);
void MovePointerAway();
// What a window manager does: a move and a resize, and a close request (WM_DELETE_WINDOW).
void MoveResize(WindowId w, const QRect& bounds);
void RequestClose(WindowId w);

// Files dropped at `at` (window coordinates) by a drag source of the test's own that speaks
// XDND as a file manager does, and what the window told it: whether it would take the drag
// over it, whether it took the drop, and the action of its last answer ("XdndActionCopy").
struct DropAnswer {
    bool overAccepted = false;
    bool dropAccepted = false;
    std::string action;
};
DropAnswer DropFiles(WindowId w, QPoint at, const std::vector<std::string>& paths);

// ---------------------------------------------------------------- output

// The window's pixels as the X server shows them; r in window coordinates (all when empty).
QImage Grab(WindowId w, QRect r = QRect());
// Bounding boxes of the areas of one colour (4-connected) of at least minPixels pixels.
std::vector<QRect> Regions(const QImage& image, QRgb colour, int minPixels = 50);
// Areas of the colour (of at least 100 pixels) of exactly this size.
int AreasOf(const QImage& image, QRgb colour, QSize size);
// Where needle stands in haystack pixel for pixel, every place.
std::vector<QPoint> FindAll(const QImage& haystack, const QImage& needle);
// Empty when equal in size and within tolerance per channel, else what differs. Pixels
// that expected leaves transparent are not compared.
std::string Differences(const QImage& shown, const QImage& expected, int tolerance = 0);

// Text as the forms' font shows it, drawn here with Qt's own painter: the faces that stand in
// for that font (Latin from Carlito, Japanese from IPAPGothic) at its 12 pixels, black on the
// button face, anti-aliased as controls draw it or not as the picture canvases draw it.
QImage FormsText(const std::string& text, bool antialiased);
// The columns [first, last] of the text's core (pixels darker than grey 100) in the area of the
// image; {-1, -1} when there is none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area);
inline int InkWidth(std::pair<int, int> columns) { return columns.first < 0 ? 0 : columns.second - columns.first + 1; }

// Independent decoders: Qt's readers, libjpeg's djpeg, ImageMagick's convert.
QImage DecodeWithQt(const std::string& path, const char* format = nullptr);
QImage DecodeWithDjpeg(const std::string& path);
QImage DecodeWithMagick(const std::string& source); // e.g. "file.tif[0]"

// A picture of one colour.
QImage Solid(QSize size, QRgb colour);
// A picture whose neighbouring pixels differ: red rises by redX a column, green by greenY a
// row, blue by blueX a column and blueY a row, each wrapping at 256.
QImage Gradient(QSize size, int redX, int greenY, int blueX, int blueY);
// A file's bytes; empty when it cannot be read.
std::string Bytes(const std::filesystem::path& path);
// The top-left 2000 x 2000 pixels of a PDF's first page at 600 dpi, where pictures print;
// null when poppler's tools are missing.
QImage Rasterised(const std::string& pdf);

// xclip on the test's display with the clipboard selection and `args`, its input from `in` and
// its output into `out` (nothing when empty); its exit status.
int Xclip(const std::vector<std::string>& args, const std::filesystem::path& in, const std::filesystem::path& out);
// The PNG picture on the clipboard as another program reads it, through the file `out`; null
// when there is none.
QImage ClipboardPicture(const std::filesystem::path& out);

// ---------------------------------------------------------------- dialogs the commands share

// The destination-folder dialog of copy and move: the folder typed into its edit, then OK.
void ToFolder(WindowId dialog, const std::string& folder);
// The toolkit's colour dialog: its HTML field given a colour ("#00ff00") in place of what it
// held; the dialog stays open.
void TypeHtmlColour(WindowId dialog, const std::string& html);
// The print dialog that opens: the PDF file typed into its output field (its largest white
// area), then Return; the file is written when it returns, unless the case expects the print
// to fail (written false).
void PrintTo(const std::string& pdf, bool written = true);

// ---------------------------------------------------------------- the program's windows

// Waits until the one area of this colour (of at least 100 pixels) on the window is expected
// in size; a failure if it is not within 5 s. The last size seen goes to seen.
bool ShownSize(WindowId w, QRgb colour, QSize expected, QSize* seen = nullptr);
// The image window's client on the main window, found by its olive beside a narrow picture.
QPoint ImageClient(WindowId main);
// The window of this title that opens, answered by the key; false when none opened or it stayed.
bool AnswerWindow(const std::string& title, const std::string& key);
// The window of this title that opens, the text of its field replaced by `text`, then Return;
// false when none opened or it stayed.
bool AnswerWithText(const std::string& title, const std::string& text);
// A menu command and the key that answers the window it opens; false when none opened or it
// stayed.
bool Answer(WindowId main, const std::vector<std::string>& menu, const std::string& title, const std::string& key);
// A menu command whose open dialog gets `typed` and Return; false when no dialog opened or it
// stayed.
bool ChooseInOpenDialog(WindowId main, const std::vector<std::string>& menu, const std::string& typed);
// A button by its place (left, top as designed) in a bar whose top-left stands at bar: a
// click in the button's middle.
void ClickButton(WindowId w, QPoint bar, QPoint place);
// A command-bar button by its place in the bar, the largest area of the button face.
void ClickBarButton(WindowId main, QPoint place);

// The percentage a progress window's title shows ("  37 %"); -1 for another title.
int Percent(const std::string& title);
// The progress window while it is up, found by its first title or by the percentage its title
// shows; 0 if none is up within the time.
WindowId ProgressWindow(const std::string& firstTitle, Ms timeout);

// A registry hive as the program writes it (REGEDIT4 text); names ignore case.
class Hive {
public:
    static Hive Read(const std::filesystem::path& file);
    bool HasKey(const std::string& key) const;
    std::map<std::string, std::string> Values(const std::string& key) const; // name -> raw text
    std::optional<std::string> String(const std::string& key, const std::string& name) const;
    std::optional<uint32_t> DWord(const std::string& key, const std::string& name) const;

private:
    // folded key path -> folded value name -> raw text after '='
    std::map<std::string, std::map<std::string, std::string>> keys_;
};

// ---------------------------------------------------------------- the program

// How a program is started, beyond its arguments.
struct Launching {
    // Each entry ("NAME=value") takes the place of the inherited one; a bare "NAME" removes it.
    std::vector<std::string> environment = {};
    // Under this limit of a file's bytes, as under `ulimit -f`: set in the child before it
    // becomes the program.
    std::optional<uintmax_t> fileSizeLimit = {};
    // The folder it starts in (the test's own when empty).
    std::filesystem::path cwd = {};
};

class Program {
public:
    // The program under test, or another of the build (setup) or of an installation, started
    // as `how` says.
    Program(const std::vector<std::string>& args, const std::filesystem::path& platformDir,
            const std::filesystem::path& log, const std::string& executable = ProgramPath(),
            const Launching& how = {});
    ~Program(); // one still running is killed
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running();
    // The exit status; on a time-out the program is killed, the case fails and -1 is returned.
    int WaitExit(Ms timeout = 10s);
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// While it lives the program runs a short slice at a time, so that a run of well under a second
// lasts long enough to be seen and stopped from outside.
class SlowMotion {
public:
    explicit SlowMotion(pid_t pid);
    ~SlowMotion() { done_ = true; }

private:
    std::atomic<bool> done_{false};
    std::jthread thread_; // joined before done_ goes
};

// While it lives the program stands still, and runs only a fraction of a millisecond at a time
// when the case asks: whatever the case looks at or sends between two slices meets the
// program where it stood, as a user's click meets a long operation part-way.
class Held {
public:
    explicit Held(pid_t pid);
    ~Held(); // the program runs on
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // Runs slices until `seen` holds between two of them; false if it does not within the time.
    bool RunUntil(const std::function<bool()>& seen, Ms timeout = 20s);

private:
    void Stop();
    pid_t pid_;
};

// A case: a fresh folder with the platform folder of the program's own, and the program.
class E2ETest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with args as `how` says; Start also waits until its main window has
    // painted (0 and a failure if it does not).
    void Launch(const std::vector<std::string>& args = {}, const Launching& how = {});
    WindowId Start(const std::vector<std::string>& args = {}, const Launching& how = {});
    // The program started on a picture of its own written into the case's folder, once its
    // window shows it; 0 (and a failure) if not.
    WindowId StartOn(const std::string& name, const QImage& picture);
    Program& program() { return *program_; }
    int WaitExit(Ms timeout = 10s) { return program_->WaitExit(timeout); }

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PlatformDir() const { return folder_ / "platform"; }
    Hive Settings() const { return Hive::Read(PlatformDir() / "HKEY_CURRENT_USER.reg"); }
    // A copy of a fixture under another name in the case's folder.
    std::string CopyAs(const std::string& source, const std::string& name);
    // A picture written to a file for inspection when the case fails.
    void Keep(const QImage& image, const std::string& name);
    // The PDF's page as Rasterised gives it, kept as page.png; null when poppler's tools are
    // missing.
    QImage KeptPage(const std::string& pdf);

    // Waits until the one image window shows expected (within tolerance) at its client's
    // top-left; empty when it does, else what differs (the pictures are kept). The picture
    // must be narrower than the window's client (104 px), whose olive shows where it stands.
    std::string WaitForPicture(WindowId main, const QImage& expected, int tolerance = 0, Ms timeout = 10s);
    // The same for the picture at `at` on the main window: for a window whose client no
    // longer shows its olive (after an undo the client is the picture's size).
    std::string WaitForPictureAt(WindowId main, QPoint at, const QImage& expected, Ms timeout = 10s);

    // Settings of the program's key as the program itself would have stored them (its value
    // lines), for the program started next.
    void StoreSettings(const std::string& values);
    // Undo on and nothing else stored.
    void UndoOn() { StoreSettings("\"RCanUndo\"=dword:00000001\r\n"); }
    // A picture written into the case's folder, in the format its name's ending gives; its path.
    std::string Written(const std::string& name, const QImage& image);
    // Ends the program by File > Exit, with no question; and saying No to the question a
    // changed picture asks.
    void Exit(WindowId main);
    void ExitDiscarding(WindowId main);

private:
    std::filesystem::path folder_;
    std::unique_ptr<Program> program_;
};

} // namespace e2e
