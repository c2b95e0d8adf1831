// A maximized list gives way: the commands that open a window over it or set a picture's
// displayed size first give it its normal size, so that no window opens or stays maximized.
#include "ListFixture.h"

#include "frame/NewImage.h"

#include <functional>

namespace {

// The main window's list opened on a folder with one picture, and then maximized.
class MaximizedListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        picture_ = Picture("a.bmp", {40, 30}, 0xFF0000);
        ASSERT_NE(OpenList(1), nullptr);
    }
    void Maximize()
    {
        ListForm->WindowState = wsMaximized;
        testsupport::Settle();
        ASSERT_EQ(ListForm->WindowState, wsMaximized);
    }
    std::string picture_;
};

} // namespace

TEST_F(MaximizedListTest, OpenAndNewOpenTheirWindowBesideAListOfNormalSize)
{
    struct Command {
        const char* name;
        TMenuItem* item;
        std::function<int(ModalCall&)> answer;
    };
    const Command commands[] = {
        {"open", FrameForm->Open1,
         [&](ModalCall& call) {
             auto* dialog = dynamic_cast<TOpenDialog*>(call.dialog);
             if (!dialog) return 0;
             dialog->Files->Clear();
             dialog->Files->Add(picture_.c_str());
             dialog->FileName = picture_.c_str();
             return 1;
         }},
        {"new", FrameForm->New1,
         [](ModalCall& call) {
             if (auto* form = dynamic_cast<TNewImageForm*>(call.form)) form->Button1->Click();
             return 0;
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        Maximize();
        testsupport::ScriptedModals modals;
        modals.Expect(command.answer);
        const TViewForm* before = ActiveView;
        command.item->Click();
        testsupport::Settle();
        ASSERT_TRUE(modals.AllAnswered());
        ASSERT_NE(ActiveView, before);
        EXPECT_EQ(ListForm->WindowState, wsNormal);
        EXPECT_EQ(ActiveView->WindowState, wsNormal) << "the new window opens at its own size";
    }
}

TEST_F(MaximizedListTest, CommandsThatSetTheDisplaySizeGiveAMaximizedListItsNormalSize)
{
    FrameForm->CfgCanUndo = true;
    FrameForm->TempDir = (Folder() + "temp").c_str();
    const std::pair<const char*, std::function<void(TViewForm*)>> commands[] = {
        {"stretch", [](TViewForm* v) { v->Stretch1Click(v); }},
        {"actual size", [](TViewForm* v) { v->Original1Click(v); }},
        {"revert", [](TViewForm* v) { v->Originalimage1Click(v); }},
        {"undo", [](TViewForm* v) { v->Undo1Click(v); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        TViewForm* view = OpenView(picture_);
        // A zoom by key: the step that the undo takes back.
        QTest::keyClick(view->ClientWidget(), Qt::Key_PageUp);
        ASSERT_EQ(FrameForm->UndoCount, 1);
        Maximize();
        command(view);
        testsupport::Settle();
        EXPECT_EQ(ListForm->WindowState, wsNormal);
        EXPECT_EQ(view->WindowState, wsNormal);
        FrameForm->StretchMode = false;
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return int(mrNo); });
        view->Close();
        testsupport::Settle();
    }
}
