// Leaving the program as a user does, and starting it again: the settings and the text
// tool's font file are written on the way out, and the window comes back where it was.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

enum class Way { Mnemonic, Arrows, CloseRequest };

struct LeaveCase {
    const char* name;
    Way way;
    bool pictures;
};

void LeaveBy(Way way, WindowId main)
{
    switch (way) {
    case Way::Mnemonic: Menu(main, {"alt+f", "x"}); break;
    case Way::Arrows: Menu(main, {"alt+f", "Up", "Return"}); break; // up from the first item: the last
    case Way::CloseRequest: RequestClose(main); break;
    }
}

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class Leave : public E2ETest, public ::testing::WithParamInterface<LeaveCase> {};

// With pictures open the active image window's File menu stands in the frame's, and its
// last item is 終了 as well.
TEST_P(Leave, EndsWithTheSettingsAndTheFontFileWritten)
{
    const fs::path font = ProgramFolder() / "Zbfont.dat";
    fs::remove(font);
    const std::vector<std::string> pictures{DataFile("bmp/rgb24.bmp"), DataFile("bmp/os2pal4.bmp")};

    WindowId main = Start(GetParam().pictures ? pictures : std::vector<std::string>{});
    ASSERT_NE(main, 0u);
    if (GetParam().pictures) {
        for (const std::string& p : pictures) {
            const QImage picture = DecodeWithQt(p);
            EXPECT_TRUE(WaitUntil([&] { return FindAll(Grab(main), picture).size() == 1; })) << p << " is shown";
        }
    }
    const QRect bounds = Geometry(main);

    LeaveBy(GetParam().way, main);
    EXPECT_EQ(WaitExit(), 0);

    const Hive hive = Settings();
    EXPECT_EQ(hive.Values(kSettingsKey).size(), 69u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RWindowState"), 0u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RLeft"), uint32_t(bounds.x()));
    EXPECT_EQ(hive.DWord(kSettingsKey, "RTop"), uint32_t(bounds.y()));
    EXPECT_EQ(hive.DWord(kSettingsKey, "RWidth"), uint32_t(bounds.width()));
    EXPECT_EQ(hive.DWord(kSettingsKey, "RHeight"), uint32_t(bounds.height()));
    ASSERT_TRUE(fs::exists(font));
    EXPECT_GT(fs::file_size(font), 0u);
}

INSTANTIATE_TEST_SUITE_P(Leave, Leave,
                         ::testing::Values(LeaveCase{"MnemonicNoPicture", Way::Mnemonic, false},
                                           LeaveCase{"ArrowsNoPicture", Way::Arrows, false},
                                           LeaveCase{"CloseRequestNoPicture", Way::CloseRequest, false},
                                           LeaveCase{"MnemonicTwoPictures", Way::Mnemonic, true},
                                           LeaveCase{"ArrowsTwoPictures", Way::Arrows, true},
                                           LeaveCase{"CloseRequestTwoPictures", Way::CloseRequest, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using Restart = E2ETest;

// Without a window manager the test moves and resizes the window as one would.
TEST_F(Restart, KeepsTheMovedAndResizedBounds)
{
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    const QRect bounds(100, 80, 800, 600);
    MoveResize(main, bounds);
    Menu(main, {"alt+f", "x"});
    ASSERT_EQ(WaitExit(), 0);
    Hive hive = Settings();
    EXPECT_EQ(hive.DWord(kSettingsKey, "RLeft"), 100u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RTop"), 80u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RWidth"), 800u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RHeight"), 600u);

    main = Start();
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(WaitUntil([&] { return Geometry(main) == bounds; }, 5s))
        << "restored at " << Geometry(main).x() << "," << Geometry(main).y() << " " << Geometry(main).width() << "x"
        << Geometry(main).height();
    RequestClose(main);
    ASSERT_EQ(WaitExit(), 0);
    hive = Settings();
    EXPECT_EQ(hive.DWord(kSettingsKey, "RLeft"), 100u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RWidth"), 800u);
}

} // namespace
} // namespace e2e
