// A main window with undo switched on and its step files in a folder of the test's own, and
// image windows made and changed as the program's commands do.
#pragma once

#include "FrameFixture.h"

#include "view/MdiView.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

class UndoFixture : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
        FrameForm->CfgCanUndo = true;
        FrameForm->CfgMaxUndoCount = 10;
        // Not there yet: the first step file makes it.
        FrameForm->TempDir = UndoDir().c_str();
    }
    std::string UndoDir() const { return dir_.path().toStdString() + "/temp/undo"; }
    std::string StepFile(int i) const { return UndoDir() + "/Undo" + std::to_string(i) + ".bmp"; }
    QStringList StepFiles() const
    {
        QStringList names = QDir(QString::fromStdString(UndoDir())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    TViewForm* NewPicture(int width, int height, TColor colour = 0xFFFFFF)
    {
        ActiveView = new TViewForm(FrameForm);
        ActiveView->InitNewImage(("Image" + std::to_string(++made_) + ".bmp").c_str(), width, height, colour);
        testsupport::Settle();
        return ActiveView;
    }
    // A new picture window showing these pixels, its copy taken as the program takes it.
    TViewForm* NewPictureOf(const QImage& pixels)
    {
        TViewForm* v = NewPicture(pixels.width(), pixels.height());
        v->Image1->Picture->Bitmap->Image() = pixels.copy();
        v->Image1->Picture->Bitmap->Changed();
        v->UpdateImageState(true);
        return v;
    }
    // A picture change as every drawing command makes it: new pixels (here a new size and
    // one colour), then the step and the fresh copy.
    static void ChangePicture(TViewForm* v, int width, int height, TColor colour)
    {
        TBitmap* picture = v->Image1->Picture->Bitmap;
        picture->Width = width;
        picture->Height = height;
        v->Image1->Width = width;
        v->Image1->Height = height;
        v->BitmapWidth = width;
        v->BitmapHeight = height;
        v->Image1->Canvas->Brush->Color = colour;
        v->Image1->Canvas->FillRect(Rect(0, 0, width, height));
        v->Modified = true;
        v->PushUndo(true);
        v->UpdateImageState(true);
    }
    // A key pressed on the window, as the user presses it.
    static void Key(TViewForm* v, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(v->ClientWidget(), key, modifiers);
        testsupport::Settle();
    }
    static std::pair<int, int> Shown(TViewForm* v) { return {v->Image1->Width, v->Image1->Height}; }
    static std::pair<int, int> Client(TViewForm* v) { return {v->ClientWidth, v->ClientHeight}; }
    static AnsiString Panel(int i) { return FrameForm->StatusBar1->Panels->Items(i)->Text; }
    static QImage Pixels(TViewForm* v) { return v->Image1->Picture->Bitmap->Image(); }

    QTemporaryDir dir_;
    int made_ = 0;
};
