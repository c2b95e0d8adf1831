#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

void PlatformFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    saved_.Save({"ZEMBRANT_PLATFORM_DIR"});
    qputenv("ZEMBRANT_PLATFORM_DIR", dir_.path().toUtf8());
}

void PlatformFixture::TearDown()
{
    saved_.Restore();
}

std::string Pic(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) (out += r) += '\n';
    return out;
}

std::string DataFile(const std::string& name)
{
    return std::string(ZEMBRA_TEST_DATA) + "/" + name;
}

std::string DataPath(const std::string& name)
{
    const std::string path = DataFile(name);
    if (QFile::exists(QString::fromStdString(path))) return path;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / name).string();
}

} // namespace testsupport
