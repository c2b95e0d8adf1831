// The program's end with image windows open, and what an operation in progress refuses.
#include "FrameFixture.h"

#include "view/MdiView.h"
#include "win/Shell.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class ShutdownTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    std::string Picture(const std::string& name)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        std::string path = dir_.path().toStdString() + "/" + name;
        image.save(QString::fromStdString(path), "BMP");
        return path;
    }
    void Drop(std::vector<std::string> paths)
    {
        TMessage m;
        m.Msg = win::WM_DROPFILES;
        m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop(std::move(paths)));
        FrameForm->Dispatch(m);
        testsupport::Settle();
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(ShutdownTest, WindowsDestroyedAfterTheCloseHandlerDoNotReachTheFreedSharedObjects)
{
    FrameForm->CfgCanUndo = true;
    FrameForm->CfgHistgram = true;
    Drop({Picture("a.bmp"), Picture("b.bmp"), Picture("c.bmp")});
    ASSERT_EQ(FrameForm->MDIChildCount(), 3);
    FrameForm->Exit1->Action()->trigger();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FrameForm->CurrentCopy, nullptr);
    testsupport::Settle();
    // Destroying the main window takes the children; none may be activated on the way.
    testsupport::ResetApplication();
    FrameForm = nullptr;
    SUCCEED();
}

TEST_F(ShutdownTest, FilesDroppedDuringAnOperationOpenNothing)
{
    FrameForm->Busy = true;
    Drop({Picture("a.bmp")});
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    FrameForm->Busy = false;
    Drop({Picture("a.bmp")});
    EXPECT_EQ(FrameForm->MDIChildCount(), 1);
}

// The drag source learns that a drop is refused while an operation runs, whether the
// operation began before the drag came in or while it hovers; nothing opens. Idle, it opens.
TEST_F(ShutdownTest, ADropIsRefusedWhileAnOperationRuns)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Picture("a.bmp")))});
    QWidget* window = FrameForm->Handle();
    const QPoint at(window->width() / 2, window->height() / 2);
    const struct {
        bool busyAtEnter, busyAtDrop;
    } cases[] = {{true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.busyAtEnter) + std::to_string(c.busyAtDrop));
        FrameForm->Busy = c.busyAtEnter;
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        EXPECT_EQ(enter.isAccepted(), !c.busyAtEnter);
        FrameForm->Busy = c.busyAtDrop;
        if (enter.isAccepted()) {
            // The toolkit passes a move on accepted when the enter was.
            QDragMoveEvent move(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            move.accept();
            QApplication::sendEvent(window, &move);
            EXPECT_EQ(move.isAccepted(), !c.busyAtDrop);
        }
        QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        testsupport::Settle();
        EXPECT_EQ(drop.isAccepted(), !c.busyAtDrop);
        EXPECT_EQ(FrameForm->MDIChildCount(), c.busyAtDrop ? 0 : 1);
    }
}
