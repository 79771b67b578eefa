#include "TZSrc/Scene/Debug/TzAssert.h"

#include "ReportSandbox.h"

#include <string>

namespace {

using report_test::ReportSandbox;

TEST(TzAssert, TheWarningOnlyLogsTheGameLayerLine)
{
    ReportSandbox sandbox;
    TzAssertWarn("Scene/Consumer/cons_Base.cpp", 42, "Localize ID is too long /%s...", "ABC");
    EXPECT_EQ(sandbox.Log(), "TZ_Assert\n file - Scene/Consumer/cons_Base.cpp\n line - 42\nLocalize ID is too long /ABC...\n");
    EXPECT_TRUE(sandbox.boxes.empty());
    EXPECT_FALSE(QX_HadFatalReport());

    // The UI code's continue report is the same warning: logged, no box.
    GameAssertContinue("ui.cpp", 7, "group %d", 3);
    EXPECT_EQ(sandbox.Log().substr(sandbox.Log().find("TZ_Assert", 1)), "TZ_Assert\n file - ui.cpp\n line - 7\ngroup 3\n");
    EXPECT_TRUE(sandbox.boxes.empty());
}

TEST(TzAssert, TheFatalReportShowsTheErrorBoxAndEndsTheProgram)
{
    ReportSandbox sandbox;
    TzAssertFatal("a.cpp", 9, "Johchu file size over.size = %d, %s", 10000000, "data/gr/gr_johchu_cmn.pac");
    const std::string expected = "TZ_Assert\n file - a.cpp\n line - 9\nJohchu file size over.size = 10000000, "
                                 "data/gr/gr_johchu_cmn.pac\n";
    EXPECT_EQ(sandbox.Log(), expected);
    ASSERT_EQ(sandbox.boxes.size(), 1u);
    EXPECT_EQ(sandbox.boxes[0].title, "Error");
    EXPECT_TRUE(QX_HadFatalReport());
}

TEST(TzAssert, DataGoesInAsArgumentsAndALongMessageIsCut)
{
    ReportSandbox sandbox;
    // A '%' inside an argument is text, never a format.
    TzAssertWarn("b.cpp", 1, "%s", "100% %s %n");
    EXPECT_NE(sandbox.Log().find("\n100% %s %n\n"), std::string::npos) << sandbox.Log();

    // The engine log keeps 1,023 characters of a report; nothing overruns on the way.
    const std::string longText(9000, 'x');
    TzAssertWarn("b.cpp", 2, "%s", longText.c_str());
    EXPECT_LT(sandbox.Log().size(), size_t(3000));
}

} // namespace
