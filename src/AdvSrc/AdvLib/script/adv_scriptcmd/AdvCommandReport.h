#pragma once
// Where the script commands say what they could not do (a handle naming nothing, a word
// they do not know, a point list without a point): the shipped game keeps no record of it,
// so by default each text goes to the report log, one line each. Tests install a sink.
#include <string>

namespace advlib {

using AdvCommandReportSink = void (*)(const char* text);

// printf-style; the text goes to the installed sink.
void ReportScriptCommand(const char* format, ...) __attribute__((format(printf, 1, 2)));
// nullptr puts the report log back.
void SetScriptCommandReportSink(AdvCommandReportSink sink);

}  // namespace advlib
