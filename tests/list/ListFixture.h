// A main window and a folder of the test's own, listed as the list command lists it.
#pragma once

#include "FrameFixture.h"

#include "frame/Timer.h"
#include "list/MdiList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

class ListTest : public FrameTest {
protected:
    class CaptionWatch : public QObject {
    public:
        explicit CaptionWatch(std::function<void()> seen) : seen_(std::move(seen)) { qApp->installEventFilter(this); }
        ~CaptionWatch() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* obj, QEvent* e) override
        {
            if (seen_ && e->type() == QEvent::WindowTitleChange && TimerForm && obj == TimerForm->Handle()) seen_();
            return false;
        }

    private:
        std::function<void()> seen_;
    };
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    // A file of exactly `bytes` bytes (a name of any bytes at all).
    std::string Bytes(const std::string& name, size_t bytes)
    {
        const std::string path = Folder() + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        for (size_t i = 0; i < bytes; ++i) std::fputc('x', f);
        std::fclose(f);
        return path;
    }
    std::string Picture(const std::string& name, const QImage& image, const char* format = "BMP")
    {
        // Written by its bytes: a name need not be valid UTF-8.
        const std::string path = Folder() + name;
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
        return path;
    }
    std::string Picture(const std::string& name, QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return Picture(name, image);
    }
    // Opens the folder as a list of the file type through the list command; `during` runs at
    // every pass of the message loop while the first build runs, and at every caption the
    // progress window takes (a pass of the loop may see none of a fast build's percentages).
    TListForm* OpenList(int filterIndex, std::function<void()> during = nullptr)
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](vcl::ModalCall& call) {
            auto* dialog = dynamic_cast<TOpenDialog*>(call.dialog);
            EXPECT_EQ(dialog, FrameForm->OpenListDialog);
            dialog->FileName = (Folder() + "picked.bmp").c_str();
            dialog->FilterIndex = filterIndex;
            return 1;
        });
        QTimer tick;
        CaptionWatch captions(during);
        if (during) {
            QObject::connect(&tick, &QTimer::timeout, during);
            tick.start(0);
        }
        FrameForm->View1->Click();
        tick.stop();
        testsupport::Settle();
        return ListForm;
    }
    static QImage Grid() { return ListForm->Image1->Picture->Bitmap->Image(); }
    // The visible part of cell i as the grid holds it.
    static QImage Cell(int i)
    {
        const int s = ListForm->ThumbSize, c = ListForm->Columns;
        return Grid().copy((i % c) * (s + 10), (i / c) * (s + 25), s + 9, s + 24);
    }
    static QPoint CellCentre(int i)
    {
        const int s = ListForm->ThumbSize, c = ListForm->Columns;
        return {(i % c) * (s + 10) + (s + 10) / 2, (i / c) * (s + 25) + (s + 25) / 2};
    }
    static void Click(int i, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(ListForm->Image1->Widget(), button, mods, CellCentre(i));
        testsupport::Settle();
    }
    static std::vector<int> Selected()
    {
        std::vector<int> out;
        for (int i = 0; i < ListForm->FileCount; ++i)
            if (ListForm->FlagList->Strings[i] == "+") out.push_back(i);
        return out;
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        for (int i = 0; i < ListForm->NameList->Count; ++i) out.push_back(ListForm->NameList->Strings[i].str());
        return out;
    }
    static QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

    QTemporaryDir dir_;
};
