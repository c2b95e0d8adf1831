// A main window of the test's own, over a platform folder of its own.
#pragma once

#include "FormTesting.h"
#include "TestSupport.h"
#include "frame/MdiFrame.h"
#include "view/MdiView.h"
#include "win/Registry.h"

#include <cstdio>
#include <optional>

class FrameTest : public testsupport::PlatformFixture {
protected:
    static constexpr const char* kKey = "Software\\quelm\\Zembrant";

    void SetUp() override
    {
        PlatformFixture::SetUp();
        // The font file lives beside the program; each test starts without one.
        std::remove(FontFile().c_str());
    }
    static std::string FontFile() { return (ExtractFilePath(Application->ExeName()) + "Zbfont.dat").str(); }
    void TearDown() override
    {
        testsupport::ResetApplication();
        FrameForm = nullptr;
        PlatformFixture::TearDown();
    }
    // Creates the main window and shows it as the program's start does.
    void Start()
    {
        Application->CreateForm(FrameForm);
        FrameForm->Show();
        testsupport::Settle();
    }
    // Closes it as the close box does; the application ends.
    void Exit()
    {
        FrameForm->Close();
        testsupport::Settle();
    }
    // Ends this run and starts the next one over the same platform folder.
    void Restart()
    {
        Exit();
        testsupport::ResetApplication();
        FrameForm = nullptr;
        win::reg::DropCache();
        Start();
    }
    // A file opened in a new image window, as the open command does, with its events run.
    static TViewForm* OpenView(const std::string& path)
    {
        ActiveView = new TViewForm(FrameForm);
        ActiveView->LoadImageFile(path.c_str());
        testsupport::Settle();
        return ActiveView;
    }
    static std::optional<win::reg::Value> Stored(const std::string& name)
    {
        return win::reg::GetValue(HKEY_CURRENT_USER, kKey, name);
    }
};
