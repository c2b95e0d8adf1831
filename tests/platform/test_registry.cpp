// The registry stand-in, TRegistry over it, and program start.
#include "TestSupport.h"

#include "vcl/Registry.h"
#include "vcl/StringList.h"
#include "win/PlatformDir.h"
#include "win/Process.h"
#include "win/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <fstream>
#include <sstream>

using win::reg::Value;
using win::reg::ValueType;

namespace {

// Reads the bytes as stored, with no line-end conversion, so comparisons can tell "\r\n" from
// "\n". A file that cannot be opened gives an empty string, the same as an empty file does.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file the way another program would: a new file renamed over the old.
void replaceFile(const std::string& path, const std::string& text)
{
    QSaveFile f(QString::fromStdString(path));
    // A failed ASSERT here leaves only this helper, not the test that called it; the test is
    // marked failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    // QSaveFile writes to a temporary file, and the target changes only at commit, so a reader
    // meets the old text or the new, never a mixture.
    ASSERT_TRUE(f.commit());
}

// Hidden files are included so that a leftover temporary file with a dot name would show. Folders
// are not listed, and sorting by name lets two listings be compared directly.
QStringList folderEntries(const std::string& dir)
{
    return QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each test works on the hive files in the fixture's platform folder. Tests reach the registry
// through free functions, so its hook and cache are shared state, not members of this class.
class Registry : public testsupport::PlatformFixture {
protected:
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave a throwing hook behind; it is cleared
        // here so that the next test's writes are not interrupted.
        win::reg::SetBeforeRenameHook({});
        PlatformFixture::TearDown();
    }
    std::string hkcu() const { return platformDir() + "/HKEY_CURRENT_USER.reg"; }
};

} // namespace

TEST_F(Registry, SeedsBothHivesOnFirstUse)
{
    const std::string ver = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    // This read is the test's first registry call: nothing has created a key yet, so the value
    // found must come from seeding.
    EXPECT_EQ(win::reg::GetValue(HKEY_LOCAL_MACHINE, ver, "SystemRoot"), Value::Str(win::WindowsFolder()));
    EXPECT_EQ(win::reg::GetValue(HKEY_LOCAL_MACHINE, ver + "\\Setup", "SysDir"),
              Value::Str(win::WindowsFolder() + "/System"));
    EXPECT_EQ(win::WindowsFolder(), platformDir() + "/Windows");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(platformDir() + "/Windows/System")).isDir());

    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "TileWallpaper"), Value::Str("0"));
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "Wallpaper"), Value::Str(""));
    const std::string shell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, shell, "Desktop"), Value::Str(win::DesktopFolder()));
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, shell, "Programs"), Value::Str(win::ProgramsFolder()));

    // Written at once, so another program sees them too.
    const std::string text = readFile(hkcu());
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix: the header, a blank line, then the first key.
    EXPECT_EQ(text.rfind("REGEDIT4\n\n[HKEY_CURRENT_USER\\", 0), 0u) << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Control Panel\\desktop]\n\"TileWallpaper\"=\"0\"\n"), std::string::npos)
        << text;
}

TEST_F(Registry, ValuesSurviveAFreshRead)
{
    const std::string key = "Software\\quelm\\Zembrant";
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, key));
    const std::vector<std::pair<std::string, Value>> cases = {
        {"Empty", Value::Str("")},
        {"Plain", Value::Str("C:/pictures")},
        {"Quotes", Value::Str("say \"hi\"")},
        {"Backslashes", Value::Str("a\\b\\")},
        {"Lines", Value::Str("one\ntwo\n")},
        {"Brackets", Value::Str("[x]=@;\"")},
        {"Japanese", Value::Str("日本語の表示")},
        {"Zero", Value::DWord(0)},
        {"Size", Value::DWord(0x1e)},
        {"Max", Value::DWord(0xffffffffu)},
        {"name with \"quote\" and \\", Value::Str("v")},
        {"", Value::Str("default value")},
    };
    for (const auto& [name, value] : cases)
        ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, key, name, value)) << name;

    // Without this the reads below could be answered from memory; dropping the cache makes them
    // parse the file that was just written.
    win::reg::DropCache();
    for (const auto& [name, value] : cases)
        EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, key, name), value) << name;

    const std::string text = readFile(hkcu());
    // A round trip alone would also pass with a private format, so the text itself is checked:
    // numbers take eight lower-case hex digits (0x1e becomes 0000001e), and line feeds, quotes and
    // backslashes are escaped.
    for (const char* line : {"\"Size\"=dword:0000001e\n", "\"Max\"=dword:ffffffff\n",
                             "\"Lines\"=\"one\\ntwo\\n\"\n", "\"Quotes\"=\"say \\\"hi\\\"\"\n",
                             "@=\"default value\"\n", "\n[HKEY_CURRENT_USER\\Software\\quelm\\Zembrant]\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(Registry, NamesAreCaseInsensitiveAndKeepTheirCase)
{
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "Software\\quelm\\Zembrant"));
    // The first three parts match the key made above in another case, so only the last part is
    // new; the older parts keep their first spelling.
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\QUELM\\zembrant\\Ärger"));
    ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "software\\quelm\\zembrant", "RListSize", Value::DWord(4)));
    // This is the same value as the one before: the data becomes 5, but the name stays RListSize
    // as first written.
    ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "Software\\Quelm\\Zembrant", "RLISTSIZE", Value::DWord(5)));

    win::reg::DropCache();
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "SoftWare\\QUELM\\ZEMBRANT", "rlistsize"), Value::DWord(5));
    // Ä and ä must match too, so folding case for ASCII letters alone would not be enough.
    EXPECT_TRUE(win::reg::KeyExists(HKEY_CURRENT_USER, "software\\quelm\\zembrant\\ärger"));
    EXPECT_EQ(win::reg::ValueNames(HKEY_CURRENT_USER, "software\\quelm\\zembrant"),
              std::vector<std::string>{"RListSize"});
    EXPECT_EQ(win::reg::SubKeyNames(HKEY_CURRENT_USER, "software\\QUELM"), std::vector<std::string>{"Zembrant"});
    EXPECT_EQ(win::reg::SubKeyNames(HKEY_CURRENT_USER, "software\\quelm\\zembrant"),
              std::vector<std::string>{"Ärger"});
}

TEST_F(Registry, DeleteKeyTakesItsSubkeysAndNothingElse)
{
    // The siblings of A\B begin with the same text. The characters -, 2 and X also sort before the
    // backslash in ASCII, so in plain text order these keys stand between A\B and A\B\C. Deleting
    // by bare prefix, or by a run of neighbours, would take them as well.
    for (const char* k : {"A\\B\\C\\D", "A\\B2", "A\\BX", "A\\B-"})
        ASSERT_TRUE(win::reg::CreateKey(HKEY_LOCAL_MACHINE, k));
    ASSERT_TRUE(win::reg::SetValue(HKEY_LOCAL_MACHINE, "A\\B\\C", "v", Value::DWord(1)));

    EXPECT_TRUE(win::reg::DeleteKey(HKEY_LOCAL_MACHINE, "a\\b"));
    win::reg::DropCache();
    EXPECT_FALSE(win::reg::KeyExists(HKEY_LOCAL_MACHINE, "A\\B"));
    EXPECT_FALSE(win::reg::KeyExists(HKEY_LOCAL_MACHINE, "A\\B\\C\\D"));
    // Names come back sorted, not in the order of creation, which was B2, BX, B-.
    EXPECT_EQ(win::reg::SubKeyNames(HKEY_LOCAL_MACHINE, "A"), (std::vector<std::string>{"B-", "B2", "BX"}));

    // The key has already gone, so a second delete reports false; the empty path, which names the
    // hive's root, is refused.
    EXPECT_FALSE(win::reg::DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"));
    EXPECT_FALSE(win::reg::DeleteKey(HKEY_LOCAL_MACHINE, ""));
}

// A key path n levels deep.
static std::string levels(int n)
{
    // K is itself the first level, so the loop adds n - 1 more: levels(3) is K\a\a.
    std::string path = "K";
    for (int i = 1; i < n; ++i) path += "\\a";
    return path;
}

TEST_F(Registry, MalformedPathsAndRootsFail)
{
    EXPECT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, levels(512))) << "as deep as the registry's trees go";
    // In turn: a leading, a trailing and a doubled separator, a line feed and a tab inside a name,
    // and one level more than the 512 accepted above. Reading, creating and writing must all
    // refuse the same paths.
    for (const std::string& path : std::vector<std::string>{"\\A", "A\\", "A\\\\B", "A\nB", "A\\B\tC", levels(513)}) {
        EXPECT_FALSE(win::reg::CreateKey(HKEY_CURRENT_USER, path)) << path;
        EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, path)) << path;
        EXPECT_FALSE(win::reg::SetValue(HKEY_CURRENT_USER, path, "x", Value::DWord(1))) << path;
    }
    EXPECT_FALSE(win::reg::CreateKey(0x80000003u, "A"));
    EXPECT_FALSE(win::reg::GetValue(0x80000003u, "", "x").has_value());
    // SetValue does not create a missing key, and the check below shows that not even the path's
    // first part is left behind.
    EXPECT_FALSE(win::reg::SetValue(HKEY_CURRENT_USER, "No\\Such\\Key", "x", Value::DWord(1)));
    EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "No"));
}

TEST_F(Registry, InterruptedWriteLeavesThePreviousFile)
{
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "K"));
    ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::DWord(1)));
    const std::string before = readFile(hkcu());
    const QStringList filesBefore = folderEntries(platformDir());

    // The hook throws before the new file takes the old one's place, and the exception passes out
    // through SetValue and CreateKey to the caller.
    win::reg::SetBeforeRenameHook([] { throw std::runtime_error("power cut"); });
    EXPECT_THROW(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::DWord(2)), std::runtime_error);
    EXPECT_THROW(win::reg::CreateKey(HKEY_CURRENT_USER, "K\\New"), std::runtime_error);

    EXPECT_EQ(readFile(hkcu()), before);
    // The listing must be the same as before, so the temporary file of an interrupted write has to
    // be removed too.
    EXPECT_EQ(folderEntries(platformDir()), filesBefore);
    // The cache is not dropped before this read: a failed write must leave no trace in memory
    // either, or the program would see 2 while the file holds 1.
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "v"), Value::DWord(1));
    EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "K\\New"));

    win::reg::SetBeforeRenameHook({});
    EXPECT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::DWord(2)));
    win::reg::DropCache();
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "v"), Value::DWord(2));
}

TEST_F(Registry, ReadsAFileAnotherProgramChanged)
{
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "K"));
    ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::Str("ours")));
    replaceFile(hkcu(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"theirs\"\n");
    // No DropCache comes between the replacement and this read, so the registry has to notice the
    // changed file by itself.
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "v"), Value::Str("theirs"));
}

TEST_F(Registry, KeepsUnknownValueTypesAsTheyAre)
{
    // The hex value runs over two lines, joined by a backslash at the line's end. The file built
    // from it also mixes both kinds of line end and holds a comment line, and all of it must be
    // readable.
    const std::string raw = "\"Bin\"=hex:01,02,\\\n  03,04\n\"Path\"=hex(2):41,00,00,00\n";
    replaceFile(hkcu(), "REGEDIT4\r\n\r\n; exported\n[HKEY_CURRENT_USER\\K]\n" + raw + "\"s\"=\"x\"\r\n");
    auto bin = win::reg::GetValue(HKEY_CURRENT_USER, "K", "bin");
    ASSERT_TRUE(bin.has_value());
    EXPECT_EQ(bin->type, ValueType::Other);
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "s"), Value::Str("x"));
    // A value of type Other can be read but not written through SetValue, even when it came from
    // the registry itself.
    EXPECT_FALSE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "new", *bin));

    // Changing one value writes the file anew, and the unknown values must come through byte for
    // byte, line break and indent included.
    ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "s", Value::Str("y")));
    EXPECT_NE(readFile(hkcu()).find(raw), std::string::npos) << readFile(hkcu());
    win::reg::DropCache();
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "BIN"), bin);
}

TEST_F(Registry, MalformedLinesAreSkippedKeptAsideAndEveryGoodValueSurvivesTheRewrite)
{
    struct Case {
        std::string flaw;
        bool keyLine; // the values under it belong to no known key and go with it
    };
    // The value flaws include a dword with two digits instead of eight, a digit that is not hex,
    // an unclosed string, an unknown escape and text after the closing quote. The key flaws
    // include one level too many.
    const Case cases[] = {
        {"\x01\x02 binary junk\n", false},
        {"stray line\n", false},
        {"\"v\"=dword:1e\n", false},
        {"\"v\"=dword:0000001g\n", false},
        {"\"v\"=\"unterminated\n", false},
        {"\"v\"=\"bad \\q escape\"\n", false},
        {"\"v\"=\"x\" trailing\n", false},
        {"\"v\"=\n", false},
        {"\"v\"=-\n", false},
        {"[HKEY_LOCAL_MACHINE\\K]\n", true}, // the other hive
        {"[HKEY_CURRENT_USER\\K\n", true},
        {"[HKEY_CURRENT_USER\\K\\\\L]\n", true},
        {"[HKEY_CURRENT_USER\\]\n", true},
        {"[HKEY_CURRENT_USER\\" + levels(513) + "]\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flaw));
        // The last case's .bad copy must go as well, or this case's copy would be given the name
        // .bad.1 and the checks below would fail.
        for (const QString& f : folderEntries(platformDir())) QFile::remove(QString::fromStdString(platformDir()) + "/" + f);
        // The flaw stands between two good values of one key, followed by another good key. After
        // a flawed value line Wallpaper still belongs to the desktop key; after a flawed key line
        // it belongs to none, and reading recovers at [HKEY_CURRENT_USER\Z].
        const std::string text = std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\desktop]\n\"TileWallpaper\"=\"1\"\n")
            + c.flaw + "\"Wallpaper\"=\"/pics/a.bmp\"\n\n[HKEY_CURRENT_USER\\Z]\n\"z\"=dword:00000007\n\"Bin\"=hex:01,\\\n  02\n";
        replaceFile(hkcu(), text);

        auto goodValuesRead = [&] {
            EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "TileWallpaper"), Value::Str("1"));
            EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "Wallpaper"),
                      c.keyLine ? std::nullopt : std::optional(Value::Str("/pics/a.bmp")));
            EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Z", "z"), Value::DWord(7));
            EXPECT_TRUE(win::reg::GetValue(HKEY_CURRENT_USER, "Z", "Bin").has_value());
            // Several flawed key lines name K; none of them may bring the key into being.
            EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "K"));
        };
        goodValuesRead();
        EXPECT_EQ(readFile(hkcu()), text) << "reading changes nothing";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(hkcu() + ".bad")));

        ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "New"));
        // The second write finds the file already rewritten without its flaw, so it makes no
        // further copy; that is why .bad.1 must be absent.
        ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "New", "n", Value::DWord(1)));
        EXPECT_EQ(readFile(hkcu() + ".bad"), text) << "the flawed file is kept aside whole";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(hkcu() + ".bad.1"))) << "once, not at every write";
        win::reg::DropCache();
        // The same checks now run on the rewritten file, which must have kept the good values.
        goodValuesRead();
        EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "New", "n"), Value::DWord(1));
    }
}

TEST_F(Registry, WithoutItsHeaderAFileStillGivesItsGoodLines)
{
    const std::string texts[] = {"", "REGEDIT5\n", "[HKEY_CURRENT_USER\\K]\n\"v\"=dword:00000007\n",
                                 "REGEDIT5\n[HKEY_CURRENT_USER\\K]\n\"v\"=dword:00000007\n"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Each text expects its copy under the plain .bad name, so the copy from the round before
        // is removed first.
        QFile::remove(QString::fromStdString(hkcu() + ".bad"));
        replaceFile(hkcu(), text);
        const bool hasK = text.find("[HKEY") != std::string::npos;
        EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "K", "v"), hasK ? std::optional(Value::DWord(7)) : std::nullopt);
        // Seeding depends on the file being absent, not on what it holds: even an empty file
        // counts as an existing hive.
        EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "Control Panel\\desktop")) << "not seeded again";
        ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "New"));
        EXPECT_EQ(readFile(hkcu() + ".bad"), text);
        EXPECT_EQ(readFile(hkcu()).rfind("REGEDIT4\n", 0), 0u);
    }
}

TEST_F(Registry, EachFlawedFileGetsAnAsideCopyOfItsOwn)
{
    const std::string first = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\nfirst flaw\n";
    const std::string second = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\nsecond flaw\n";
    const std::string third = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\nthird flaw\n";
    for (const std::string& text : {first, second, third}) {
        replaceFile(hkcu(), text);
        // K is readable in spite of the flaw, so the write succeeds, and it is this write that
        // puts the flawed file aside. A taken name is not overwritten; the copies go on to .bad.1
        // and .bad.2.
        ASSERT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::Str(text)));
    }
    EXPECT_EQ(readFile(hkcu() + ".bad"), first);
    EXPECT_EQ(readFile(hkcu() + ".bad.1"), second);
    EXPECT_EQ(readFile(hkcu() + ".bad.2"), third);
}

TEST_F(Registry, AHiveThatCannotBeReadIsNeverReplaced)
{
    ASSERT_TRUE(win::reg::CreateKey(HKEY_CURRENT_USER, "K"));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(hkcu())));
    // A folder where the hive file belongs cannot be read as a file whatever the user's
    // permissions, so the test also works when run as root.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(hkcu() + "/inside")));

    // K was created above, yet it must not be answered from the cache once the file can no longer
    // be read.
    EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "K"));
    EXPECT_FALSE(win::reg::CreateKey(HKEY_CURRENT_USER, "K"));
    EXPECT_FALSE(win::reg::SetValue(HKEY_CURRENT_USER, "", "v", Value::DWord(1)));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(hkcu() + "/inside")).isDir());
    // The list holds files only, so the folder now standing in the hive's place does not appear in
    // it.
    EXPECT_EQ(folderEntries(platformDir()), QStringList()) << "no aside copy, no temporary file left";

    ASSERT_TRUE(QDir(QString::fromStdString(hkcu())).removeRecursively());
    replaceFile(hkcu(), "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n");
    // Once a readable file is back, writing works again without any reset.
    EXPECT_TRUE(win::reg::SetValue(HKEY_CURRENT_USER, "K", "v", Value::DWord(1)));
}

// ---- TRegistry ------------------------------------------------------------------------

TEST_F(Registry, TRegistryOpensKeysRelativeOrFromTheRoot)
{
    vcl::TRegistry reg;
    EXPECT_EQ(reg.RootKey, HKEY_CURRENT_USER);
    // The second argument says whether a missing key may be created. With false the open fails,
    // and no key becomes current.
    EXPECT_FALSE(reg.OpenKey("\\Software\\quelm\\Zembrant", false));
    EXPECT_EQ(reg.CurrentPath, "");
    ASSERT_TRUE(reg.OpenKey("\\Software\\quelm\\Zembrant", true));
    EXPECT_EQ(reg.CurrentPath, "Software\\quelm\\Zembrant");
    // TRegistry accepts the closing backslash and drops it, although win::reg refuses a path that
    // ends in one.
    ASSERT_TRUE(reg.OpenKey("Recent\\", true)); // relative to the open key
    EXPECT_EQ(reg.CurrentPath, "Software\\quelm\\Zembrant\\Recent");
    EXPECT_TRUE(reg.KeyExists("\\software\\QUELM"));
    EXPECT_FALSE(reg.KeyExists("Software")); // relative: ...\Recent\Software

    ASSERT_TRUE(reg.OpenKey("\\Software\\quelm", false));
    vcl::TStringList names;
    reg.GetKeyNames(&names);
    EXPECT_EQ(names.Text, "Zembrant\n");
    // The name is relative to the open key Software\quelm, and the delete takes the subkey Recent
    // along.
    EXPECT_TRUE(reg.DeleteKey("Zembrant"));
    EXPECT_FALSE(win::reg::KeyExists(HKEY_CURRENT_USER, "Software\\quelm\\Zembrant\\Recent"));

    reg.RootKey = HKEY_LOCAL_MACHINE; // closes the key
    EXPECT_EQ(reg.CurrentPath, "");
    // With no key open, a path without a leading backslash starts at the root.
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false));
    EXPECT_EQ(reg.ReadString("SystemRoot"), win::WindowsFolder());
}

TEST_F(Registry, TRegistryReadsAndWritesTypedValues)
{
    vcl::TRegistry reg;
    EXPECT_THROW(reg.WriteInteger("RListSize", 4), vcl::ERegistryException); // no key open
    ASSERT_TRUE(reg.OpenKey("\\Software\\quelm\\Zembrant", true));
    reg.WriteString("Folder", "/home/user/写真");
    reg.WriteInteger("RListSize", -5);
    reg.WriteBool("Tile", true);
    reg.WriteBool("Stretch", false);
    EXPECT_EQ(reg.ReadString("folder"), "/home/user/写真");
    EXPECT_EQ(reg.ReadInteger("RListSize"), -5);
    // Negative numbers are stored as the unsigned value with the same 32 bits: -5 is 4294967296 -
    // 5, or 0xfffffffb, and ReadInteger turns it back.
    EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Software\\quelm\\Zembrant", "RListSize"),
              Value::DWord(0xfffffffbu));
    EXPECT_TRUE(reg.ReadBool("Tile"));
    EXPECT_FALSE(reg.ReadBool("Stretch"));
    EXPECT_TRUE(reg.ValueExists("TILE"));
    EXPECT_FALSE(reg.ValueExists("Missing"));
    EXPECT_EQ(reg.ReadString("Missing"), "");

    vcl::TStringList names;
    reg.GetValueNames(&names);
    // The four are Folder, RListSize, Tile and Stretch.
    EXPECT_EQ(names.Count, 4);
    EXPECT_GE(names.IndexOf("rlistsize"), 0);

    // Runs one read and gives back its error text, or a fixed phrase if nothing was thrown. The
    // return type is deduced, so both returns must be of the same type.
    auto message = [&](auto read) {
        try { read(); } catch (const vcl::ERegistryException& e) { return e.Message.str(); }
        return std::string("no exception");
    };
    // ReadInteger and ReadBool raise for a value they cannot read as their type, and ReadInteger
    // words a missing value the same way; ReadString returns an empty string instead.
    EXPECT_EQ(message([&] { reg.ReadInteger("Missing"); }), "Invalid data type for 'Missing'");
    EXPECT_EQ(message([&] { reg.ReadInteger("Folder"); }), "Invalid data type for 'Folder'");
    EXPECT_EQ(message([&] { reg.ReadBool("Folder"); }), "Invalid data type for 'Folder'");
    EXPECT_EQ(reg.ReadString("RListSize"), "") << "another type reads as a missing string";

    EXPECT_TRUE(reg.DeleteValue("Tile"));
    EXPECT_FALSE(reg.DeleteValue("Tile"));
    reg.CloseKey();
    // After CloseKey writing raises, while asking whether a value exists merely answers false.
    EXPECT_THROW(reg.WriteString("Folder", "x"), vcl::ERegistryException);
    EXPECT_FALSE(reg.ValueExists("Folder"));
}

// ---- program start --------------------------------------------------------------------

TEST(StartProgram, PassesEachArgumentWhole)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const std::string out = bin.path().toStdString() + "/args.txt";
    // A script under this name, placed first on PATH, takes the place of the desktop's opener and
    // records the arguments it is given, one to a line.
    const std::string script = bin.path().toStdString() + "/xdg-open";
    {
        std::ofstream f(script);
        // The script writes to a .part file and renames it when done, so args.txt appears only
        // when complete; the wait below tests for nothing but its existence.
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << ".part'\nmv '" << out
          << ".part' '" << out << "'\n";
    }
    QFile::setPermissions(QString::fromStdString(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray oldPath = qgetenv("PATH");
    // The old PATH stays behind the new folder because the script itself still needs to find mv.
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    // Spaces, a semicolon, $( ) and quotes would be split or interpreted if the name passed
    // through a shell; it must arrive as one unchanged argument.
    const std::string doc = "/tmp/my notes; rm -rf x $(id) 'q'.txt";
    const bool started = win::StartProgram("Notepad.exe", {doc, "second arg"});
    const bool missing = win::StartProgram("zembra-no-such-program", {});
    // PATH is restored before the first assertion, since a failed ASSERT_TRUE would leave the test
    // and keep the changed PATH for later ones.
    qputenv("PATH", oldPath);

    ASSERT_TRUE(started);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(win::StartProgram("", {}));
    // The program runs on its own; wait for its record.
    for (int i = 0; i < 500 && !QFile::exists(QString::fromStdString(out)); ++i) QThread::msleep(20);
    // The loop waits at most 500 x 20 ms, about 10 seconds; if no record has come by then,
    // readFile gives an empty string and the comparison fails.
    EXPECT_EQ(readFile(out), doc + "\nsecond arg\n");
}
