// The decision for one file of a copy or a move: what became of it, whether the question
// was asked, and the bytes on disk afterwards.
#include "view/FileTransfer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The folder test comes first because on Linux a directory can be opened for reading, and it would
// then look like an empty file. The two bracketed markers keep a folder and a missing file apart
// from real contents.
std::string Content(const fs::path& path)
{
    if (fs::is_directory(path)) return "<folder>";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

enum class TTarget { None, File, HardLink, Folder };

struct TCase {
    const char* name;
    TTransferKind kind;
    bool source;
    TTarget target;
    // The answer the callback gives if it is called. In rows that expect no question it must have
    // no effect: "move never replaces" sets it to true and still expects "old" at the target.
    bool replace;
    TTransferResult result;
    bool asked;
    const char* sourceAfter;
    const char* targetAfter;
};

} // namespace

TEST(FileTransferTest, EachFileIsCopiedOrMovedOnlyWhereTheRulesLetIt)
{
    using K = TTransferKind;
    using R = TTransferResult;
    // In the hard link row both names share one inode, so a copy that truncated its target would
    // wipe the source too; "new" on both sides shows that it did not.
    const TCase cases[] = {
        {"copy to a free name", K::Copy, true, TTarget::None, false, R::Done, false, "new", "new"},
        {"copy kept by No", K::Copy, true, TTarget::File, false, R::NotReplaced, true, "new", "old"},
        {"copy replaces after Yes", K::Copy, true, TTarget::File, true, R::Done, true, "new", "new"},
        {"copy onto itself by a hard link", K::Copy, true, TTarget::HardLink, true, R::Failed, true, "new", "new"},
        {"copy onto a folder", K::Copy, true, TTarget::Folder, true, R::Failed, true, "new", "<folder>"},
        {"copy of a missing file", K::Copy, false, TTarget::None, true, R::Failed, false, "<missing>", "<missing>"},
        {"move to a free name", K::Move, true, TTarget::None, true, R::Done, false, "<missing>", "new"},
        {"move never replaces", K::Move, true, TTarget::File, true, R::TargetExists, false, "new", "old"},
        {"move of a missing file", K::Move, false, TTarget::None, true, R::Failed, false, "<missing>", "<missing>"},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString(), src = root / "a.bmp", dst = root / "to" / "a.bmp";
        fs::create_directory(root / "to");
        // The source has to be written before the target is set up, since a hard link can be made
        // only to a file that exists.
        if (c.source) Write(src, "new");
        if (c.target == TTarget::File) Write(dst, "old");
        if (c.target == TTarget::HardLink) fs::create_hard_link(src, dst);
        if (c.target == TTarget::Folder) fs::create_directory(dst);
        bool asked = false;
        // The callback notes that it ran, so a row can tell a question answered No from one that
        // was not asked.
        const TTransferResult result = TransferFile(c.kind, src.string(), dst.string(), [&] {
            asked = true;
            return c.replace;
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(Content(src), c.sourceAfter) << c.name;
        EXPECT_EQ(Content(dst), c.targetAfter) << c.name;
    }
}
