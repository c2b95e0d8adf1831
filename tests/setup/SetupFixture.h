// The installer's window over a platform folder of the test's own, with a distribution
// folder (the test program's own folder) and a home of its own for the installation.
#pragma once

#include "FormTesting.h"
#include "TestSupport.h"
#include "setup/Frame.h"
#include "win/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

class SetupTest : public testsupport::PlatformFixture {
public:
    static constexpr const char* kFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // The desktop's folders of this test, in place of the user's; a desktop exists.
        fs::create_directories(Desktop());
        win::reg::SetValue(HKEY_CURRENT_USER, kFolders, "Desktop", win::reg::Value::Str(Desktop()));
        win::reg::SetValue(HKEY_CURRENT_USER, kFolders, "Programs", win::reg::Value::Str(Programs()));
    }
    void TearDown() override
    {
        testsupport::ResetApplication();
        FrameForm = nullptr;
        PlatformFixture::TearDown();
    }

public:
    void Create()
    {
        Application->CreateForm(FrameForm);
        testsupport::Settle();
    }
    std::string Home() const { return home_.path().toStdString(); }
    std::string Desktop() const { return Home() + "/Desktop"; }
    std::string Programs() const { return Home() + "/applications"; }
    static std::string Source() { return TFrameForm::SourceFolder().str(); }
    static void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static std::string Read(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
    }

private:
    QTemporaryDir home_;
};
