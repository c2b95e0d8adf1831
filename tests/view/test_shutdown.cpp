// The program's end with image windows open, and what an operation in progress refuses.
#include "FrameFixture.h"

#include "view/MdiView.h"
#include "win/Shell.h"

#include <QImage>
#include <QTemporaryDir>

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
