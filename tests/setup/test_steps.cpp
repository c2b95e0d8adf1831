// The installation steps behind OK, one case a row: the folder as typed, what stands there
// before, the answers given, and what the folder, the hives and the desktop hold after.
#include "SetupFixture.h"

#include "TextViewer.h"

#include <QDirIterator>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kInstalled = {
    "Zembra", "Zb.txt", "Zbopr.txt", "Zbtec.txt", "Readme.txt", "Image0.jpg", "Image1.jpg", "Image2.jpg",
    "Image3.jpg", "Image4.jpg", "Image5.jpg", "Image6.jpg", "Zembra.png", "libzplatform.so", "zembra-spihost",
    "libimgcom3.so", "libimgcut3.so", "libimgdsp3.so", "libimgetc3.so", "libimgfile3.so", "libimgscan3.so",
    "libimgtiff3.so"};
const char* const kPlugin = "ifpng.spi"; // the sample plug-in, installed where Zembra looks for plug-ins
const char* const kKey = "Software\\quelm\\Zembrant";
const char* const kLink = "Zembrant Version 2.10.desktop";

// While it lives, no file may grow past limit bytes, as on a disk that fills up: a write past
// it fails (the signal the kernel sends for it is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cut{limit, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit saved_{};
    void (*signal_)(int) = nullptr;
};

// The hives refuse their n-th change from now on, as a full disk would (one change only).
void HivesRefuseChange(int n)
{
    auto left = std::make_shared<int>(n);
    win::reg::SetBeforeRenameHook([left] {
        if (--*left == 0) throw std::runtime_error("no space left on the disk");
    });
}

class Steps;
struct StepCase {
    const char* name;
    std::function<void(Steps&)> before;
    std::function<std::string(Steps&)> typed; // the text of Edit1
    std::vector<std::pair<std::string, int>> answers; // the start of a box's text, the answer
    std::function<void(Steps&)> check;
    bool raises = false; // the steps end with an error of the class library
};

// What setup installs, in its folder: the kit beside the test program is real and stays, the
// other files are stand-ins. The names of the stand-ins written.
std::vector<std::string> WriteSources()
{
    std::vector<std::string> sources = kInstalled, written;
    sources.push_back(kPlugin);
    for (const std::string& name : sources) {
        if (fs::exists(SetupTest::Source() + name)) continue;
        SetupTest::Write(SetupTest::Source() + name, name + " of this version");
        written.push_back(name);
    }
    return written;
}

class Steps : public SetupTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        written_ = WriteSources();
        // The settings of an earlier run, which the installation removes.
        win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
        win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RJpegRatio", win::reg::Value::DWord(50));
    }
    void TearDown() override
    {
        limit.reset();
        win::reg::SetBeforeRenameHook({});
        for (const std::string& name : written_) fs::remove(Source() + name);
        SetupTest::TearDown();
    }
    std::vector<std::string> written_;

public:
    std::optional<FileSizeLimit> limit;
    std::string raised; // what the steps raised
    std::string P() const { return Home() + "/lib/Zembrant"; }
    static std::string PluginFolder()
    {
        auto v = win::reg::GetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "SystemRoot");
        return (v ? v->s : std::string()) + "/System";
    }
    // Every entry under folder, relative to it.
    static std::set<std::string> Tree(const std::string& folder)
    {
        std::set<std::string> out;
        std::error_code ec;
        if (!fs::exists(folder, ec)) return out;
        for (auto& e : fs::recursive_directory_iterator(folder)) out.insert(fs::relative(e.path(), folder).string());
        return out;
    }
    // No hidden entry of the installation's own under folder.
    static void ExpectNoLeftovers(const std::string& folder)
    {
        for (const std::string& entry : Tree(folder))
            EXPECT_NE(fs::path(entry).filename().string()[0], '.') << "a temporary stays: " << folder << "/" << entry;
    }
    void ExpectInstalledAt(const std::string& p)
    {
        for (const std::string& name : kInstalled) EXPECT_EQ(Read(p + "/" + name), Read(Source() + name)) << name;
        EXPECT_EQ(Read(PluginFolder() + "/" + kPlugin), Read(Source() + kPlugin));
        EXPECT_TRUE(fs::is_directory(p + "/Temp"));
        for (const std::string& folder : {p, Desktop(), Programs(), PluginFolder()}) ExpectNoLeftovers(folder);
        auto value = [](const char* name) {
            auto v = win::reg::GetValue(HKEY_LOCAL_MACHINE, kKey, name);
            return v && v->type == win::reg::ValueType::String ? v->s : std::string("<none>");
        };
        const std::vector<std::string> names = win::reg::ValueNames(HKEY_LOCAL_MACHINE, kKey);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                  (std::set<std::string>{"RAppName", "RInstDir", "RTempDir", "RExec", "RVer"}));
        EXPECT_EQ(value("RAppName"), "Zembrant");
        EXPECT_EQ(value("RInstDir"), p);
        EXPECT_EQ(value("RTempDir"), p + "/Temp");
        EXPECT_EQ(value("RExec"), "Zembra");
        EXPECT_EQ(value("RVer"), "2.10");
        EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, kKey)) << "the settings stay";
        // The program takes the files a desktop hands it; the uninstaller takes none.
        EXPECT_NE(Read(Desktop() + "/" + kLink).find("Exec=\"" + p + "/Zembra\" %F\n"), std::string::npos);
        EXPECT_NE(Read(Programs() + "/Zembrant/" + kLink).find("Exec=\"" + p + "/Zembra\" %F\n"), std::string::npos);
        EXPECT_NE(Read(Programs() + "/Zembrant/Uninstall Zembrant.desktop").find("/quelm/Tavrix\"\n"), std::string::npos);
    }
    // Nothing of an installation anywhere.
    void ExpectNothingInstalled()
    {
        EXPECT_FALSE(win::reg::KeyExists(HKEY_LOCAL_MACHINE, kKey));
        EXPECT_TRUE(win::reg::GetValue(HKEY_CURRENT_USER, kKey, "RJpegRatio")) << "the settings are gone";
        EXPECT_TRUE(Tree(Desktop()).empty());
        EXPECT_TRUE(Tree(Programs()).empty());
        EXPECT_TRUE(Tree(PluginFolder()).empty());
    }
    void Refused(const std::string& typed) { ExpectNothingInstalled(); (void)typed; }
};

// A folder of an earlier installation with its entries.
void EarlierInstallation(Steps& t)
{
    SetupTest::Write(t.P() + "/Zembra", "the earlier program");
    SetupTest::Write(t.Desktop() + "/Zembrant Version 2.00.desktop", "[Desktop Entry]\nExec=\"/old/Zembra\"\n");
    SetupTest::Write(t.Programs() + "/Zembrant/Zembrant Version 2.00.desktop", "[Desktop Entry]\n");
}

const std::vector<std::pair<std::string, int>> kFinish = {{"今、リードミーファイルを読みますか？", mrNo},
                                                          {"Zembrant のセットアップは、完了しました。", mrOk}};
std::vector<std::pair<std::string, int>> Then(std::pair<std::string, int> first,
                                              std::vector<std::pair<std::string, int>> rest = kFinish)
{
    rest.insert(rest.begin(), std::move(first));
    return rest;
}
const char* const kNew = "はありません。\nこのフォルダーを新しく作成しますか？";
const char* const kCannot = " を作成出来ません。";
auto none = [](Steps&) {};
auto atP = [](Steps& t) { return t.P(); };

const StepCase kCases[] = {
    {"NewFolderYesMakesItsParentsAndInstallsAll", none, atP, Then({"/lib/Zembrant" + std::string(" ") + kNew, mrYes}),
     [](Steps& t) { t.ExpectInstalledAt(t.P()); }},
    {"NewFolderNoEndsWithNothingMade", none, atP, {{"/lib/Zembrant" + std::string(" ") + kNew, mrNo}},
     [](Steps& t) {
         EXPECT_FALSE(fs::exists(t.Home() + "/lib"));
         t.ExpectNothingInstalled();
     }},
    {"OverAnEarlierInstallationYesReplacesItAndItsEntries", EarlierInstallation, atP,
     Then({"Zembrant はすでにインストールされています。\n上書きインストールしますか？", mrYes}),
     [](Steps& t) {
         t.ExpectInstalledAt(t.P());
         EXPECT_FALSE(fs::exists(t.Desktop() + "/Zembrant Version 2.00.desktop"));
         EXPECT_EQ(Steps::Tree(t.Programs() + "/Zembrant"),
                   (std::set<std::string>{kLink, "Uninstall Zembrant.desktop"}));
     }},
    {"OverAnEarlierInstallationNoChangesNothing", EarlierInstallation, atP,
     {{"Zembrant はすでにインストールされています。\n上書きインストールしますか？", mrNo}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Read(t.P() + "/Zembra"), "the earlier program");
         EXPECT_TRUE(fs::exists(t.Desktop() + "/Zembrant Version 2.00.desktop"));
         EXPECT_EQ(Steps::Tree(t.P()), (std::set<std::string>{"Zembra"}));
     }},
    {"AUsersFileOfTheSameNameNoKeepsIt", [](Steps& t) { SetupTest::Write(t.P() + "/Image1.jpg", "mine"); }, atP,
     {{"/lib/Zembrant には同じ名前のファイルがあります。\n上書きしますか？", mrNo}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Tree(t.P()), (std::set<std::string>{"Image1.jpg"}));
         EXPECT_EQ(Steps::Read(t.P() + "/Image1.jpg"), "mine");
         t.ExpectNothingInstalled();
     }},
    {"AFileInPlaceOfTheFolderIsReported", [](Steps& t) { SetupTest::Write(t.P(), "a file"); }, atP,
     {{"/lib/Zembrant" + std::string(kCannot), mrOk}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Read(t.P()), "a file");
         t.ExpectNothingInstalled();
     }},
    {"ATildeIsTheHomeFolder", none, [](Steps&) { return std::string("~/lib/Zembrant"); },
     Then({"/lib/Zembrant " + std::string(kNew), mrYes}), [](Steps& t) { t.ExpectInstalledAt(t.P()); }},
    {"ATrailingSlashIsDropped", none, [](Steps& t) { return t.P() + "/"; },
     Then({"/lib/Zembrant " + std::string(kNew), mrYes}), [](Steps& t) { t.ExpectInstalledAt(t.P()); }},
    {"ARelativeFolderIsRefused", none, [](Steps&) { return std::string("lib/Zembrant"); },
     {{"lib/Zembrant" + std::string(kCannot), mrOk}}, [](Steps& t) { t.ExpectNothingInstalled(); }},
    {"AControlCharacterIsRefused", none, [](Steps& t) { return t.P() + "\nx"; },
     {{"/lib/Zembrant\nx" + std::string(kCannot), mrOk}}, [](Steps& t) { t.ExpectNothingInstalled(); }},
    {"AFolderPastThePathLimitIsRefused", none, [](Steps& t) { return t.Home() + "/" + std::string(240, 'x'); },
     {{std::string(240, 'x') + kCannot, mrOk}},
     [](Steps& t) {
         EXPECT_FALSE(fs::exists(t.Home() + "/" + std::string(240, 'x')));
         t.ExpectNothingInstalled();
     }},
    {"AMissingSourceWritesNothing", [](Steps&) { fs::remove(SetupTest::Source() + "Zb.txt"); }, atP,
     {{"/lib/Zembrant " + std::string(kNew), mrYes},
      {"Zb.txt\nプログラムファイルのコピーに失敗しました。セットアップを中止します。", mrOk}},
     [](Steps& t) {
         EXPECT_FALSE(fs::exists(t.P()));
         t.ExpectNothingInstalled();
     }},
    {"ACopyFailingMidwayLeavesTheFolderAsItWas",
     [](Steps& t) {
         SetupTest::Write(t.P() + "/Image1.jpg", "mine");
         SetupTest::Write(t.P() + "/Image3.jpg", "mine too");
         fs::create_directories(t.P() + "/.Image3.jpg.setup"); // where the user's Image3.jpg would wait
     },
     atP,
     {{"/lib/Zembrant には同じ名前のファイルがあります。\n上書きしますか？", mrYes},
      {"Image3.jpg\nプログラムファイルのコピーに失敗しました。セットアップを中止します。", mrOk}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Tree(t.P()), (std::set<std::string>{"Image1.jpg", "Image3.jpg", ".Image3.jpg.setup"}));
         EXPECT_EQ(Steps::Read(t.P() + "/Image1.jpg"), "mine");
         EXPECT_EQ(Steps::Read(t.P() + "/Image3.jpg"), "mine too");
         t.ExpectNothingInstalled();
     }},
    {"EmptyShellFoldersMakeNoEntryInTheCurrentFolder",
     [](Steps&) {
         win::reg::SetValue(HKEY_CURRENT_USER, SetupTest::kFolders, "Desktop", win::reg::Value::Str(""));
         win::reg::SetValue(HKEY_CURRENT_USER, SetupTest::kFolders, "Programs", win::reg::Value::Str(""));
     },
     atP, {{"/lib/Zembrant " + std::string(kNew), mrYes}, {"ショートカットの作成に失敗しました。", mrOk}},
     [](Steps&) {
         EXPECT_FALSE(fs::exists(kLink));
         EXPECT_FALSE(fs::exists("Zembrant"));
     }},
    {"AnEntryOfAnotherInstallationIsReplaced",
     [](Steps& t) { SetupTest::Write(t.Desktop() + "/" + kLink, "[Desktop Entry]\nExec=\"/elsewhere/Zembra\"\n"); }, atP,
     Then({"/lib/Zembrant " + std::string(kNew), mrYes}), [](Steps& t) { t.ExpectInstalledAt(t.P()); }},
    // A full disk: the copy of Image3.jpg fails after its first 64 KiB.
    {"ACopyCutShortByAFullDiskLeavesNothing",
     [](Steps& t) {
         SetupTest::Write(SetupTest::Source() + "Image3.jpg", std::string(1 << 20, 'x'));
         t.limit.emplace(64 << 10);
     },
     atP,
     {{"/lib/Zembrant " + std::string(kNew), mrYes},
      {"Image3.jpg\nプログラムファイルのコピーに失敗しました。セットアップを中止します。", mrOk}},
     [](Steps& t) {
         EXPECT_FALSE(fs::exists(t.Home() + "/lib")) << "the folders made stay";
         t.ExpectNothingInstalled();
     }},
    // A new account has no desktop folder yet.
    {"AMissingDesktopFolderIsMade", [](Steps& t) { fs::remove(t.Desktop()); }, atP,
     Then({"/lib/Zembrant " + std::string(kNew), mrYes}), [](Steps& t) { t.ExpectInstalledAt(t.P()); }},
    // The desktop entry is made, then the menu's folder cannot be: a file stands in its way.
    {"AMenuThatCannotBeMadeUndoesTheWholeInstallation",
     [](Steps& t) {
         fs::remove(t.Desktop());
         SetupTest::Write(t.Home() + "/file", "in the way");
         win::reg::SetValue(HKEY_CURRENT_USER, SetupTest::kFolders, "Programs",
                            win::reg::Value::Str(t.Home() + "/file/applications"));
     },
     atP, {{"/lib/Zembrant " + std::string(kNew), mrYes}, {"ショートカットの作成に失敗しました。", mrOk}},
     [](Steps& t) {
         EXPECT_FALSE(fs::exists(t.Home() + "/lib"));
         EXPECT_FALSE(fs::exists(t.Desktop())) << "the desktop folder made stays";
         t.ExpectNothingInstalled();
     }},
    // The earlier installation's values are half replaced when the hives refuse a change.
    {"AFailureOverAnEarlierInstallationKeepsIt",
     [](Steps& t) {
         EarlierInstallation(t);
         win::reg::CreateKey(HKEY_LOCAL_MACHINE, kKey);
         for (const char* name : {"RAppName", "RInstDir", "RTempDir", "RExec", "RVer"})
             win::reg::SetValue(HKEY_LOCAL_MACHINE, kKey, name, win::reg::Value::Str(std::string("old ") + name));
         HivesRefuseChange(3);
     },
     atP, {{"Zembrant はすでにインストールされています。\n上書きインストールしますか？", mrYes}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Tree(t.P()), (std::set<std::string>{"Zembra"}));
         EXPECT_EQ(Steps::Read(t.P() + "/Zembra"), "the earlier program");
         EXPECT_EQ(Steps::Tree(t.Desktop()), (std::set<std::string>{"Zembrant Version 2.00.desktop"}));
         EXPECT_EQ(Steps::Read(t.Desktop() + "/Zembrant Version 2.00.desktop"), "[Desktop Entry]\nExec=\"/old/Zembra\"\n");
         EXPECT_EQ(Steps::Tree(t.Programs()),
                   (std::set<std::string>{"Zembrant", "Zembrant/Zembrant Version 2.00.desktop"}));
         const std::vector<std::string> names = win::reg::ValueNames(HKEY_LOCAL_MACHINE, kKey);
         EXPECT_EQ(names.size(), 5u);
         for (const std::string& name : names)
             EXPECT_EQ(win::reg::GetValue(HKEY_LOCAL_MACHINE, kKey, name)->s, "old " + name);
         EXPECT_TRUE(win::reg::GetValue(HKEY_CURRENT_USER, kKey, "RJpegRatio")) << "the settings are gone";
         EXPECT_TRUE(Steps::Tree(Steps::PluginFolder()).empty());
     },
     true},
    {"AnEntryOfThisInstallationStays",
     [](Steps& t) { SetupTest::Write(t.Desktop() + "/" + kLink, "[Desktop Entry]\nExec=\"" + t.P() + "/Zembra\"\n"); },
     atP, Then({"/lib/Zembrant " + std::string(kNew), mrYes}),
     [](Steps& t) {
         EXPECT_EQ(Steps::Read(t.Desktop() + "/" + kLink), "[Desktop Entry]\nExec=\"" + t.P() + "/Zembra\"\n");
         EXPECT_FALSE(fs::exists(t.Programs() + "/Zembrant"));
     }},
};

TEST_P(Steps, Install)
{
    const StepCase& c = GetParam();
    c.before(*this);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(Home()));
    Create();
    FrameForm->Edit1->Text = c.typed(*this);
    {
        testsupport::ScriptedModals modals;
        for (const auto& [text, answer] : c.answers) {
            modals.Expect([text, answer](vcl::ModalCall& call) {
                EXPECT_TRUE(call.text.str().ends_with(text)) << "shown: " << call.text.str() << "\nwanted: " << text;
                return answer;
            });
        }
        try {
            FrameForm->Button1Click(nullptr);
        } catch (const std::exception& e) {
            raised = e.what();
        }
        EXPECT_TRUE(modals.AllAnswered());
    }
    qputenv("HOME", home);
    EXPECT_EQ(!raised.empty(), c.raises) << raised;
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Setup, Steps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(SetupTest, ReadmeYesOpensTheDistributionsReadme)
{
    const std::vector<std::string> written = WriteSources();
    testsupport::TextViewerStandIn viewer;
    Create();
    FrameForm->Edit1->Text = (Home() + "/Zembrant").c_str();
    testsupport::ScriptedModals modals;
    modals.Expect([](vcl::ModalCall&) { return mrYes; }); // new folder
    modals.Expect([](vcl::ModalCall&) { return mrYes; }); // the readme
    modals.Expect([](vcl::ModalCall& call) {
        EXPECT_EQ(call.text, "Zembrant のセットアップは、完了しました。");
        return mrOk;
    });
    FrameForm->Button1Click(nullptr);
    EXPECT_EQ(viewer.WaitFor(1), QStringList{QString::fromStdString(Source() + "Readme.txt")});
    for (const std::string& name : written) fs::remove(Source() + name);
}

} // namespace
