/*
 * Formats each complaint into a 512-byte stack buffer, cutting it after 511 characters, then calls
 * the one sink pointer every caller shares; a sink must copy the text to keep it.
 */
#include "AdvSrc/AdvLib/script/adv_scriptcmd/AdvCommandReport.h"

#include <cstdarg>
#include <cstdio>

#include "QXLib/System/QX_Report.h"

namespace advlib {

namespace {

void ToReportLog(const char* text) { WriteAssertLog("%s", text); }

AdvCommandReportSink g_sink = ToReportLog;

}  // namespace

void ReportScriptCommand(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_sink(text);
}

void SetScriptCommandReportSink(AdvCommandReportSink sink) { g_sink = sink != nullptr ? sink : ToReportLog; }

}  // namespace advlib
