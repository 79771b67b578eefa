/*
 * Building a ReportSandbox clears the process-wide report state and routes message boxes into its
 * own list; destroying it undoes both. A test makes its reports in between, then reads the file
 * back through Log and the boxes from the list. As that state is shared, sandboxes must not
 * overlap.
 */
#pragma once
// A test's own working folder for "assert.txt", with the message boxes recorded instead of
// shown and the report log and message queue reset before and after.
#include "QXLib/System/QX_Report.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace report_test {

struct Box {
    std::string text;
    std::string title;
};

class ReportSandbox {
public:
    ReportSandbox()
    {
        QX_ResetReportLogForTests();
        plat::ResetMessagesForTests();
        plat::SetMessageBoxResponder(&Record, &boxes);
    }
    ~ReportSandbox()
    {
        // The responder is removed while boxes still exists, since it holds the address of that
        // member; this is also why the class cannot be copied.
        plat::SetMessageBoxResponder(nullptr, nullptr);
        plat::ResetMessagesForTests();
        QX_ResetReportLogForTests();
    }
    ReportSandbox(const ReportSandbox&) = delete;
    ReportSandbox& operator=(const ReportSandbox&) = delete;

    std::string Log() const
    {
        // A file that was never written reads as an empty string.
        std::ifstream in(folder_.File("assert.txt"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::filesystem::path& Dir() const { return folder_.Path(); }

    std::vector<Box> boxes;

private:
    static int Record(const char* text, const char* title, unsigned, void* user)
    {
        static_cast<std::vector<Box>*>(user)->push_back({text, title});
        return plat::kMessageBoxAnswerOk;
    }

    test_support::PrivateWorkingFolder folder_{"fl_reports_"};
};

} // namespace report_test
