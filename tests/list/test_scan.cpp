// The folder scan: which files are listed, in which order, with which size texts.
#include "ListFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ListSizeText, KilobytesAsTheListShowsThem)
{
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "  0KB"}, {1, "  1KB"}, {1535, "  1KB"}, {1536, "  2KB"}, {2559, "  2KB"}, {2560, "  3KB"},
        {uint64_t(5) << 32, "  20971520KB"}, // past 32 bits
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(ListSizeText(bytes), text) << bytes;
}

TEST(ListMasks, OneEntryPerFileTypeOfTheDialog)
{
    const char* expected[] = {"", "*.bmp *.rle", "*.jpg", "*.tif", "*.ico", "*.cur", "*.wmf *.emf", "*.exe *.dll", "*.*", ""};
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(ListMasks(i), expected[i]) << i;
}

TEST(MatchesListMask, CaseIgnoredAndStarDotStarTakesNamesWithoutADot)
{
    EXPECT_TRUE(MatchesListMask("b.BMP", "*.bmp"));
    EXPECT_TRUE(MatchesListMask("x.Jpg", "*.jpg"));
    EXPECT_FALSE(MatchesListMask("x.jpeg", "*.jpg"));
    EXPECT_FALSE(MatchesListMask("bmp", "*.bmp"));
    EXPECT_TRUE(MatchesListMask("README", "*.*"));
    EXPECT_TRUE(MatchesListMask(".hidden.bmp", "*.bmp"));
}

} // namespace

TEST_F(ListTest, OneSortedListAcrossMasksCaseIgnoredEqualNamesBothKeptInStep)
{
    Bytes("b.BMP", 10);
    Bytes("A.rle", 2000);
    Bytes("c.bmp", 0);
    Bytes("a.bmp", 1);
    Bytes("A.BMP", 3000);
    Bytes("my pic.bmp", 1);
    Bytes("写真.bmp", 1);
    Bytes("skip.jpg", 1);
    OpenList(1);
    ASSERT_TRUE(ListForm);
    const std::vector<std::string> expected = {"A.BMP", "a.bmp", "A.rle", "b.BMP", "c.bmp", "my pic.bmp", "写真.bmp"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(ListForm->FileCount, 7);
    EXPECT_EQ(ListForm->SizeList->Strings[0], "  3KB") << "sizes follow their names";
    EXPECT_EQ(ListForm->SizeList->Strings[2], "  2KB");
    EXPECT_EQ(ListForm->SizeList->Strings[4], "  0KB");
    EXPECT_EQ(ListForm->CommentList->Count, 7);
    EXPECT_EQ(ListForm->FlagList->Strings[6], " ");
    EXPECT_EQ(ListForm->ListFolder.str(), Folder());
    EXPECT_EQ(AnsiString(ListForm->Caption).str(), Folder() + "*.bmp *.rle");
    EXPECT_EQ(ListForm->Tag, 1);
}

TEST_F(ListTest, OnlyRegularFilesAndLinksToThemAreListedAndTheBuildEnds)
{
    Picture("real.bmp", {4, 4}, 0xFF0000);
    ASSERT_EQ(mkdir((Folder() + "folder.bmp").c_str(), 0755), 0);
    ASSERT_EQ(symlink((Folder() + "folder.bmp").c_str(), (Folder() + "tofolder.bmp").c_str()), 0);
    ASSERT_EQ(symlink((Folder() + "gone").c_str(), (Folder() + "dangling.bmp").c_str()), 0);
    ASSERT_EQ(symlink((Folder() + "real.bmp").c_str(), (Folder() + "tofile.bmp").c_str()), 0);
    ASSERT_EQ(mkfifo((Folder() + "pipe.bmp").c_str(), 0644), 0);
    Bytes(".hidden.bmp", 5);
    OpenList(1);
    ASSERT_TRUE(ListForm);
    EXPECT_EQ(Names(), (std::vector<std::string>{".hidden.bmp", "real.bmp", "tofile.bmp"}));
}

TEST_F(ListTest, ANameThatIsNotUtf8IsListedDrawnAndOpensAsItself)
{
    const std::string odd = "bad\xff\xfe.bmp";
    QImage red(6, 6, QImage::Format_RGB32);
    red.fill(0xFF0000);
    Picture(odd, red);
    OpenList(1);
    ASSERT_TRUE(ListForm);
    ASSERT_EQ(Names(), std::vector<std::string>{odd});
    EXPECT_EQ(Cell(0).pixel(5 + 37, 5 + 37), 0xFFFF0000u) << "the picture was read under its own name";
    Click(0);
    ListForm->Open1Click(ListForm);
    testsupport::Settle();
    ASSERT_TRUE(ActiveView);
    EXPECT_EQ(ActiveView->FilePath.str(), Folder() + odd);
    EXPECT_EQ(ActiveView->Image1->Picture->Bitmap->Width, 6);
}

TEST_F(ListTest, AnUnknownFileTypeListsNothingInOneEmptyRow)
{
    OpenList(9);
    ASSERT_TRUE(ListForm);
    EXPECT_EQ(ListForm->FileMasks, "");
    EXPECT_EQ(ListForm->FileCount, 0);
    EXPECT_EQ(Grid().size(), QSize(630, 105));
    EXPECT_EQ(QSize(ListForm->ClientWidth, ListForm->ClientHeight), QSize(630, 105));
    EXPECT_EQ(ListForm->Tag, 0) << "a build of nothing leaves the Tag";
}
