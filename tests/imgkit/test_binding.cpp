// The main window binds the kit's entry points at start-up and lets them go at the end;
// a library missing from the program folder leaves only its own entry points unbound.
#include "FrameFixture.h"
#include "frame/ImagingKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

const std::set<std::string> kImplemented = {"ImgKitMemFree",    "ImgKitFileType",     "ImgKitFileLoad",
                                            "ImgKitJpegFileSave", "ImgKitDisplayHdc", "ImgKitTiffFileSave",
                                            "ImgKitConvertColor"};

win::FARPROC Entry(const ImgKitBinding& b)
{
    win::FARPROC proc;
    std::memcpy(&proc, b.entry, sizeof proc);
    return proc;
}

} // namespace

using KitBindingTest = FrameTest;

TEST_F(KitBindingTest, StartBindsTheImplementedEntryPointsAndExitReleasesThem)
{
    Start();
    for (win::HMODULE* module : {&hImgCom3, &hImgScan3, &hImgEtc3, &hImgFile3, &hImgDsp3, &hImgCut3, &hImgTiff3})
        EXPECT_NE(*module, nullptr);
    for (const ImgKitBinding& b : kImgKitBindings)
        EXPECT_EQ(Entry(b) != nullptr, kImplemented.count(b.exportName) == 1) << b.exportName;
    EXPECT_NE(pImgKitConvertColor, nullptr);
    Exit();
    testsupport::ResetApplication(); // the main window is destroyed with the application
    FrameForm = nullptr;
    for (const ImgKitBinding& b : kImgKitBindings) EXPECT_EQ(Entry(b), nullptr) << b.exportName;
    EXPECT_EQ(hImgFile3, nullptr);
}

// Run by the test below in a copy of this program; lists what the main window bound.
TEST_F(KitBindingTest, DISABLED_ReportBinding)
{
    Start();
    for (const ImgKitBinding& b : kImgKitBindings)
        if (Entry(b)) std::printf("bound %s\n", b.exportName);
    const std::string jpeg = testsupport::DataFile("imgkit/baseline.jpg");
    const uint32_t handle = pImgKitFileLoad ? pImgKitFileLoad(jpeg.c_str(), "", "JPEG") : 0;
    if (handle) std::printf("loaded a JPEG\n");
    if (handle) pImgKitMemFree(handle);
    std::fflush(stdout);
    Exit();
}

TEST_F(KitBindingTest, WithoutTheTiffLibraryTheOthersStillBindAndWork)
{
    // A program folder without libimgtiff3.so: this program and the other libraries.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString self = QCoreApplication::applicationFilePath();
    const QString copy = folder.filePath(QFileInfo(self).fileName());
    ASSERT_TRUE(QFile::copy(self, copy));
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& lib : programDir.entryList({"libimg*.so"}, QDir::Files)) {
        if (lib != "libimgtiff3.so") {
            ASSERT_TRUE(QFile::copy(programDir.filePath(lib), folder.filePath(lib)));
        }
    }

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(copy, {"--gtest_also_run_disabled_tests", "--gtest_filter=KitBindingTest.DISABLED_ReportBinding"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const std::string& name : kImplemented) {
        const bool bound = out.contains(QString::fromStdString("bound " + name + "\n"));
        EXPECT_EQ(bound, name != "ImgKitTiffFileSave") << name;
    }
    EXPECT_TRUE(out.contains("loaded a JPEG\n"));
}
