// Renaming and trashing the picture's file: the bytes of every file afterwards, the messages,
// the dialog and the window; names with blanks, Japanese and bytes that are not UTF-8.
#include "FolderDialog.h"
#include "SavedEnvironment.h"
#include "ViewFixture.h"

#include "list/MdiList.h"
#include "view/DeRe.h"
#include "view/DirectoryList.h"
#include "win/Drives.h"
#include "win/FileOperation.h"
#include "win/Files.h"
#include "win/Shell.h"

#include <QImage>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Answer = testsupport::ScriptedModals::Answer;
using testsupport::ToFolder;

// The bytes 0xff and 0xfe cannot occur in UTF-8, so the third name is damaged by any trip through
// a QString. The blank after them also ends the hex escape, which would otherwise take in
// following hex digits.
const char* const kNames[] = {"a b.bmp", "写真 1.bmp", "\xff\xfe name.bmp"};

bool Exists(const std::string& path)
{
    // With lstat a symbolic link counts as existing even when its target does not, and nothing is
    // followed to a file elsewhere.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // string. Tests compare against it to state that a name is gone.
    if (!in) return "<none>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The dialog answered: the name typed, then Yes (or Cancel) pressed.
Answer RenameTo(const std::string& name, bool yes = true)
{
    // The name is captured by value because the answer runs later, when the dialog comes up, and
    // the argument may be a temporary that is gone by then.
    return [name, yes](ModalCall& c) {
        auto* d = dynamic_cast<TDeReForm*>(c.form);
        if (!d) {
            // A different dialog fails the test and is cancelled, so the null pointer is not used
            // and the command under test can still return.
            ADD_FAILURE() << "not the rename dialog: " << c.text.str();
            return int(mrCancel);
        }
        d->Edit1->Text = name.c_str();
        QTest::mouseClick((yes ? d->Button1 : d->Button2)->Widget(), Qt::LeftButton);
        testsupport::Settle();
        // The click has already told the dialog how to end, so no result of its own is handed back
        // here.
        return int(mrNone);
    };
}

Answer Message(std::string* text, int result = mrOk)
{
    // Only the pointer is captured, so the string must outlive the scripted answer. It stays as it
    // was if the message does not appear, which lets a test compare it with an empty text.
    return [text, result](ModalCall& c) {
        *text = c.text.str();
        return result;
    };
}

// The error box's text, then its OK.
Answer ErrorBox(std::string* text)
{
    return [text](ModalCall& c) {
        // The text is looked up by component name, not through the form's type. If there is no
        // form or no such label, the marker text is stored, which cannot equal an expected message
        // and shows what came up instead.
        auto* label = c.form ? dynamic_cast<TLabel*>(c.form->FindComponent("Label1")) : nullptr;
        *text = label ? label->Caption.get().str() : "<no error box: " + c.text.str() + ">";
        return int(mrOk);
    };
}

// Runs `body` in a child process as an unprivileged user; its exit status is the result.
int AsNobody(const std::function<int()>& body)
{
    // A process that gives up root cannot get it back, so the drop happens in a child and the test
    // itself goes on as root.
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. Leaving through _exit skips exit handlers and static destructors, which
        // belong to the parent that was forked.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A body returns 0 or 1 here, so 98 for a child that did not exit normally and 99 for a failed
    // drop of rights cannot be mistaken for its result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

} // namespace

class FileOpsTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        home_ = Path("home");
        ::mkdir(home_.c_str(), 0755);
        // The variables are saved before they are changed below, so that TearDown can put back
        // what the process had. Pointing both into the test's folder keeps the trash of the user
        // running the tests out of play.
        saved_.Save({"HOME", "XDG_DATA_HOME"});
        // The current directory belongs to the whole process and several tests move it, directly
        // or through the folder dialog, so it is noted here and restored in TearDown.
        cwd_ = win::GetCurrentDirectoryA();
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
    }
    void TearDown() override
    {
        saved_.Restore();
        // The process goes back to its earlier directory before the test's folder is deleted, so
        // it is not left standing in a directory that no longer exists.
        win::SetCurrentDirectoryA(cwd_);
        win::SetMountTableFile("");
        UndoFixture::TearDown();
        // Qt's own removal cannot reach names that are not UTF-8.
        std::error_code ec;
        // With an error code passed in, a failed removal is reported through it and does not throw
        // out of TearDown.
        std::filesystem::remove_all(dir_.path().toStdString(), ec);
    }
    // The parts are joined as they are, without tidying, so spellings such as "pics/." or
    // "dest/../pics" reach the code under test unchanged. Plain bytes also carry names that a
    // QString could not.
    std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    // The trash lies under XDG_DATA_HOME, which SetUp points at the data folder below home_.
    std::string Trash() const { return home_ + "/data/Trash"; }
    // A small picture file at exactly these bytes of a name.
    void WritePicture(const std::string& name)
    {
        // Qt takes the file name as a QString, which would replace bytes that are not UTF-8. The
        // picture is therefore saved under a plain ASCII name, and rename() then gives it the
        // exact bytes wanted.
        const std::string plain = Path("plain.bmp");
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        EXPECT_TRUE(image.save(QString::fromStdString(plain), "BMP"));
        EXPECT_EQ(::rename(plain.c_str(), Path(name).c_str()), 0);
        // Holds the bytes of the picture written last; the tests compare with it after each
        // command. Another call replaces it, so checks on an earlier picture must come before
        // that.
        content_ = Bytes(Path(name));
    }
    // The same, opened in a window.
    TViewForm* OpenFile(const std::string& name)
    {
        WritePicture(name);
        return OpenView(Path(name));
    }
    bool IsOpen(TViewForm* v) const
    {
        // The pointer is only compared, not followed, so this may be asked about a window that has
        // already closed and been destroyed.
        for (int i = 0; i < FrameForm->MDIChildCount(); ++i)
            if (FrameForm->MDIChildren(i) == v) return true;
        return false;
    }

    std::string home_;
    std::string cwd_;
    std::string content_;
    testsupport::SavedEnvironment saved_;
};

TEST_F(FileOpsTest, RenameMovesTheBytesToAFreeNameAndFollowsInWindowAndStatus)
{
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        TViewForm* v = OpenFile(name);
        // What the user types is what the edit holds: UTF-8.
        const std::string renamed = "新しい " + ShownText(name).str();
        {
            testsupport::ScriptedModals modals;
            modals.Expect(RenameTo(renamed));
            v->Rename1Click(v);
            // Checks that the dialog did come up; without this, a command that returned early
            // would leave the scripted answer waiting unnoticed.
            EXPECT_TRUE(modals.AllAnswered());
        }
        EXPECT_FALSE(Exists(Path(name)));
        EXPECT_EQ(Bytes(Path(renamed)), content_);
        EXPECT_EQ(v->Caption.get().str(), renamed);
        // A file under the converted spelling would mean that the old name was re-encoded on its
        // way to the disk. This matters for the third name, whose shown text differs from its
        // bytes.
        EXPECT_EQ(Bytes(Path(ShownText(name).str())), "<none>") << "no look-alike name";
        EXPECT_EQ(v->FilePath.str(), Path(renamed));
        EXPECT_EQ(Panel(4).str(), Path(renamed) + v->FileSizeText.str());
        v->Close();
        testsupport::Settle();
        ::unlink(Path(renamed).c_str());
    }
}

// Targets that must not be replaced, names that would leave the folder, and a name the file
// system refuses (root passes every permission bit, not this).
TEST_F(FileOpsTest, AFailedRenameKeepsTheDialogWithTheOldNameAndTouchesNoFile)
{
    ::mkdir(Path("folder").c_str(), 0755);
    WriteBytes(Path("other.bmp"), "other");
    // 256 characters and the extension make 260 bytes, above the 255 that common Linux file
    // systems allow for one name.
    const std::string longName = std::string(256, 'x') + ".bmp";
    for (const char* name : kNames) {
        // The file's own name is among the targets: renaming a file to itself counts as a failure
        // like the others. Three names with eight targets give 24 rounds, each with a new file and
        // window.
        for (const std::string& target : {std::string("other.bmp"), std::string("folder"), std::string(name),
                                          std::string(""), std::string("."), std::string(".."),
                                          std::string("folder/") + name, longName}) {
            SCOPED_TRACE(std::string(name) + " -> " + target);
            TViewForm* v = OpenFile(name);
            std::string error, shownAgain;
            {
                testsupport::ScriptedModals modals;
                // The button click inside this answer brings up the error box, so the second
                // scripted answer is used while this one is still running. The order of the two
                // Expect calls follows the order in which the boxes open.
                modals.Expect([&](ModalCall& c) {
                    auto* d = dynamic_cast<TDeReForm*>(c.form);
                    d->Edit1->Text = target.c_str();
                    QTest::mouseClick(d->Button1->Widget(), Qt::LeftButton);
                    testsupport::Settle();
                    // Read after the error box has closed: by then the edit must have dropped the
                    // refused name and show the old one again.
                    shownAgain = d->Edit1->Text.get().str();
                    EXPECT_EQ(d->ModalResult, mrNone) << "the dialog stays open";
                    // The dialog is still open after the error, so the second button has to end
                    // it; otherwise Rename1Click would not return.
                    QTest::mouseClick(d->Button2->Widget(), Qt::LeftButton);
                    testsupport::Settle();
                    return int(mrNone);
                });
                modals.Expect(ErrorBox(&error));
                v->Rename1Click(v);
                EXPECT_TRUE(modals.AllAnswered());
            }
            EXPECT_EQ(error, "ファイル名を変更できません。");
            EXPECT_EQ(shownAgain, ShownText(name).str());
            EXPECT_EQ(Bytes(Path(name)), content_);
            EXPECT_EQ(Bytes(Path("other.bmp")), "other");
            EXPECT_FALSE(Exists(Path("folder/") + name));
            // The caption keeps the raw bytes of the name, while the edit above is compared with
            // the converted text. For the third name these are two different strings.
            EXPECT_EQ(v->Caption.get().str(), name);
            EXPECT_EQ(v->FilePath.str(), Path(name));
            v->Close();
            testsupport::Settle();
            ::unlink(Path(name).c_str());
        }
    }
}

TEST_F(FileOpsTest, RenameWithoutAFileChangesOnlyTheNames)
{
    // This picture was made in memory and has no file behind it, so its caption is just a name.
    TViewForm* v = NewPicture(5, 5);
    const std::string before = v->Caption.get().str();
    std::string caption, label1, label4;
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* d = dynamic_cast<TDeReForm*>(c.form);
            caption = c.text.str();
            label1 = d->Label1->Caption.get().str();
            label4 = d->Label4->Caption.get().str();
            // Reads the labels first and then hands the same call to an answer built on the spot,
            // so this dialog is both inspected and filled in.
            return RenameTo("夏の空.bmp")(c);
        });
        v->Rename1Click(v);
    }
    EXPECT_EQ(caption, "イメージ名の変更");
    EXPECT_EQ(label1, "Full Name  : ");
    EXPECT_EQ(label4, "イメージ名を変更しますか？");
    EXPECT_EQ(v->Caption.get().str(), "夏の空.bmp");
    EXPECT_EQ(v->FilePath.str(), "夏の空.bmp");
    // These names have no folder, so they are looked up in the current directory, the place where
    // a rename that did touch the disk would have left something.
    EXPECT_FALSE(Exists(before));
    EXPECT_FALSE(Exists("夏の空.bmp"));
    // Cancel leaves both names.
    {
        testsupport::ScriptedModals modals;
        // The new name is typed in full before the second button is pressed, which shows that
        // cancelling drops typed text too.
        modals.Expect(RenameTo("other.bmp", false));
        v->Rename1Click(v);
    }
    EXPECT_EQ(v->Caption.get().str(), "夏の空.bmp");
    EXPECT_EQ(v->FilePath.str(), "夏の空.bmp");
}

TEST_F(FileOpsTest, TheDialogWidthFollowsThePathBetweenItsLimits)
{
    // Folder names of 1, 60 and 200 characters lengthen the path step by step; even the longest is
    // within the usual 255 bytes for a single name.
    for (const std::string& folder : {std::string("d"), std::string(60, 'l'), std::string(200, 'w')}) {
        SCOPED_TRACE(folder.size());
        ::mkdir(Path(folder).c_str(), 0755);
        TViewForm* v = OpenFile(folder + "/p.bmp");
        int width = 0, label = 0;
        {
            testsupport::ScriptedModals modals;
            modals.Expect([&](ModalCall& c) {
                auto* d = dynamic_cast<TDeReForm*>(c.form);
                // The sizes are taken while the dialog is up and checked after it has closed.
                width = d->ClientWidth;
                label = d->Label5->Width;
                EXPECT_EQ(c.text.str(), "ファイル名の変更");
                return int(mrCancel);
            });
            v->Rename1Click(v);
        }
        // The width is the path label plus 90, held between 320 and 600. A label of 200 gives 290
        // and so 320, one of 300 gives 390, and one of 700 gives 790 and so 600.
        EXPECT_EQ(width, std::clamp(label + 90, 320, 600));
        EXPECT_GT(label, 0);
        v->Close();
        testsupport::Settle();
    }
}

// Yes: the file is in the trash with its info, and the window closes. No: nothing changes.
// A file that does not reach the trash (here it went elsewhere while the question was up) is
// reported, and the window stays.
TEST_F(FileOpsTest, DeleteGoesToTheTrashOnlyAfterYes)
{
    // Inside this test the name hides the Answer alias used for scripted dialogs above.
    enum Answer { Yes, No, Vanished };
    for (const char* name : kNames) {
        for (Answer answer : {Yes, No, Vanished}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(answer));
            TViewForm* v = OpenFile(name);
            std::string question, report;
            {
                testsupport::ScriptedModals modals;
                modals.Expect([&](ModalCall& c) {
                    question = c.text.str();
                    // Moves the file away after the window has asked but before it gets its Yes,
                    // so the command finds nothing at the path it asked about. Each later round
                    // simply replaces away.bmp, as rename() does with an existing file.
                    if (answer == Vanished) ::rename(Path(name).c_str(), Path("away.bmp").c_str());
                    return int(answer == No ? mrNo : mrYes);
                });
                // Queued only for the vanished file. In the other rounds the report stays empty,
                // and the comparison below expects just that.
                if (answer == Vanished) modals.Expect(Message(&report));
                v->Delete1Click(v);
                EXPECT_TRUE(modals.AllAnswered());
            }
            testsupport::Settle();
            EXPECT_EQ(question, std::string(name) + " をごみ箱に移動しますか？");
            EXPECT_EQ(report, answer == Vanished ? std::string(name) + " は、削除出来ません。" : "");
            // In the vanished round both places must be empty: the file has left its folder, and
            // the trash must not hold an entry for it.
            EXPECT_EQ(Bytes(Path(name)), answer == No ? content_ : "<none>");
            EXPECT_EQ(Bytes(Trash() + "/files/" + name), answer == Yes ? content_ : "<none>");
            const std::string info = Bytes(Trash() + "/info/" + name + ".trashinfo");
            if (answer == Yes) {
                // Searching backwards from position 0 can match only at the start, so this tests
                // that the info file begins with the header and the path key of the desktop trash
                // format.
                EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
            }
            EXPECT_EQ(IsOpen(v), answer != Yes);
            if (IsOpen(v)) {
                v->Close();
                testsupport::Settle();
            }
            // The trash is emptied after each round because the next one uses the same name.
            // Otherwise the No round would find the file that the Yes round before it had put
            // there.
            std::filesystem::remove_all(Trash());
            ::unlink(Path(name).c_str());
        }
    }
}

TEST_F(FileOpsTest, DeleteWithoutAFileClosesAModifiedPictureWithoutASaveQuestion)
{
    TViewForm* v = NewPicture(6, 4);
    // Changing the picture matters here: a modified picture is the kind for which closing could
    // bring up a save question.
    ChangePicture(v, 6, 4, 0x0000FF);
    std::string caption, label4;
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* d = dynamic_cast<TDeReForm*>(c.form);
            caption = c.text.str();
            label4 = d->Label4->Caption.get().str();
            EXPECT_FALSE(d->Label2->Visible);
            QTest::mouseClick(d->Button1->Widget(), Qt::LeftButton);
            testsupport::Settle();
            return int(mrNone);
        });
        v->Delete1Click(v);
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        // AllAnswered shows that the delete dialog came up; the count shows that nothing came
        // after it.
        EXPECT_EQ(modals.Shown().size(), 1u) << "no save question";
    }
    EXPECT_EQ(caption, "イメージの削除");
    EXPECT_EQ(label4, "このイメージを削除しますか？");
    EXPECT_FALSE(IsOpen(v));
}

// Permission bits stop only an unprivileged user: the child drops to one.
TEST_F(FileOpsTest, AReadOnlyFolderStopsRenameTrashAndCopy)
{
    // Only root may switch to another user in the child. The temporary folder is created for its
    // owner alone, so the chmod that follows lets the other user pass through it to the files
    // below.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    ::chmod(dir_.path().toStdString().c_str(), 0755);
    const std::string folder = Path("ro");
    ::mkdir(folder.c_str(), 0755);
    for (const char* name : kNames) WriteBytes(folder + "/" + name, name);
    ::chmod(folder.c_str(), 0555);
    ::mkdir(Path("own").c_str(), 0755);
    ::chown(Path("own").c_str(), 65534, 65534);
    // The user owns the folder but not this file, which is also read-only. Rights to the folder
    // and rights to the file thus give different answers about replacing it.
    WriteBytes(Path("own/locked"), "locked");
    ::chmod(Path("own/locked").c_str(), 0444);
    // The trash is the unprivileged user's own.
    ::mkdir((home_ + "/data").c_str(), 0755);
    ::chown((home_ + "/data").c_str(), 65534, 65534);
    ::chmod(home_.c_str(), 0755);
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        // The body returns 1 on success, so the expected 0 means that the call was refused. The
        // codes 98 and 99 fail the check as well, so a child that broke down does not pass for a
        // refusal.
        EXPECT_EQ(AsNobody([&] { return win::MoveFileA(path, folder + "/new") ? 1 : 0; }), 0);
        // The trash itself could be filled, since the data folder belongs to this user. What stops
        // the call is that the file cannot be taken out of its read-only folder.
        EXPECT_EQ(AsNobody([&] { return win::MoveToTrash(path) ? 1 : 0; }), 0);
        EXPECT_EQ(AsNobody([&] { return win::CopyFileA(path, folder + "/copy", false) ? 1 : 0; }), 0);
        // In a folder of the user's own, a target the user may not write stays.
        EXPECT_EQ(AsNobody([&] { return win::CopyFileA(path, Path("own/locked"), false) ? 1 : 0; }), 0);
        // Owning the folder is enough to rename another file over this one, so a copy that went
        // through a temporary file could replace it in spite of its mode. The bytes show that this
        // did not happen.
        EXPECT_EQ(Bytes(Path("own/locked")), "locked");
        EXPECT_EQ(Bytes(path), name);
        EXPECT_FALSE(Exists(Trash() + "/files/" + name));
        EXPECT_FALSE(Exists(folder + "/copy"));
    }
    for (const auto& e : std::filesystem::directory_iterator(Path("own")))
        EXPECT_EQ(e.path().filename(), "locked") << "no temporary file is left";
    ::chmod(folder.c_str(), 0755);
}

// Every target of a copy and a move: free, an existing file or folder, the file's own folder
// spelt otherwise, a missing folder, another file system.
TEST_F(FileOpsTest, CopyAndMoveLeaveEveryFileWholeAndSayWhatHappened)
{
    // The trace prints these as numbers counted from 0, so "a b.bmp move 9" is the attempt to move
    // to another file system.
    enum Target { Free, ExistingFile, ExistingFolder, Dot, DotDot, DoubleSlash, Linked, HardLink, Missing, OtherFs };
    struct Case {
        bool move;
        Target target;
        int answer; // to the overwrite question; 0 when none is asked
        const char* message; // after the name, or the whole text when it starts with "!"
        bool copied;         // the target holds the picture's bytes afterwards
    };
    // A copy onto an existing file or folder asks first, while a move refuses at once and has no
    // question to answer. A null message, used where the answer is No, means that no further box
    // may come up. "%F" stands for the destination folder and is filled in further down.
    const Case cases[] = {
        {false, Free, 0, " を %F へコピーしました。", true},
        {false, ExistingFile, mrYes, " を %F へコピーしました。", true},
        {false, ExistingFile, mrNo, nullptr, false},
        {false, ExistingFolder, mrYes, " は、コピー出来ません。", false},
        {false, Dot, 0, "!同じフォルダには、コピー出来ません。", false},
        {false, DotDot, 0, "!同じフォルダには、コピー出来ません。", false},
        {false, DoubleSlash, 0, "!同じフォルダには、コピー出来ません。", false},
        {false, Linked, 0, "!同じフォルダには、コピー出来ません。", false},
        {false, HardLink, 0, "!同じフォルダには、コピー出来ません。", false},
        {false, Missing, 0, " は、コピー出来ません。", false},
        {true, Free, 0, " を %F へ移動しました。", true},
        {true, ExistingFile, 0, " と同名のファイルが移動先に存在しますので移動は出来ません。", false},
        {true, ExistingFolder, 0, " と同名のファイルが移動先に存在しますので移動は出来ません。", false},
        {true, Dot, 0, "!同じフォルダには、移動出来ません。", false},
        {true, Linked, 0, "!同じフォルダには、移動出来ません。", false},
        {true, HardLink, 0, "!同じフォルダには、移動出来ません。", false},
        {true, Missing, 0, " は、移動出来ません。", false},
        {true, OtherFs, 0, "!異なるドライブ間でのファイルの移動は、出来ません。", false},
    };
    struct stat shm, here;
    // The move between file systems can be tried only where /dev/shm is a different device from
    // the temporary folder and can be written to. Where it is not, the loop skips that case.
    const bool otherFs = ::stat("/dev/shm", &shm) == 0 && ::stat(Path("").c_str(), &here) == 0 &&
                         shm.st_dev != here.st_dev && ::access("/dev/shm", W_OK) == 0;
    for (const char* name : kNames) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + (c.move ? " move " : " copy ") + std::to_string(c.target));
            if (c.target == OtherFs && !otherFs) continue;
            // Both folders are built anew in each round, so a target, link or copy from the case
            // before cannot affect the next.
            std::filesystem::remove_all(Path("pics"));
            std::filesystem::remove_all(Path("dest"));
            ::mkdir(Path("pics").c_str(), 0755);
            ::mkdir(Path("dest").c_str(), 0755);
            // The picture must be on disk before the switch below, since the hard link case links
            // to it.
            TViewForm* v = OpenFile(std::string("pics/") + name);
            // The first is the folder entered in the dialog, the second the path where the picture
            // would arrive. Cases that only respell the source folder change the first and leave
            // the second.
            std::string folder = Path("dest"), landing = Path("dest/") + name;
            switch (c.target) {
            case ExistingFile: WriteBytes(landing, "old bytes"); break;
            case ExistingFolder: ::mkdir(landing.c_str(), 0755); break;
            case Dot: folder = Path("pics/."); break;
            case DotDot: folder = Path("dest/../pics"); break;
            case DoubleSlash: folder = Path("pics//"); break;
            // The typed folder has another path but leads back to the picture's own folder, so
            // comparing the two paths as text would not notice it.
            case Linked: ::symlink(Path("pics").c_str(), Path("dest/link").c_str()); folder = Path("dest/link"); break;
            // Here the folder really is a different one, but the name in it is the same file as
            // the picture. Writing to it would destroy the source, and the expected message is the
            // one for the same folder.
            case HardLink: ::link(Path(std::string("pics/") + name).c_str(), landing.c_str()); break;
            case Missing: folder = Path("none"); landing = Path("none/") + name; break;
            case OtherFs: folder = "/dev/shm"; landing = std::string("/dev/shm/") + name; break;
            default: break;
            }
            std::string message, question;
            {
                testsupport::ScriptedModals modals;
                // The answers are queued in the order the boxes appear: the folder, the overwrite
                // question if there is one, and then the report.
                modals.Expect(ToFolder(folder));
                if (c.answer) modals.Expect(Message(&question, c.answer));
                if (c.message) modals.Expect(Message(&message));
                c.move ? v->Move1Click(v) : v->Copy1Click(v);
                EXPECT_TRUE(modals.AllAnswered());
            }
            testsupport::Settle();
            if (c.answer) {
                EXPECT_EQ(question, std::string(name) + " は、コピー先に存在します。上書きしますか？");
            }
            if (c.message) {
                // A leading "!" marks a complete text, and the rest of the string is used as it
                // is. Otherwise the name goes in front: "a b.bmp" and " は、移動出来ません。" give "a b.bmp
                // は、移動出来ません。".
                std::string expected = c.message[0] == '!' ? std::string(c.message + 1) : name + std::string(c.message);
                const size_t at = expected.find("%F");
                if (at != std::string::npos) expected.replace(at, 2, Path("dest"));
                EXPECT_EQ(message, expected);
            }
            // Only a move that succeeded takes the source away and closes the window. After a copy
            // or a refused move the picture must be whole in its old place and its window still
            // open.
            const bool moved = c.move && c.copied;
            EXPECT_EQ(Bytes(Path(std::string("pics/") + name)), moved ? "<none>" : content_);
            if (c.copied) {
                EXPECT_EQ(Bytes(landing), content_);
            }
            if (c.target == ExistingFile && !c.copied) {
                EXPECT_EQ(Bytes(landing), "old bytes");
            }
            if (c.target == ExistingFolder) {
                struct stat st;
                // The folder in the way must still be a folder. lstat would also reveal a link put
                // in its place.
                EXPECT_TRUE(::lstat(landing.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
            }
            if (c.target == OtherFs) {
                // This path lies outside the test's folder, where TearDown does not clean up, so a
                // file left by a refused move would stay on the machine.
                EXPECT_FALSE(Exists(landing));
            }
            EXPECT_EQ(IsOpen(v), !moved);
            if (IsOpen(v)) {
                EXPECT_EQ(v->FilePath.str(), Path(std::string("pics/") + name));
                v->Close();
                testsupport::Settle();
            }
            // No temporary file is left beside the target.
            for (const auto& e : std::filesystem::directory_iterator(Path("dest")))
                EXPECT_EQ(e.path().filename().string().rfind(".zcopy-", 0), std::string::npos) << e.path();
        }
    }
}

TEST_F(FileOpsTest, ACopyKeepsModeAndTimeAndCancelDoesNothing)
{
    TViewForm* v = OpenFile("timed.bmp");
    ::chmod(Path("timed.bmp").c_str(), 0640);
    // The first entry is the access time, the second the modification time. Both lie far in the
    // past, so a copy stamped with the present time cannot match by chance.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
    ::utimensat(AT_FDCWD, Path("timed.bmp").c_str(), times, 0);
    ::mkdir(Path("dest").c_str(), 0755);
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall& c) {
            auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
            EXPECT_EQ(c.text.str(), "timed.bmp のコピー先を入力して下さい。");
            EXPECT_EQ(d->Label1->Caption.get().str(), "ｺﾋﾟｰ先ﾌｫﾙﾀﾞ : ");
            return int(mrCancel);
        });
        v->Copy1Click(v);
    }
    EXPECT_FALSE(Exists(Path("dest/timed.bmp")));
    {
        testsupport::ScriptedModals modals;
        std::string message;
        // The folder is entered with a slash at its end, yet the message below must name it
        // without one.
        modals.Expect(ToFolder(Path("dest") + "/"));
        modals.Expect(Message(&message));
        v->Copy1Click(v);
        EXPECT_EQ(message, "timed.bmp を " + Path("dest") + " へコピーしました。");
    }
    struct stat st;
    ASSERT_EQ(::stat(Path("dest/timed.bmp").c_str(), &st), 0);
    // The mask removes the file type and keeps the permission bits with setuid, setgid and sticky,
    // so 0640 is compared alone.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
}

TEST_F(FileOpsTest, TheFolderDialogFollowsTheListAndMakesFolders)
{
    ::mkdir(Path("here").c_str(), 0755);
    WriteBytes(Path("here/a.bmp"), "a");
    WriteBytes(Path("here/b.txt"), "b");
    ::mkdir(Path("here/\xff folder").c_str(), 0755);
    // Set before the dialog is made, because the dialog starts from the current directory, as the
    // edit's text below shows.
    win::SetCurrentDirectoryA(Path("here"));
    TDirectoryListForm d(FrameForm);
    // The form is not run as a modal dialog here, so the handler that fills it is called by hand.
    d.FormShow(&d);
    EXPECT_EQ(d.Edit1->Text.get().str(), Path("here"));
    EXPECT_EQ(d.FileListBox1->Names(), (std::vector<std::string>{"a.bmp", "b.txt"})) << "*.* lists every name";
    d.FilterComboBox1->Choose(1);
    EXPECT_EQ(d.FileListBox1->Names(), (std::vector<std::string>{"a.bmp"}));
    // A folder whose name is not UTF-8: the edit shows it converted, the result is its bytes.
    d.DirectoryListBox1->Directory = Path("here/\xff folder").c_str();
    // Choosing a folder in the list moves the current directory of the whole process, not just the
    // display. Other tests here depend on this side effect.
    EXPECT_EQ(win::GetCurrentDirectoryA(), Path("here/\xff folder"));
    EXPECT_EQ(d.Folder().str(), Path("here/\xff folder"));
    // Goes back to the parent first, so that the folder made next appears below it and not inside
    // the one just visited.
    d.DirectoryListBox1->Directory = Path("here").c_str();
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall& c) {
            EXPECT_EQ(c.caption.str(), "ﾌｫﾙﾀﾞの作成");
            EXPECT_EQ(c.text.str(), "作成するﾌｫﾙﾀﾞ名を入力して下さい。");
            *c.value = "新しい フォルダ";
            return 1;
        });
        QTest::mouseClick(d.Button3->Widget(), Qt::LeftButton);
        testsupport::Settle();
    }
    EXPECT_TRUE(Exists(Path("here/新しい フォルダ")));
    const auto& rows = d.DirectoryListBox1->Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), Path("here/新しい フォルダ")), rows.end());
    // Two reasons for a refusal: the first name was created just above and now exists, and the
    // second has a parent folder that does not.
    for (const char* refused : {"新しい フォルダ", "none/deeper"}) {
        testsupport::ScriptedModals modals;
        std::string message;
        modals.Expect([refused](ModalCall& c) {
            *c.value = refused;
            return 1;
        });
        modals.Expect(Message(&message));
        QTest::mouseClick(d.Button3->Widget(), Qt::LeftButton);
        testsupport::Settle();
        EXPECT_EQ(message, std::string(refused) + " は、作成出来ません。");
    }
}

// Drive types come from the mount table; leaving the dialog on a medium that may go away
// moves the current directory to the Windows folder.
TEST_F(FileOpsTest, DriveTypesFromTheMountTableAndTheCurrentDirectoryOnClosing)
{
    for (const char* f : {"cd", "net", "ram", "stick dir", "fixed"}) ::mkdir(Path(f).c_str(), 0755);
    // Each line gives device, mount point, file system type and options, as in /proc/mounts. A
    // blank inside a mount point is written there as the octal escape \040, so "stick\040dir" has
    // to be matched with the real folder "stick dir".
    const std::string table = "/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\n/dev/sr0 " + Path("cd") +
                              " iso9660 ro 0 0\nserver:/x " + Path("net") + " nfs4 rw 0 0\ntmpfs " + Path("ram") +
                              " tmpfs rw 0 0\n/dev/sdz1 " + Path("stick\\040dir") + " vfat rw 0 0\n";
    WriteBytes(Path("mounts"), table);
    win::SetMountTableFile(Path("mounts"));
    // The path "cd/.." begins with the CD's mount point but lies outside it, so comparing text
    // alone would give the wrong type. "fixed" has no line of its own and falls to the root entry,
    // and "gone" was not created at all.
    const struct {
        std::string path;
        unsigned type;
    } drives[] = {
        {Path("fixed"), win::DRIVE_FIXED},   {Path("cd"), win::DRIVE_CDROM},   {Path("cd/.."), win::DRIVE_FIXED},
        {Path("net"), win::DRIVE_REMOTE},    {Path("ram"), win::DRIVE_RAMDISK}, {"/proc", win::DRIVE_UNKNOWN},
        {Path("gone"), win::DRIVE_NO_ROOT_DIR}, {Path("stick dir"), win::DRIVE_FIXED},
    };
    for (const auto& d : drives) EXPECT_EQ(win::GetDriveTypeA(d.path), d.type) << d.path;
    const auto points = win::MountPoints();
    EXPECT_EQ(std::find(points.begin(), points.end(), "/proc"), points.end());
    EXPECT_NE(std::find(points.begin(), points.end(), Path("stick dir")), points.end());

    // The flag says whether the folder is still the current one after the dialog has closed: not
    // for the CD, but yes for the fixed disk.
    for (const auto& [folder, stays] : {std::pair{Path("cd"), false}, std::pair{Path("fixed"), true}}) {
        SCOPED_TRACE(folder);
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
            // The folder is chosen inside the dialog and the second button then ends it. No report
            // is scripted, because nothing is copied.
            d->DirectoryListBox1->Directory = folder.c_str();
            QTest::mouseClick(d->Button2->Widget(), Qt::LeftButton);
            testsupport::Settle();
            return int(mrNone);
        });
        TViewForm* v = OpenFile("p.bmp");
        v->Copy1Click(v);
        EXPECT_EQ(win::GetCurrentDirectoryA(), stays ? folder : FrameForm->WindowsDir.str());
        v->Close();
        testsupport::Settle();
    }
}

// A window opened from the open list keeps the list's entry of exactly its name in step.
TEST_F(FileOpsTest, TheListsEntryFollowsRenameDeleteAndMove)
{
    ::mkdir(Path("list").c_str(), 0755);
    ::mkdir(Path("dest").c_str(), 0755);
    // Two of the names differ only by case. On a case-sensitive file system they are separate
    // files, so the list must hold an entry for each.
    for (const char* name : {"a.bmp", "b.bmp", "B.BMP", "c.bmp"}) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        ASSERT_TRUE(image.save(QString::fromStdString(Path("list/") + name), "BMP"));
    }
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* dialog = dynamic_cast<TOpenDialog*>(c.dialog);
            // No file of this name exists; the list that opens holds the four pictures of its
            // folder.
            dialog->FileName = (Path("list/") + "picked.bmp").c_str();
            dialog->FilterIndex = 1;
            return 1;
        });
        FrameForm->View1->Click();
        testsupport::Settle();
    }
    ASSERT_TRUE(FrameForm->ListOpen && ListForm);
    // Joins each name with its flag text, so one comparison covers both lists and would show them
    // slipping out of step. The entries here carry a single blank, hence "a.bmp ".
    auto names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < ListForm->NameList->Count; ++i)
            out.push_back(ListForm->NameList->Strings[i].str() + ListForm->FlagList->Strings[i].str());
        return out;
    };
    const std::vector<std::string> before = names();
    ASSERT_EQ(before.size(), 4u);
    auto open = [&](const char* name) {
        ActiveView = new TViewForm(FrameForm);
        ActiveView->LoadListImageFile((Path("list/") + name).c_str());
        testsupport::Settle();
        return ActiveView;
    };
    // Positions are looked up in the list as it was at the start. They still hold after the
    // rename, which must change an entry where it stands and not move it.
    auto at = [&](const std::string& name) { return std::find(before.begin(), before.end(), name + " ") - before.begin(); };
    const auto b = at("b.bmp"), upper = at("B.BMP");

    TViewForm* v = open("b.bmp");
    {
        testsupport::ScriptedModals modals;
        modals.Expect(RenameTo("renamed.bmp"));
        v->Rename1Click(v);
    }
    EXPECT_EQ(names()[size_t(b)], "renamed.bmp ");
    EXPECT_EQ(names()[size_t(upper)], "B.BMP ") << "another name by case";
    v->Close();
    testsupport::Settle();

    v = open("a.bmp");
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return int(mrYes); });
        v->Delete1Click(v);
    }
    testsupport::Settle();
    const std::vector<std::string> afterDelete = names();
    EXPECT_EQ(std::count(afterDelete.begin(), afterDelete.end(), "a.bmp "), 0) << "the entry leaves the list";
    EXPECT_EQ(afterDelete.size(), 3u);

    v = open("c.bmp");
    {
        testsupport::ScriptedModals modals;
        std::string message;
        modals.Expect(ToFolder(Path("dest")));
        modals.Expect(Message(&message));
        v->Move1Click(v);
    }
    testsupport::Settle();
    // Of the four entries a.bmp went with the delete and c.bmp with the move. The two left include
    // the renamed one, so the earlier change has lasted.
    EXPECT_EQ(names(), (std::vector<std::string>{"B.BMP ", "renamed.bmp "})) << "only the moved entry leaves";
    EXPECT_FALSE(IsOpen(v));
}

// A window keeps the path it was given made absolute, whatever the current folder becomes;
// a bare name stays a window without a file. Each way in, each spelling of a relative path.
TEST_F(FileOpsTest, RelativePathsAreAbsoluteFromTheMomentTheyEnter)
{
    ::mkdir(Path("pics").c_str(), 0755);
    WritePicture("pics/a.bmp");
    enum Way { Load, OpenDialog, Drop };
    // The kept paths lose "./" and doubled slashes, but ".." stays: "../pics/a.bmp" given in pics
    // is kept as "pics/../pics/a.bmp" below the test's folder. Dropping ".." by text could lead
    // elsewhere if the folder before it were a symbolic link.
    const struct {
        Way way;
        std::string cwd, given, kept;
    } cases[] = {
        {Load, "", "pics/a.bmp", Path("pics/a.bmp")},
        {Load, "", "./pics/a.bmp", Path("pics/a.bmp")},
        {OpenDialog, "", "pics//./a.bmp", Path("pics/a.bmp")},
        {Drop, "", "./pics/a.bmp", Path("pics/a.bmp")},
        {Load, "pics", "../pics/a.bmp", Path("pics/../pics/a.bmp")},
        {Load, "pics", "a.bmp", "a.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.way) + " " + c.given + " in " + c.cwd);
        ASSERT_TRUE(win::SetCurrentDirectoryA(Path(c.cwd)));
        if (c.way == Load) {
            OpenView(c.given);
        } else if (c.way == OpenDialog) {
            testsupport::ScriptedModals modals;
            modals.Expect([&](ModalCall& call) {
                auto* dialog = dynamic_cast<TOpenDialog*>(call.dialog);
                // The list of chosen files and the single name are both filled, so the dialog
                // looks as it does after a real choice of one file.
                dialog->Files->Clear();
                dialog->Files->Add(c.given.c_str());
                dialog->FileName = c.given.c_str();
                return 1;
            });
            FrameForm->Open1Click(FrameForm);
            testsupport::Settle();
        } else {
            TMessage m;
            m.Msg = win::WM_DROPFILES;
            // A drop message carries the handle of the dropped files in its WParam, so the handle
            // is converted to an integer of pointer size.
            m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop({c.given}));
            FrameForm->Dispatch(m);
            testsupport::Settle();
        }
        // Each of the three ways in leaves the new window as the active one, so the checks from
        // here on are shared.
        TViewForm* v = ActiveView;
        ASSERT_TRUE(v && IsOpen(v)) << "the picture opens";
        EXPECT_EQ(v->FilePath.str(), c.kept);
        EXPECT_EQ(v->Caption.get().str(), "a.bmp");
        // The bare name does name a real file in the current folder, and the picture opens, but
        // the window must not count as having a file.
        EXPECT_EQ(v->HasFile(), c.kept != "a.bmp");
        v->Close();
        testsupport::Settle();
    }
}

// The destination dialog moves the current folder while the user browses: rename, copy and
// trash afterwards still take the file whose picture is shown, not the same name elsewhere.
TEST_F(FileOpsTest, AfterBrowsingTheDestinationDialogTheCommandsTakeTheFileShown)
{
    for (const char* folder : {"pics", "other", "other/pics", "dest"}) ::mkdir(Path(folder).c_str(), 0755);
    // A decoy: once the current directory is "other", the relative path "pics/a.bmp" used to open
    // the window would lead to this file.
    WriteBytes(Path("other/pics/a.bmp"), "another folder's a.bmp");
    WritePicture("pics/a.bmp");
    win::SetCurrentDirectoryA(Path(""));
    TViewForm* v = OpenView("pics/a.bmp");
    // Opens the copy dialog, goes to another folder and leaves without copying. The check at the
    // end makes sure that the current directory really has moved, or the commands that follow
    // would prove nothing.
    auto browseAway = [&] {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
            d->DirectoryListBox1->Directory = Path("other").c_str();
            QTest::mouseClick(d->Button2->Widget(), Qt::LeftButton);
            testsupport::Settle();
            return int(mrNone);
        });
        v->Copy1Click(v);
        EXPECT_EQ(win::GetCurrentDirectoryA(), Path("other"));
    };
    browseAway();
    {
        testsupport::ScriptedModals modals;
        modals.Expect(RenameTo("b.bmp"));
        v->Rename1Click(v);
    }
    EXPECT_EQ(Bytes(Path("pics/b.bmp")), content_);
    EXPECT_EQ(Bytes(Path("other/pics/a.bmp")), "another folder's a.bmp");
    EXPECT_EQ(v->FilePath.str(), Path("pics/b.bmp"));
    // Browsing again before the copy tests the path that the rename stored, not only the one the
    // window was opened with.
    browseAway();
    {
        testsupport::ScriptedModals modals;
        std::string message;
        modals.Expect(ToFolder(Path("dest")));
        modals.Expect(Message(&message));
        v->Copy1Click(v);
        EXPECT_EQ(message, "b.bmp を " + Path("dest") + " へコピーしました。");
    }
    EXPECT_EQ(Bytes(Path("dest/b.bmp")), content_);
    browseAway();
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return int(mrYes); });
        v->Delete1Click(v);
    }
    testsupport::Settle();
    EXPECT_EQ(Bytes(Trash() + "/files/b.bmp"), content_);
    EXPECT_EQ(Bytes(Path("other/pics/a.bmp")), "another folder's a.bmp");
    EXPECT_FALSE(IsOpen(v));
}

// A folder typed into the destination dialog is taken in the folder it shows, even when
// closing it moved the current folder off a medium that may go away.
TEST_F(FileOpsTest, ATypedDestinationIsTakenInTheFolderTheDialogShows)
{
    for (const char* folder : {"pics", "cd", "cd/sub"}) ::mkdir(Path(folder).c_str(), 0755);
    ::mkdir((FrameForm->WindowsDir.str() + "/sub").c_str(), 0755);
    // Listing the folder as an iso9660 mount makes it a CD, so closing the dialog there moves the
    // current directory to the Windows folder. That folder has been given a "sub" too, where a
    // destination worked out too late would land.
    WriteBytes(Path("mounts"), "/dev/vda / ext4 rw 0 0\n/dev/sr0 " + Path("cd") + " iso9660 ro 0 0\n");
    win::SetMountTableFile(Path("mounts"));
    TViewForm* v = OpenFile("pics/a.bmp");
    for (const auto& [typed, landing] : {std::pair<std::string, std::string>{"sub", "cd/sub"}, {"", "cd"}}) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        std::string message;
        {
            testsupport::ScriptedModals modals;
            modals.Expect([&](ModalCall& c) {
                auto* d = dynamic_cast<TDirectoryListForm*>(c.form);
                // The folder is set before the text, so that what is typed is what the edit holds
                // when the button is pressed. "sub" must then mean cd/sub, and an empty edit the
                // shown folder itself.
                d->DirectoryListBox1->Directory = Path("cd").c_str();
                d->Edit1->Text = typed.c_str();
                QTest::mouseClick(d->Button1->Widget(), Qt::LeftButton);
                testsupport::Settle();
                return int(mrNone);
            });
            modals.Expect(Message(&message));
            v->Copy1Click(v);
        }
        EXPECT_EQ(win::GetCurrentDirectoryA(), FrameForm->WindowsDir.str()) << "closing left the CD";
        EXPECT_EQ(message, "a.bmp を " + Path(landing) + " へコピーしました。");
        EXPECT_EQ(Bytes(Path(landing + "/a.bmp")), content_);
        // These are the places the copies would reach if the typed text were resolved after the
        // dialog had moved the current directory.
        EXPECT_FALSE(Exists(FrameForm->WindowsDir.str() + "/sub/a.bmp"));
        EXPECT_FALSE(Exists(FrameForm->WindowsDir.str() + "/a.bmp"));
    }
}

// A window opened from one folder's list, that list closed and another folder's opened: a
// name alike in the new list is another file, which rename, delete and move leave alone.
TEST_F(FileOpsTest, AWindowFromAnEarlierListLeavesAnotherFoldersEntryAlone)
{
    for (const char* folder : {"one", "two", "dest"}) ::mkdir(Path(folder).c_str(), 0755);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    for (const char* name : {"two/F006.bmp", "two/F007.bmp"})
        ASSERT_TRUE(image.save(QString::fromStdString(Path(name)), "BMP"));
    // Opening and closing go through the same menu handler, so an open list is closed first;
    // otherwise the click meant to open the new one would only close the old. The ASSERT inside
    // leaves just this lambda, not the test.
    auto listOf = [&](const std::string& folder) {
        if (FrameForm->ListOpen) {
            FrameForm->View1Click(FrameForm);
            testsupport::Settle();
        }
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            auto* dialog = dynamic_cast<TOpenDialog*>(c.dialog);
            dialog->FileName = (Path(folder) + "/picked.bmp").c_str();
            dialog->FilterIndex = 1;
            return 1;
        });
        FrameForm->View1Click(FrameForm);
        testsupport::Settle();
        ASSERT_TRUE(FrameForm->ListOpen && ListForm);
    };
    auto names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < ListForm->NameList->Count; ++i) out.push_back(ListForm->NameList->Strings[i].str());
        return out;
    };
    enum Command { Rename, Delete, Move };
    for (Command command : {Rename, Delete, Move}) {
        SCOPED_TRACE(command);
        // Saved anew in each round, because every one of the three commands takes the file away
        // from this name.
        ASSERT_TRUE(image.save(QString::fromStdString(Path("one/F007.bmp")), "BMP"));
        listOf("one");
        FrameForm->OpenThumbnail((Path("one") + "/F007.bmp").c_str());
        testsupport::Settle();
        TViewForm* v = ActiveView;
        ASSERT_TRUE(v && v->FromList);
        // The list is exchanged while the window stays open, so from here on the window's F007.bmp
        // and the entry F007.bmp in the list are different files.
        listOf("two");
        // A copy of the list's image before the command. Comparing it afterwards goes by pixels,
        // so redrawing or clearing the wrong cell would show even if the names stayed the same.
        const QImage grid = ListForm->Image1->Picture->Bitmap->Image();
        {
            testsupport::ScriptedModals modals;
            std::string message;
            if (command == Rename) modals.Expect(RenameTo("F999.bmp"));
            if (command == Delete) modals.Expect([](ModalCall&) { return int(mrYes); });
            if (command == Move) {
                modals.Expect(ToFolder(Path("dest")));
                modals.Expect(Message(&message));
            }
            command == Rename ? v->Rename1Click(v) : command == Delete ? v->Delete1Click(v) : v->Move1Click(v);
            testsupport::Settle();
        }
        EXPECT_FALSE(Exists(Path("one/F007.bmp"))) << "the window's own file was acted on";
        EXPECT_EQ(names(), (std::vector<std::string>{"F006.bmp", "F007.bmp"}));
        EXPECT_EQ(ListForm->FileCount, 2);
        EXPECT_TRUE(ListForm->Image1->Picture->Bitmap->Image() == grid) << "the grid is as it was";
        EXPECT_TRUE(Exists(Path("two/F007.bmp")));
        // A rename leaves the window open, while delete and move have already closed it.
        if (IsOpen(v)) {
            v->Close();
            testsupport::Settle();
        }
        // Removing a file that is not there is no error, so both results can be cleared without
        // asking which command ran.
        std::filesystem::remove(Path("one/F999.bmp"));
        std::filesystem::remove(Path("dest/F007.bmp"));
    }
}
