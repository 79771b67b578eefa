#pragma once
// A test's private working folder for the reports' "assert.txt", with the report log reset
// when the scope starts and ends: a member of fixtures that are not plain tests.
#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "support/TestFolders.h"

namespace test_support {

class ReportFolder {
public:
    ReportFolder() { QX_ResetReportLogForTests(); }
    ~ReportFolder() { QX_ResetReportLogForTests(); }
    ReportFolder(const ReportFolder&) = delete;
    ReportFolder& operator=(const ReportFolder&) = delete;

    // What the reports wrote so far.
    std::string Log() const
    {
        std::ifstream in(folder_.Path() / "assert.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    TempDir folder_;
    ScopedCwd cwd_{folder_.Path()};
};

} // namespace test_support
