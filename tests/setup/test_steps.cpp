// The installation steps behind OK, one case a row: the folder as typed, what stands there
// before, the answers given, and what the folder, the hives and the desktop hold after.
#include "SetupFixture.h"

#include "TextViewer.h"

#include <QDirIterator>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kInstalled = {
    "Zembra", "Zb.txt", "Zbopr.txt", "Zbtec.txt", "Readme.txt", "Image0.jpg", "Image1.jpg", "Image2.jpg",
    "Image3.jpg", "Image4.jpg", "Image5.jpg", "Image6.jpg", "Zembra.png", "libzplatform.so", "zembra-spihost",
    "libimgcom3.so", "libimgcut3.so", "libimgdsp3.so", "libimgetc3.so", "libimgfile3.so", "libimgscan3.so",
    "libimgtiff3.so"};
const char* const kKey = "Software\\quelm\\Zembrant";
const char* const kLink = "Zembrant Version 2.10.desktop";

class Steps;
struct StepCase {
    const char* name;
    std::function<void(Steps&)> before;
    std::function<std::string(Steps&)> typed; // the text of Edit1
    std::vector<std::pair<std::string, int>> answers; // the start of a box's text, the answer
    std::function<void(Steps&)> check;
};

class Steps : public SetupTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The kit beside the test program is real and stays; the other files are stand-ins.
        for (const std::string& name : kInstalled) {
            if (fs::exists(Source() + name)) continue;
            Write(Source() + name, name + " of this version");
            written_.push_back(name);
        }
        // The settings of an earlier run, which the installation removes.
        win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
        win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RJpegRatio", win::reg::Value::DWord(50));
    }
    void TearDown() override
    {
        for (const std::string& name : written_) fs::remove(Source() + name);
        SetupTest::TearDown();
    }
    std::vector<std::string> written_;

public:
    std::string P() const { return Home() + "/lib/Zembrant"; }
    // Every entry under folder, relative to it.
    static std::set<std::string> Tree(const std::string& folder)
    {
        std::set<std::string> out;
        std::error_code ec;
        if (!fs::exists(folder, ec)) return out;
        for (auto& e : fs::recursive_directory_iterator(folder)) out.insert(fs::relative(e.path(), folder).string());
        return out;
    }
    void ExpectInstalledAt(const std::string& p)
    {
        for (const std::string& name : kInstalled) EXPECT_EQ(Read(p + "/" + name), Read(Source() + name)) << name;
        EXPECT_TRUE(fs::is_directory(p + "/Temp"));
        for (const std::string& entry : Tree(p)) EXPECT_NE(entry[0], '.') << "a temporary stays: " << entry;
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
        EXPECT_NE(Read(Desktop() + "/" + kLink).find("Exec=\"" + p + "/Zembra\""), std::string::npos);
        EXPECT_NE(Read(Programs() + "/Zembrant/" + kLink).find("Exec=\"" + p + "/Zembra\""), std::string::npos);
        EXPECT_NE(Read(Programs() + "/Zembrant/Uninstall Zembrant.desktop").find("/quelm/Tavrix\"\n"), std::string::npos);
    }
    // Nothing of an installation anywhere.
    void ExpectNothingInstalled()
    {
        EXPECT_FALSE(win::reg::KeyExists(HKEY_LOCAL_MACHINE, kKey));
        EXPECT_TRUE(win::reg::KeyExists(HKEY_CURRENT_USER, kKey));
        EXPECT_TRUE(Tree(Desktop()).empty());
        EXPECT_TRUE(Tree(Programs()).empty());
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
         fs::create_directories(t.P() + "/.Image3.jpg.setup"); // where the copy of Image3.jpg goes
     },
     atP,
     {{"/lib/Zembrant には同じ名前のファイルがあります。\n上書きしますか？", mrYes},
      {"Image3.jpg\nプログラムファイルのコピーに失敗しました。セットアップを中止します。", mrOk}},
     [](Steps& t) {
         EXPECT_EQ(Steps::Tree(t.P()), (std::set<std::string>{"Image1.jpg", ".Image3.jpg.setup"}));
         EXPECT_EQ(Steps::Read(t.P() + "/Image1.jpg"), "mine");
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
        FrameForm->Button1Click(nullptr);
        EXPECT_TRUE(modals.AllAnswered());
    }
    qputenv("HOME", home);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Setup, Steps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(SetupTest, ReadmeYesOpensTheDistributionsReadme)
{
    std::vector<std::string> written;
    for (const std::string& name : kInstalled) {
        if (fs::exists(Source() + name)) continue;
        Write(Source() + name, name);
        written.push_back(name);
    }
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
