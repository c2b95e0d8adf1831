// The list's file commands: removing entries, rename, trash, copy and move.
#include "FolderDialog.h"
#include "ListFixture.h"
#include "SavedEnvironment.h"

#include "view/DirectoryList.h"
#include "win/Drives.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using vcl::ModalCall;
using Answer = std::function<int(ModalCall&)>;
using testsupport::ToFolder;

namespace {

Answer Reply(int result) { return [result](ModalCall&) { return result; }; }

Answer Query(std::optional<std::string> text)
{
    return [text](ModalCall& c) {
        if (!text) return 0;
        *c.value = text->c_str();
        return 1;
    };
}

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

class ListFileOpsTest : public ListTest {
protected:
    void SetUp() override
    {
        saved_.Save({"HOME", "XDG_DATA_HOME"});
        ::setenv("HOME", home_.path().toUtf8().constData(), 1);
        ::setenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8().constData(), 1);
        ListTest::SetUp();
    }
    void TearDown() override
    {
        ListTest::TearDown();
        saved_.Restore();
        std::error_code ec;
        std::filesystem::remove_all(dir_.path().toStdString(), ec);
    }
    // Five pictures p0..p4 of distinct colours in a grid of two columns.
    void OpenFive()
    {
        FrameForm->CfgMaxImageWidth = 2 * (FrameForm->CfgListSize + 10);
        for (int i = 0; i < 5; ++i) Picture("p" + std::to_string(i) + ".bmp", {8, 6}, qRgb(40 * i, 200 - 30 * i, 90));
        OpenList(1);
        ASSERT_TRUE(ListForm);
        ASSERT_EQ(ListForm->Columns, 2);
        ASSERT_EQ(ListForm->FileCount, 5);
    }
    void Select(std::initializer_list<int> entries)
    {
        ListForm->Clear1Click(ListForm);
        for (int i : entries) Click(i, Qt::LeftButton, Qt::ControlModifier);
    }
    // Runs a command with the answers given; the texts of the boxes shown.
    std::vector<std::string> Run(void (TListForm::*command)(TObject*), std::vector<Answer> answers)
    {
        testsupport::ScriptedModals modals;
        for (auto& a : answers) modals.Expect(std::move(a));
        (ListForm->*command)(ListForm);
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        return modals.Shown();
    }
    std::string Trash() const { return home_.path().toStdString() + "/data/Trash"; }

    QTemporaryDir home_;
    testsupport::SavedEnvironment saved_;
};

TEST_F(ListFileOpsTest, CompactionMovesTheKeptCellsForwardPixelForPixel)
{
    OpenFive();
    ListForm->CommentList->Strings[2] = "two";
    const int s = ListForm->ThumbSize;
    const QImage c0 = Cell(0), c2 = Cell(2), c4 = Cell(4);
    ListForm->FlagList->Strings[1] = "-";
    ListForm->FlagList->Strings[3] = "-";
    ListForm->CompactList();
    EXPECT_EQ(ListForm->FileCount, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.bmp", "p2.bmp", "p4.bmp"}));
    for (TStringList* list : {ListForm->SizeList, ListForm->CommentList, ListForm->FlagList})
        EXPECT_EQ(list->Count, 3) << "the four lists stay in step";
    EXPECT_EQ(ListForm->CommentList->Strings[1], "two");
    EXPECT_EQ(Grid().size(), QSize(2 * (s + 10), 2 * (s + 25)));
    EXPECT_EQ(Cell(0), c0);
    EXPECT_EQ(Cell(1), c2);
    EXPECT_EQ(Cell(2), c4);
    EXPECT_EQ(Grid().pixel(3 * (s + 10) / 2, 3 * (s + 25) / 2), Grid().pixel(s + 9, 0)) << "the freed cell is background";
}

TEST_F(ListFileOpsTest, CompactionWithoutRemovalsOnlyUnselects)
{
    OpenFive();
    const QImage before = Grid();
    Select({1, 3});
    ListForm->WindowState = wsMaximized;
    ListForm->CompactList();
    EXPECT_EQ(ListForm->WindowState, wsNormal);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(ListForm->SelectedCount, 0);
    EXPECT_EQ(ListForm->FileCount, 5);
    EXPECT_EQ(Grid(), before);
}

TEST_F(ListFileOpsTest, ClosingEveryEntryLeavesOneEmptyRowAndTheFiles)
{
    OpenFive();
    const int s = ListForm->ThumbSize;
    ListForm->Selectall1Click(ListForm);
    Run(&TListForm::Close1Click, {});
    EXPECT_EQ(ListForm->FileCount, 0);
    EXPECT_EQ(Grid().size(), QSize(2 * (s + 10), s + 25));
    EXPECT_EQ(AnsiString(FrameForm->StatusBar1->Panels->Items(0)->Text).str(),
              std::to_string(2 * (s + 10)) + " * " + std::to_string(s + 25));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Exists(Folder() + "p" + std::to_string(i) + ".bmp"));
}

TEST_F(ListFileOpsTest, RenameNeverReplacesAndKeepsTheEntryInItsFolder)
{
    const std::string bad = "\xff\xfe.bmp";
    ::mkdir((Folder() + "sub").c_str(), 0755);
    Picture("a.bmp", {4, 3}, 0x102030);
    Picture("b.bmp", {5, 3}, 0x405060);
    Picture("c.bmp", {6, 3}, 0x708090);
    Picture(bad, {7, 3}, 0xA0B0C0);
    ASSERT_EQ(::symlink("c.bmp", (Folder() + "link.bmp").c_str()), 0);
    OpenList(1);
    ASSERT_TRUE(ListForm);
    struct Case {
        const char* what;
        std::string old;
        std::optional<std::string> answer;
        bool renamed;
    } cases[] = {
        {"a new name", "a.bmp", "new.bmp", true},
        {"the same name", "b.bmp", "b.bmp", false},
        {"cancel", "b.bmp", std::nullopt, false},
        {"an existing target", "b.bmp", "c.bmp", false},
        {"a name with a slash", "b.bmp", "sub/b.bmp", false},
        {"dot dot", "b.bmp", "..", false},
        {"a link", "link.bmp", "moved.bmp", true},
        {"a Japanese name", "c.bmp", "写真.bmp", true},
        {"an old name not UTF-8", bad, "ok.bmp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto names = Names();
        const int index = int(std::find(names.begin(), names.end(), c.old) - names.begin());
        ASSERT_LT(index, ListForm->FileCount);
        Click(index);
        const std::string before = Content(Folder() + c.old), other = Content(Folder() + "c.bmp");
        std::vector<Answer> answers{Query(c.answer)};
        const bool refused = !c.renamed && c.answer && *c.answer != c.old;
        if (refused) answers.push_back(Reply(mrOk));
        const auto shown = Run(&TListForm::Rename1Click, std::move(answers));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], "新しいファイル名を入力して下さい。");
        if (refused) {
            EXPECT_EQ(shown.back(), c.old + " は、ファイル名を変更出来ません。");
        }
        EXPECT_EQ(ListForm->NameList->Strings[index].str(), c.renamed ? *c.answer : c.old);
        EXPECT_EQ(Exists(Folder() + c.old), !c.renamed);
        if (c.renamed) {
            EXPECT_EQ(Content(Folder() + *c.answer), before);
        }
        if (!c.renamed) {
            EXPECT_EQ(Content(Folder() + "c.bmp"), other) << "an existing target stays whole";
        }
        EXPECT_FALSE(Exists(Folder() + "sub/b.bmp"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() + "moved.bmp")) << "the link itself is renamed";
    EXPECT_TRUE(Exists(Folder() + "写真.bmp")) << "the link's target stays";
}

TEST_F(ListFileOpsTest, DeleteSendsTheSelectedFilesToTheTrash)
{
    OpenFive();
    Select({0, 2, 4});
    EXPECT_EQ(Run(&TListForm::Delete1Click, {Reply(mrNo)}),
              (std::vector<std::string>{"これらの 3 個の項目をごみ箱に移動しますか？"}));
    EXPECT_EQ(ListForm->FileCount, 5);
    EXPECT_TRUE(Exists(Folder() + "p0.bmp"));

    const auto shown = Run(&TListForm::Delete1Click, {Reply(mrYes), Reply(mrOk)});
    EXPECT_EQ(shown.back(), "3 個のファイルを削除しました。");
    EXPECT_EQ(Names(), (std::vector<std::string>{"p1.bmp", "p3.bmp"}));
    for (const char* name : {"p0.bmp", "p2.bmp", "p4.bmp"}) {
        EXPECT_FALSE(Exists(Folder() + name));
        EXPECT_TRUE(Exists(Trash() + "/files/" + name));
        EXPECT_NE(Content(Trash() + "/info/" + name + ".trashinfo").find("Path=" + Folder() + name), std::string::npos);
    }
}

// A trash that cannot be made (a plain file holds its place, which no right gets past): each
// file is named and stays, on disk and in the list.
TEST_F(ListFileOpsTest, FilesTheTrashCannotTakeAreNamedAndStay)
{
    OpenFive();
    std::filesystem::create_directories(home_.path().toStdString() + "/data");
    Write(Trash(), "not a folder");
    Select({0, 2});
    const auto shown = Run(&TListForm::Delete1Click, {Reply(mrYes), Reply(mrOk), Reply(mrOk), Reply(mrOk)});
    EXPECT_EQ(shown, (std::vector<std::string>{"これらの 2 個の項目をごみ箱に移動しますか？", "p0.bmp は、削除出来ません。",
                                               "p2.bmp は、削除出来ません。", "0 個のファイルを削除しました。"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.bmp", "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp"}));
    EXPECT_TRUE(Exists(Folder() + "p0.bmp") && Exists(Folder() + "p2.bmp"));
}

// A name of 254 bytes leaves no room for its info file's suffix: it goes under a shorter name,
// its info file holding the whole one. A link goes itself and leaves the file it points at.
TEST_F(ListFileOpsTest, ALongNameAndALinkGoToTheTrash)
{
    const std::string longName = std::string(250, 'x') + ".bmp";
    Picture("a.bmp", {8, 6}, qRgb(200, 40, 40));
    Picture(longName, {8, 6}, qRgb(40, 200, 40));
    ::symlink((Folder() + "a.bmp").c_str(), (Folder() + "link.bmp").c_str());
    OpenList(1);
    ASSERT_TRUE(ListForm);
    ASSERT_EQ(Names(), (std::vector<std::string>{"a.bmp", "link.bmp", longName}));
    ListForm->Clear1Click(ListForm);
    Click(1, Qt::LeftButton, Qt::ControlModifier);
    Click(2, Qt::LeftButton, Qt::ControlModifier);

    const auto shown = Run(&TListForm::Delete1Click, {Reply(mrYes), Reply(mrOk)});
    EXPECT_EQ(shown.back(), "2 個のファイルを削除しました。");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp"}));
    EXPECT_FALSE(Exists(Folder() + longName));
    const std::string trashed = longName.substr(0, 245);
    EXPECT_TRUE(Exists(Trash() + "/files/" + trashed));
    EXPECT_NE(Content(Trash() + "/info/" + trashed + ".trashinfo").find("Path=" + Folder() + longName + "\n"),
              std::string::npos);
    struct stat st;
    ASSERT_EQ(::lstat((Trash() + "/files/link.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself is in the trash";
    EXPECT_FALSE(Content(Folder() + "a.bmp").empty());
    EXPECT_EQ(Content(Trash() + "/files/link.bmp"), Content(Folder() + "a.bmp")) << "and still points at the file";
}

// A folder picked by a relative name is listed as an absolute folder: after the destination
// dialog has moved the current folder to another with a file of the same name, the trash still
// takes the listed one.
TEST_F(ListFileOpsTest, ARelativelyPickedFolderKeepsItsFilesAfterTheDestinationDialogBrowsed)
{
    const std::string cwd = win::GetCurrentDirectoryA();
    for (const char* folder : {"pics", "other", "other/pics"}) ::mkdir((Folder() + folder).c_str(), 0755);
    Picture("pics/p0.bmp", {8, 6}, qRgb(200, 40, 40));
    const std::string listed = Content(Folder() + "pics/p0.bmp");
    Write(Folder() + "other/pics/p0.bmp", "another folder's p0.bmp");
    ASSERT_TRUE(win::SetCurrentDirectoryA(Folder()));
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall& c) {
            auto* dialog = dynamic_cast<TOpenDialog*>(c.dialog);
            dialog->FileName = "pics/picked.bmp";
            dialog->FilterIndex = 1;
            return 1;
        });
        FrameForm->View1->Click();
        testsupport::Settle();
    }
    ASSERT_TRUE(ListForm);
    EXPECT_EQ(ListForm->ListFolder.str(), Folder() + "pics/");
    ASSERT_EQ(Names(), (std::vector<std::string>{"p0.bmp"}));
    Select({0});
    Run(&TListForm::Copy1Click, {[&](ModalCall& c) {
            auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
            d->DirectoryListBox1->Directory = (Folder() + "other").c_str();
            return int(mrCancel);
        }});
    EXPECT_EQ(win::GetCurrentDirectoryA(), Folder() + "other");
    Run(&TListForm::Delete1Click, {Reply(mrYes), Reply(mrOk)});
    EXPECT_EQ(Content(Trash() + "/files/p0.bmp"), listed);
    EXPECT_EQ(Content(Folder() + "other/pics/p0.bmp"), "another folder's p0.bmp");
    win::SetCurrentDirectoryA(cwd);
}

TEST_F(ListFileOpsTest, CopyAsksBeforeReplacingAndCounts)
{
    OpenFive();
    const std::string dest = home_.path().toStdString() + "/dest";
    ::mkdir(dest.c_str(), 0755);
    for (int answer : {int(mrNo), int(mrYes)}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove_all(dest);
        ::mkdir(dest.c_str(), 0755);
        Write(dest + "/p2.bmp", "old");
        Select({0, 2, 4});
        const auto shown = Run(&TListForm::Copy1Click, {ToFolder(dest), Reply(answer), Reply(mrOk)});
        EXPECT_EQ(shown[1], "p2.bmp は、コピー先に存在します。上書きしますか？");
        EXPECT_EQ(shown.back(), (answer == mrYes ? "3" : "2") + std::string(" 個のファイルをコピーしました。"));
        EXPECT_EQ(Content(dest + "/p2.bmp"), answer == mrYes ? Content(Folder() + "p2.bmp") : "old");
        EXPECT_EQ(Content(dest + "/p4.bmp"), Content(Folder() + "p4.bmp"));
        EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4})) << "the selection stays";
    }
}

TEST_F(ListFileOpsTest, TheListsOwnFolderIsRefusedUnderAnySpelling)
{
    OpenFive();
    const std::string folder = Folder().substr(0, Folder().size() - 1);
    ::symlink(folder.c_str(), (home_.path().toStdString() + "/alias").c_str());
    for (const std::string& spelling : {folder, folder + "//", home_.path().toStdString() + "/alias"}) {
        for (bool move : {false, true}) {
            SCOPED_TRACE(spelling + (move ? " move" : " copy"));
            Select({0, 1});
            const auto shown = Run(move ? &TListForm::Move1Click : &TListForm::Copy1Click, {ToFolder(spelling), Reply(mrOk)});
            EXPECT_EQ(shown.back(), move ? "同じフォルダには、移動出来ません。" : "同じフォルダには、コピー出来ません。");
            EXPECT_EQ(ListForm->FileCount, 5);
        }
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.bmp", "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp"}));
}

TEST_F(ListFileOpsTest, MoveSkipsANameThatExistsAndCompactsOnlyTheMoved)
{
    OpenFive();
    const std::string dest = home_.path().toStdString() + "/dest";
    ::mkdir(dest.c_str(), 0755);
    Write(dest + "/p2.bmp", "theirs");
    const std::string mine = Content(Folder() + "p2.bmp");
    Select({0, 2, 4});
    const auto shown = Run(&TListForm::Move1Click, {ToFolder(dest), Reply(mrOk), Reply(mrOk)});
    EXPECT_EQ(shown[1], "p2.bmp と同名のファイルが移動先に存在しますので移動は出来ません。");
    EXPECT_EQ(shown.back(), "2 個のファイルを移動しました。");
    EXPECT_EQ(Names(), (std::vector<std::string>{"p1.bmp", "p2.bmp", "p3.bmp"}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Content(dest + "/p2.bmp"), "theirs");
    EXPECT_EQ(Content(Folder() + "p2.bmp"), mine);
    EXPECT_TRUE(Exists(dest + "/p0.bmp") && Exists(dest + "/p4.bmp"));
    EXPECT_FALSE(Exists(Folder() + "p0.bmp"));
}

TEST_F(ListFileOpsTest, AMoveToAnotherFileSystemIsRefusedWithNothingTouched)
{
    OpenFive();
    QTemporaryDir other("/dev/shm/zlist-XXXXXX");
    struct stat here, there;
    if (!other.isValid() || ::stat(Folder().c_str(), &here) != 0 || ::stat(other.path().toUtf8().constData(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system on this machine";
    Select({0, 2});
    const auto shown = Run(&TListForm::Move1Click, {ToFolder(other.path().toStdString()), Reply(mrOk)});
    EXPECT_EQ(shown.back(), "異なるドライブ間でのファイルの移動は、出来ません。");
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.bmp", "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp"}));
    EXPECT_TRUE(Exists(Folder() + "p0.bmp") && Exists(Folder() + "p2.bmp"));
    EXPECT_TRUE(QDir(other.path()).isEmpty());
}

TEST_F(ListFileOpsTest, ACopyThatFailsMidwayLeavesNoPartAndTheOldTarget)
{
    OpenFive();
    const std::string dest = home_.path().toStdString() + "/dest";
    ::mkdir(dest.c_str(), 0755);
    Write(dest + "/p2.bmp", "old");
    Select({0, 2});
    // Writes past 100 bytes fail (the pictures are larger).
    rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto shown = Run(&TListForm::Copy1Click, {ToFolder(dest), Reply(mrOk), Reply(mrYes), Reply(mrOk), Reply(mrOk)});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(shown, (std::vector<std::string>{shown[0], "p0.bmp は、コピー出来ません。", "p2.bmp は、コピー先に存在します。上書きしますか？",
                                               "p2.bmp は、コピー出来ません。", "0 個のファイルをコピーしました。"}));
    EXPECT_EQ(Content(dest + "/p2.bmp"), "old");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dest)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"p2.bmp"})) << "no part of a file is left";
}
