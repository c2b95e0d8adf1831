// Shared pieces of the test programs.
#pragma once

#include "SavedEnvironment.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace testsupport {

// Gives the test a platform folder (registry hives, Windows folder) of its own.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string platformDir() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
    SavedEnvironment saved_;
};

// A picture map from its rows, each ended by a newline, for comparing pixel maps.
std::string Pic(std::initializer_list<const char*> rows);

// Path of a file under tests/data.
std::string DataFile(const std::string& name);
// The same file, or where it is not there (a test run by hand outside ctest) the data folder
// beside the test sources.
std::string DataPath(const std::string& name);

} // namespace testsupport
