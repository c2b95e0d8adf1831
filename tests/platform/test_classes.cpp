// TStringList, the streams, StrToInt and SameText.
#include "TestSupport.h"

#include "vcl/FileStream.h"
#include "vcl/StringList.h"
#include "vcl/System.h"

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

using namespace vcl;

namespace {

std::vector<std::string> lines(const TStringList& l)
{
    std::vector<std::string> r;
    for (int i = 0; i < l.Count; ++i) r.push_back(l[i].str());
    return r;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class E, class F>
std::string messageOf(F f)
{
    try { f(); } catch (const E& e) { return e.Message.str(); }
    return "no exception";
}

} // namespace

// ---- TStringList ----------------------------------------------------------------------

TEST(StringList, TextSplitsAtEveryLineBreak)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"画像\n一覧", {"画像", "一覧"}},
    };
    TStringList l;
    for (const auto& [text, want] : cases) {
        l.Text = text;
        EXPECT_EQ(lines(l), want) << testing::PrintToString(text);
    }
    l.Clear();
    l.Add("a");
    l.Add("");
    EXPECT_EQ(l.Text, "a\n\n");
}

TEST(StringList, EditsAndIndexBounds)
{
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    l.Insert(0, "a");
    l.Insert(2, "c"); // at the end
    l.Strings[1] = "B";
    EXPECT_EQ(lines(l), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(l.IndexOf("b"), 1);
    EXPECT_EQ(l.IndexOf("x"), -1);
    l.Delete(0);
    EXPECT_EQ(l.Count(), 2);

    l.Add("Ärger");
    EXPECT_EQ(l.IndexOf("äRGER"), 2); // every letter, as the class library compares

    const std::vector<std::pair<std::function<void()>, int>> bad = {
        {[&] { (void)l.Strings[-1]; }, -1},
        {[&] { (void)l.Strings[3]; }, 3},
        {[&] { l.Delete(3); }, 3},
        {[&] { l.Insert(4, "x"); }, 4},
        {[&] { l.Insert(-1, "x"); }, -1},
    };
    for (const auto& [f, index] : bad)
        EXPECT_EQ(messageOf<EStringListError>(f), "List index out of bounds (" + std::to_string(index) + ")");
    EXPECT_EQ(l.Count, 3);
}

TEST(StringList, FilesAreUtf8)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/list.txt";
    TStringList l;
    l.Add("一行目");
    l.Add("second \"line\"");
    l.SaveToFile(path.c_str());
    EXPECT_EQ(readFile(path), "一行目\nsecond \"line\"\n");

    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFwith mark\r\nnext";
    l.LoadFromFile(path.c_str());
    EXPECT_EQ(lines(l), (std::vector<std::string>{"with mark", "next"}));

    const std::string missing = dir.path().toStdString() + "/none.txt";
    EXPECT_EQ(messageOf<EFOpenError>([&] { l.LoadFromFile(missing.c_str()); }), "Cannot open file \"" + missing + "\"");
    EXPECT_EQ(lines(l), (std::vector<std::string>{"with mark", "next"}));
    EXPECT_THROW(l.SaveToFile((dir.path().toStdString() + "/no/such/dir.txt").c_str()), EFCreateError);
}

// ---- streams --------------------------------------------------------------------------

TEST(FileStream, OpenFailuresRaise)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    std::ofstream(d + "/file.bin") << "x";
    const std::vector<std::tuple<std::string, int, bool /*create error*/>> cases = {
        {d + "/missing.bin", fmOpenRead, false},
        {d + "/missing.bin", fmOpenReadWrite, false},
        {d + "/missing.bin", fmOpenWrite | fmShareDenyNone, false},
        {d, fmOpenRead, false},                     // a folder is not a file
        {"", fmOpenRead, false},
        {d + "/no/such/dir.bin", fmCreate, true},
        {d, fmCreate, true},
    };
    for (const auto& [name, mode, create] : cases) {
        SCOPED_TRACE(name + " mode " + std::to_string(mode));
        auto open = [&] { TFileStream f(name.c_str(), mode); };
        if (create) EXPECT_EQ(messageOf<EFCreateError>(open), "Cannot create file \"" + name + "\"");
        else EXPECT_EQ(messageOf<EFOpenError>(open), "Cannot open file \"" + name + "\"");
    }
    EXPECT_EQ(readFile(d + "/file.bin"), "x");
}

TEST(FileStream, ReadWriteSeekAndSize)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/data.bin";
    {
        TFileStream f(path.c_str(), fmCreate);
        f.WriteBuffer("0123456789", 10);
        EXPECT_EQ(f.Position, 10);
        EXPECT_EQ(f.Size, 10);
        f.Position = 2;
        char buf[4] = {};
        f.ReadBuffer(buf, 3);
        EXPECT_EQ(std::string(buf, 3), "234");
        EXPECT_EQ(f.Seek(-1, soFromEnd), 9);
        EXPECT_EQ(f.Read(buf, 4), 1); // short read at the end
        EXPECT_THROW(f.ReadBuffer(buf, 1), EReadError);
        EXPECT_EQ(f.Seek(-1, soFromBeginning), -1);
        EXPECT_EQ(f.Position, 10);
    }
    {
        TFileStream f(path.c_str(), fmOpenWrite); // does not truncate
        EXPECT_EQ(f.Size, 10);
        f.Position = 8;
        f.WriteBuffer("AB", 2);
        f.Size = 9;
        EXPECT_EQ(f.Position, 9);
        char c;
        EXPECT_THROW(f.ReadBuffer(&c, 1), EReadError); // opened for writing only
    }
    EXPECT_EQ(readFile(path), "01234567A");
    TFileStream r(path.c_str(), fmOpenRead);
    EXPECT_THROW(r.WriteBuffer("x", 1), EWriteError);
}

TEST(MemoryStream, GrowsAndCopies)
{
    TMemoryStream m;
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 0);
    EXPECT_EQ(m.Seek(4, soFromBeginning), 4);
    m.WriteBuffer("ab", 2); // the gap reads as zeros
    EXPECT_EQ(m.Size, 6);
    EXPECT_EQ(std::memcmp(m.Memory(), "\0\0\0\0ab", 6), 0);
    EXPECT_EQ(m.Seek(-7, soFromCurrent), -1);
    EXPECT_EQ(m.Position, 6);
    m.Position = 5;
    EXPECT_EQ(m.Read(buf, 8), 1);
    EXPECT_EQ(m.Read(buf, -1), 0);
    m.Size = 2;
    EXPECT_EQ(m.Position, 2);
    EXPECT_THROW(m.ReadBuffer(buf, 1), EReadError);

    TMemoryStream src;
    src.WriteBuffer("hello world", 11);
    src.Position = 6;
    TMemoryStream dst;
    EXPECT_EQ(dst.CopyFrom(&src, 5), 5);
    EXPECT_EQ(std::string(static_cast<const char*>(dst.Memory()), 5), "world");
    EXPECT_THROW(dst.CopyFrom(&src, 1), EReadError); // src is at its end
    dst.Clear();
    EXPECT_EQ(dst.CopyFrom(&src, 0), 11);            // 0: the whole source
    EXPECT_EQ(dst.Size, 11);

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/m.bin";
    dst.SaveToFile(path.c_str());
    TMemoryStream back;
    back.LoadFromFile(path.c_str());
    EXPECT_EQ(std::string(static_cast<const char*>(back.Memory()), static_cast<size_t>(back.Size.get())),
              "hello world");
    EXPECT_EQ(back.Position, 0);
}

// ---- StrToInt -------------------------------------------------------------------------

TEST(StrToInt, AcceptsWhatTheClassLibraryAccepts)
{
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"+7", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$1F", 31},
        {"0x1f", 31},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"-$10", -16},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"９", std::nullopt}, // full-width digit
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        int v = 12345;
        EXPECT_EQ(TryStrToInt(text.c_str(), v), want.has_value());
        EXPECT_EQ(StrToIntDef(text.c_str(), -99), want.value_or(-99));
        if (want) EXPECT_EQ(StrToInt(text.c_str()), *want);
        else EXPECT_EQ(messageOf<EConvertError>([&] { StrToInt(text.c_str()); }),
                       "'" + text + "' is not a valid integer value");
    }
}

// ---- SameText -------------------------------------------------------------------------

TEST(SameText, IgnoresCaseAsUnicodeFoldsIt)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Button1", "BUTTON1", true},
        {"Button1", "Button2", false},
        {"Button", "Button1", false},
        {"", "", true},
        {"@[`{", "@[`{", true},
        {"@", "`", false}, // neighbours of the letters are no letters
        {"ＡＢＣ", "ａｂｃ", true},
        {"K", "\u212A", true}, // the Kelvin sign folds to k
        {"Strasse", "Straße", false},
    };
    for (const auto& [a, b, same] : cases) {
        EXPECT_EQ(SameText(a, b), same) << a << " / " << b;
        EXPECT_EQ(SameText(b, a), same) << b << " / " << a;
    }
}
