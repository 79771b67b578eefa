#pragma once
// What the UI tests share: a private working folder, so that the reports' "assert.txt"
// can be read back, with the report log reset around each test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "support/TestFolders.h"

namespace uitest {

class ReportFolderTest : public ::testing::Test {
protected:
    void SetUp() override { QX_ResetReportLogForTests(); }
    void TearDown() override { QX_ResetReportLogForTests(); }

    std::string Log() const
    {
        std::ifstream in(folder.Path() / "assert.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    test_support::TempDir folder;
    test_support::ScopedCwd cwd{folder.Path()};
};

} // namespace uitest
