#include "TZSrc/Scene/Debug/TzAssert.h"

#include <cstdarg>
#include <cstdio>

namespace {

// One buffer for every report: reports come from the main thread only.
char g_message[5120];

const char* Format(const char* format, va_list args)
{
    g_message[0] = '\0';
    if (format)
        std::vsnprintf(g_message, sizeof g_message, format, args);
    return g_message;
}

constexpr const char* kReport = "TZ_Assert\n file - %s\n line - %d\n%s\n";

// The source path as the build named it would say where it was built: from "src/" on.
const char* Source(const char* file) { return file ? SourcePathForMessages(file) : ""; }

void Warn(const char* file, int line, const char* format, va_list args)
{
    WriteAssertLog(kReport, Source(file), line, Format(format, args));
}

} // namespace

void TzAssertFatal(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* message = Format(format, args);
    va_end(args);
    ReportFatalError(kReport, Source(file), line, message);
}

void TzAssertWarn(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Warn(file, line, format, args);
    va_end(args);
}

// The engine's continuable assertion is the game's warning: logged, never a prompt.
void GameAssertContinue(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Warn(file, line, format, args);
    va_end(args);
}
