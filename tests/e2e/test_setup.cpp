// The installer as a user runs it from the distribution folder: its window, its folder
// dialog and its boxes by real input; then the installed program, started from the menu
// entry as a desktop starts it, running from the installation folder alone.
#include "E2E.h"

#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const kFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kInstallKey = "Software\\quelm\\Zembrant";
const char* const kLink = "Zembrant Version 2.10.desktop";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The Exec of an entry split as the desktop entry rules say a desktop splits it: the
// escapes of a string value first, then the quoting of the arguments, then "%%"; a "%F"
// standing alone is the files handed over, one argument each.
std::vector<std::string> ExecArguments(const std::string& entry, const std::vector<std::string>& files)
{
    std::string exec;
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
    std::string value;
    for (size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) {
            const char c = exec[++i];
            value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            value += exec[i];
        }
    }
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false, any = false, theFiles = false;
    auto end = [&] {
        if (theFiles && !any && arg.empty()) args.insert(args.end(), files.begin(), files.end());
        else if (any || !arg.empty()) args.push_back(arg);
        arg.clear();
        any = theFiles = false;
    };
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted && c == '\\' && i + 1 < value.size()) arg += value[++i];
        else if (c == '"') quoted = !quoted, any = true;
        else if (!quoted && c == ' ') end();
        else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') arg += value[++i];
        else if (!quoted && c == '%' && i + 1 < value.size() && value[i + 1] == 'F') theFiles = true, ++i;
        else arg += c;
    }
    end();
    return args;
}

class Setup : public E2ETest {
protected:
    void SetUp() override
    {
        E2ETest::SetUp();
        fs::create_directories(Desktop());
        fs::create_directories(PlatformDir());
        // The desktop's folders of this case, in place of the user's.
        std::ofstream(PlatformDir() / "HKEY_CURRENT_USER.reg")
            << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" << kFolders << "]\r\n"
            << "\"Desktop\"=\"" << Desktop().string() << "\"\r\n"
            << "\"Programs\"=\"" << Programs().string() << "\"\r\n\r\n"
            << "[HKEY_CURRENT_USER\\" << kSettingsKey << "]\r\n\"RJpegRatio\"=dword:00000032\r\n";
    }
    fs::path Desktop() const { return Folder() / "Desktop"; }
    fs::path Programs() const { return Folder() / "applications"; }
    // A home of the case's own, with nothing in it but what the case puts there; setup proposes
    // a folder in it.
    fs::path Home() const { return Folder() / "home"; }
    std::vector<std::string> InHome() const { return {"HOME=" + Home().string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME"}; }
    // The installer's window, the whole screen; 0 and a failure if it does not come.
    WindowId StartSetup(const Launching& how = {})
    {
        fs::create_directories(Home());
        setup_ = std::make_unique<Program>(std::vector<std::string>{}, PlatformDir(), Folder() / "setup.log", SetupPath(), how);
        WindowId w = WaitForWindow(" ");
        // Maximised, as a window manager shows it.
        if (!w) return 0;
        MoveResize(w, {0, 0, 1280, 1024});
        // Laid out again: the folder box (white) spans the folder panel less 32 pixels.
        const int box = 1280 - 1280 * 60 / 100 - 32;
        if (!WaitUntil([&] {
                for (const QRect& r : Regions(Grab(w), 0xFFFFFFFF, 100))
                    if (r.width() >= box - 4 && r.width() <= box) {
                        folderBox_ = r;
                        return true;
                    }
                return false;
            }))
            ADD_FAILURE() << "the window is not laid out for its new size";
        return w;
    }
    // A button of the folder panel by its place in the panel, which stands beside the
    // picture, above the status line.
    QPoint InFolderPanel(WindowId w, QPoint place, QSize size)
    {
        const QRect g = Geometry(w);
        const int a = g.width() * 60 / 100, top = g.height() - 28 - 200;
        return {a + place.x() + size.width() / 2, top + place.y() + size.height() / 2};
    }
    // OK on the folder shown, Yes to making it; false when the question does not come.
    bool InstallIntoANewFolder(WindowId w)
    {
        Click(w, InFolderPanel(w, {32, 108}, {57, 25}));
        WindowId create = WaitForWindow("Confirm");
        if (!create) return false;
        Keys(create, "alt+y");
        return WaitUntilGone(create);
    }
    // No to the readme, then the completion message; false when either does not come.
    bool Complete()
    {
        WindowId readme = WaitForWindow("Confirm");
        if (!readme) return false;
        Keys(readme, "Escape"); // No
        if (!WaitUntilGone(readme)) return false;
        WindowId done = WaitForWindow("Zembra");
        if (!done) return false;
        Keys(done, "Return");
        return true;
    }
    std::unique_ptr<Program> setup_;
    QRect folderBox_; // the inside of the folder box on the window
};

TEST_F(Setup, InstallsIntoABrowsedFolderAndTheInstalledProgramRunsFromIt)
{
    const fs::path P = Folder() / "my 100% $HOME";
    fs::create_directories(P);
    WindowId w = StartSetup();
    ASSERT_NE(w, 0u);

    const QImage typed = Grab(w, folderBox_);
    Click(w, InFolderPanel(w, {240, 12}, {33, 25})); // "..."
    WindowId browser = WaitForWindow("フォルダを選択して下さい。");
    ASSERT_NE(browser, 0u);
    Type(browser, P.string());
    Keys(browser, "Return");
    ASSERT_TRUE(WaitUntilGone(browser));
    ASSERT_TRUE(WaitUntil([&] { return Grab(w, folderBox_) != typed; })) << "the chosen folder is not shown";

    Click(w, InFolderPanel(w, {32, 108}, {57, 25})); // OK
    ASSERT_TRUE(Complete());
    EXPECT_EQ(setup_->WaitExit(), 0);

    for (const char* name : {"Zembra", "libzplatform.so", "libimgfile3.so", "zembra-spihost", "Readme.txt", "Image0.jpg",
                             "Zembra.png"})
        EXPECT_TRUE(fs::is_regular_file(P / name)) << name;
    const Hive machine = Hive::Read(PlatformDir() / "HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(machine.String(kInstallKey, "RTempDir"), (P / "Temp").string());
    EXPECT_FALSE(Settings().HasKey(kSettingsKey)) << "the settings of an earlier run stay";

    const fs::path entries[] = {Desktop() / kLink, Programs() / "Zembrant" / kLink,
                                Programs() / "Zembrant" / "Uninstall Zembrant.desktop"};
    for (const fs::path& entry : entries) {
        ASSERT_TRUE(fs::exists(entry)) << entry;
        EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0) << ReadText(entry);
    }
    EXPECT_TRUE((fs::status(entries[0]).permissions() & fs::perms::owner_exec) != fs::perms::none);

    // Started as the menu starts it on a picture, from elsewhere, with undo on so that it
    // writes into its temporary folder. The picture is a PNG: only the sample plug-in that setup
    // installed reads it.
    const std::string picture = Written("red.png", Solid({60, 40}, 0xFFFF0000));
    const std::vector<std::string> exec = ExecArguments(ReadText(entries[1]), {picture});
    ASSERT_EQ(exec, (std::vector<std::string>{(P / "Zembra").string(), picture}));
    StoreSettings("\"RCanUndo\"=dword:00000001\r\n");
    Program installed(std::vector<std::string>(exec.begin() + 1, exec.end()), PlatformDir(), Folder() / "installed.log",
                      exec[0]);
    WindowId main = WaitForWindow(kMainTitle);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, 0xFFFF0000, {60, 40}));

    std::string maps = ReadText("/proc/" + std::to_string(installed.Pid()) + "/maps");
    for (const char* lib : {"libzplatform.so", "libimgcom3.so", "libimgfile3.so", "libimgtiff3.so"})
        EXPECT_NE(maps.find((P / lib).string()), std::string::npos) << lib << " is not mapped from the installation";
    EXPECT_EQ(maps.find(ProgramFolder().string() + "/lib"), std::string::npos) << "a library of the build is mapped";

    Menu(main, Effect("n")); // the negative, whose undo step is a file
    EXPECT_TRUE(WaitUntil([&] {
        for (auto& e : fs::directory_iterator(P / "Temp"))
            if (e.path().filename().string().rfind("Undo", 0) == 0) return true;
        return false;
    }, 5s)) << "no undo file in the installation's temporary folder";
    RequestClose(main);
    WindowId ask = WaitForWindow("Confirm"); // the changed picture asks to be saved
    ASSERT_NE(ask, 0u);
    Keys(ask, "alt+n");
    EXPECT_EQ(installed.WaitExit(), 0);
    EXPECT_TRUE(fs::exists(P / "Zbfont.dat"));
    EXPECT_TRUE(Settings().HasKey(kSettingsKey));
}

// A new account: no desktop folder yet, under the name the user's desktop has configured, and
// no folders of the platform's yet.
TEST_F(Setup, ANewAccountGetsItsDesktopFolderAndItsEntries)
{
    fs::remove(PlatformDir() / "HKEY_CURRENT_USER.reg"); // the desktop's folders come from this home
    fs::create_directories(Home() / ".config");
    std::ofstream(Home() / ".config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    WindowId w = StartSetup({.environment = InHome()});
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(InstallIntoANewFolder(w));
    ASSERT_TRUE(Complete()) << "the installation did not complete";
    EXPECT_EQ(setup_->WaitExit(), 0);
    EXPECT_TRUE(fs::is_regular_file(Home() / ".local/lib/Zembrant/Zembra"));
    EXPECT_TRUE(fs::exists(Home() / "Bureau" / kLink));
    EXPECT_TRUE(fs::exists(Home() / ".local/share/applications/Zembrant" / kLink));
}

// A disk that takes no more than 1 MiB of a file: the copy of the program stops part way, as on
// a full disk (a file-size limit, whose signal setup ignores).
TEST_F(Setup, ACopyCutShortByAFullDiskLeavesNothingOfTheInstallation)
{
    WindowId w = StartSetup({.environment = InHome(), .fileSizeLimit = 1024 * 1024});
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(InstallIntoANewFolder(w));
    WindowId failed = WaitForWindow("Zembra");
    ASSERT_NE(failed, 0u);
    Keys(failed, "Return");
    EXPECT_EQ(setup_->WaitExit(), 0);
    EXPECT_FALSE(fs::exists(Home() / ".local/lib")) << "the folders made for the installation stay";
    EXPECT_FALSE(Hive::Read(PlatformDir() / "HKEY_LOCAL_MACHINE.reg").HasKey(kInstallKey));
    EXPECT_TRUE(Settings().HasKey(kSettingsKey));
    EXPECT_TRUE(fs::is_empty(Desktop()));
}

// A file-size limit (ulimit -f) smaller than the program: its copy fails as a failed copy
// does, and nothing of it is left in the folder.
TEST_F(Setup, UnderAFileSizeLimitTheFailedCopyIsReported)
{
    const fs::path P = Folder() / "limited";
    fs::create_directories(P);
    WindowId w = StartSetup({.fileSizeLimit = 1024 * 1024});
    ASSERT_NE(w, 0u);
    Click(w, folderBox_.center());
    Keys(w, "ctrl+a");
    Type(w, P.string());
    Click(w, InFolderPanel(w, {32, 108}, {57, 25})); // OK
    WindowId failed = WaitForWindow("Zembra");
    if (!failed) setup_->WaitExit(); // says how it ended
    ASSERT_NE(failed, 0u) << "the failed copy is reported";
    Keys(failed, "Return");
    EXPECT_EQ(setup_->WaitExit(), 0);
    for (const auto& entry : fs::recursive_directory_iterator(P))
        EXPECT_FALSE(entry.is_regular_file()) << "left behind: " << entry.path();
    EXPECT_FALSE(Hive::Read(PlatformDir() / "HKEY_LOCAL_MACHINE.reg").HasKey(kInstallKey));
}

TEST_F(Setup, CancelEndsSetupWithNothingInstalled)
{
    WindowId w = StartSetup();
    ASSERT_NE(w, 0u);
    Click(w, InFolderPanel(w, {144, 108}, {57, 25})); // Cancel
    EXPECT_EQ(setup_->WaitExit(), 0);
    EXPECT_FALSE(Hive::Read(PlatformDir() / "HKEY_LOCAL_MACHINE.reg").HasKey(kInstallKey));
    EXPECT_TRUE(fs::is_empty(Desktop()));
}

} // namespace
} // namespace e2e
