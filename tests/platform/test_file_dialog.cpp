// The open dialog as the toolkit shows it, worked from inside its own loop: the file types as
// the program names them, and names typed into it.
#include "vcl/Dialogs.h"
#include "vcl/ModalSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile(dir_.filePath("a.bmp")).open(QIODevice::WriteOnly);
        QDir(dir_.path()).mkdir("sub");
        dialog_.Filter = "Bitmap(*.bmp *.rle)|*.bmp; *.rle|JPEG(JFIF)(*.jpg)|*.jpg|(*.*)|*.*";
        dialog_.FilterIndex = 2;
        dialog_.InitialDir = dir_.path().toStdString().c_str();
        dialog_.Options << ofAllowMultiSelect;
    }
    // Runs the real dialog: `steps` act on it once it shows, and it is cancelled if they leave
    // it open. Message boxes it opens on the way are closed and their texts kept in boxes_.
    bool Execute(const std::function<void(QFileDialog*)>& steps)
    {
        ModalResponder script = SetModalResponder({});
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    boxes_ << box->text();
                    box->reject();
                }
        });
        boxes.start(10);
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            steps(shown);
            if (shown->isVisible()) shown->reject();
        });
        const bool chosen = dialog_.Execute();
        SetModalResponder(std::move(script));
        return chosen;
    }
    static void TypeAndAccept(QFileDialog* shown, const QString& text)
    {
        // Typed with the focus in the field, which the dialog then leaves as it is.
        auto* field = shown->findChild<QLineEdit*>("fileNameEdit");
        QApplication::setActiveWindow(shown);
        field->setFocus();
        field->setText(text);
        static_cast<QDialog*>(shown)->accept(); // as its Open button does
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (int i = 0; i < dialog_.Files->Count(); ++i) files.push_back(dialog_.Files->Strings[i].str());
        return files;
    }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    TOpenDialog dialog_{nullptr};
    QStringList boxes_;
};

} // namespace

TEST_F(OpenDialogTest, FileTypesShowAsTheProgramNamesThemAndTheChosenOneIsReturned)
{
    std::vector<std::string> shownTypes;
    std::string current;
    ASSERT_TRUE(Execute([&](QFileDialog* shown) {
        auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i) shownTypes.push_back(types->itemText(i).toStdString());
        current = types->currentText().toStdString();
        shown->selectNameFilter(shown->nameFilters().at(2));
        TypeAndAccept(shown, "a.bmp");
    }));
    EXPECT_EQ(shownTypes, (std::vector<std::string>{"Bitmap(*.bmp *.rle)", "JPEG(JFIF)(*.jpg)", "(*.*)"}));
    EXPECT_EQ(current, "JPEG(JFIF)(*.jpg)");
    EXPECT_EQ(dialog_.FilterIndex, 3);
    EXPECT_EQ(Files(), std::vector<std::string>{Path("a.bmp")});
}

// The program opens what it is given and reports what it cannot read; a folder is entered.
TEST_F(OpenDialogTest, TypedNamesReachTheProgramWhetherOrNotTheyExist)
{
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"missing.bmp", {Path("missing.bmp")}},
        {"\"a.bmp\" \"missing.bmp\"", {Path("a.bmp"), Path("missing.bmp")}},
    };
    for (const auto& [typed, files] : cases) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(Execute([&](QFileDialog* shown) { TypeAndAccept(shown, typed); }));
        EXPECT_EQ(Files(), files);
        EXPECT_EQ(dialog_.FileName.str(), files.front());
        EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join("; ").toStdString();
    }

    std::string entered;
    EXPECT_FALSE(Execute([&](QFileDialog* shown) {
        TypeAndAccept(shown, "sub");
        entered = shown->directory().path().toStdString();
    }));
    EXPECT_EQ(entered, Path("sub"));
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join("; ").toStdString();
}
