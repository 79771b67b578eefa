#include "QXLib/System/QX_Report.h"

#include <string_view>

#include "platform/MessageBox.h"
#include "platform/Messages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kLogName = "assert.txt";
constexpr int kReportSize = 1024;   // formatted text: 1023 characters and the terminator
constexpr int kAssertMessageSize = 512;
constexpr int kAssertBoxSize = 800;
// Exit code of a run ended by a fatal report (the entry's failure code for it).
constexpr int kFatalExitCode = 2;

std::mutex g_logLock;          // reports may come from worker threads as well
bool g_logOpened = false;      // the first report of a run truncates the log
std::atomic<int> g_fatalReports{0};
std::atomic<QX_AssertHook> g_assertHook{&QX_ShowAssertBox};

thread_local std::vector<std::string> t_places;

void FormatReport(char (&text)[kReportSize], const char* format, va_list args)
{
    if (!format)
        format = "";
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0)
        text[0] = '\0';
    // Where the reader's bytes came from, before the line's end (cut with the text).
    if (!t_places.empty()) {
        std::string line = text;
        const bool ended = !line.empty() && line.back() == '\n';
        if (ended)
            line.pop_back();
        line += " (in " + QX_ReadingPlace() + ")";
        if (ended)
            line += '\n';
        std::snprintf(text, sizeof text, "%s", line.c_str());
    }
}

// Writes the text as formatted (never as a format again), one report a line: a text that
// does not end its line gets the line break. A failed open is ignored and leaves the next
// report truncating.
void WriteLog(const char* text)
{
    std::lock_guard<std::mutex> g(g_logLock);
    std::FILE* f = std::fopen(kLogName, g_logOpened ? "a" : "w");
    if (!f)
        return;
    g_logOpened = true;
    std::fputs(text, f);
    const std::string_view written(text);
    if (written.empty() || written.back() != '\n')
        std::fputc('\n', f);
    std::fclose(f);
}

} // namespace

int ReportFatalError(const char* format, ...)
{
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    FormatReport(text, format, args);
    va_end(args);
    WriteLog(text);
    plat::ShowMessageBox(text, "Error", plat::kMessageBoxIconError);
    g_fatalReports.fetch_add(1);
    plat::PostQuitMessage(kFatalExitCode);
    return 0;
}

int ReportContinueError(const char* format, ...)
{
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    FormatReport(text, format, args);
    va_end(args);
    WriteLog(text);
    plat::ShowMessageBox(text, "Continue", plat::kMessageBoxIconError);
    return 1;
}

int WriteAssertLog(const char* format, ...)
{
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    FormatReport(text, format, args);
    va_end(args);
    WriteLog(text);
    return 1;
}

QX_ReadingScope::QX_ReadingScope(std::string_view place) { t_places.emplace_back(place); }

QX_ReadingScope::~QX_ReadingScope() { t_places.pop_back(); }

std::string QX_ReadingPlace()
{
    std::string place;
    for (const std::string& p : t_places)
        place += (place.empty() ? "" : ": ") + p;
    return place;
}

bool QX_HadFatalReport() { return g_fatalReports.load() != 0; }

int QX_FatalReportCount() { return g_fatalReports.load(); }

void QX_ResetReportLogForTests()
{
    std::lock_guard<std::mutex> g(g_logLock);
    g_logOpened = false;
    g_fatalReports.store(0);
}

QX_AssertHook QX_SetAssertHook(QX_AssertHook hook) { return g_assertHook.exchange(hook); }

namespace {

// Whether a site's file is a path the compiler made: the compiler names sources as the build
// handed them over, absolute or relative to the build folder (the compiler cache hands them
// over so), and the build maps the source root away (-ffile-prefix-map), leaving them relative
// to it ("src/...", "tests/...").
bool IsBuildPath(std::string_view path)
{
    if (path.empty())
        return false;
    if (path[0] == '/' || path[0] == '.')
        return true;
    for (std::string_view top : {"src/", "tests/", "tools/", "bench/", "fuzz/"})
        if (path.substr(0, top.size()) == top)
            return true;
    return false;
}

}  // namespace

const char* SourcePathForMessages(const char* file)
{
    // Where the program was built is nobody's business at run time: from "src/" on, or
    // the file's own name.
    if (!file || !IsBuildPath(file))
        return file;
    const std::string_view path(file);
    const size_t src = path.rfind("/src/");
    if (src != std::string_view::npos)
        return file + src + 1;
    if (path.substr(0, 4) == "src/")
        return file;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? file : file + slash + 1;
}

int QX_AssertFailed(int result, const char* expression, const char* function, int line, const char* file,
                    unsigned char* ignore, const char* format, ...)
{
    QX_AssertHook hook = g_assertHook.load();
    if (!hook)
        return 0;
    char message[kAssertMessageSize];
    message[0] = '\0';
    if (format) {
        va_list args;
        va_start(args, format);
        if (std::vsnprintf(message, sizeof message, format, args) < 0)
            message[0] = '\0';
        va_end(args);
    }
    return hook(result, expression, function, line, SourcePathForMessages(file), ignore, message);
}

int QX_ShowAssertBox(int result, const char* expression, const char* function, int line, const char* file,
                     unsigned char* ignore, const char* message)
{
    if (result)
        return 0;
    char text[kAssertBoxSize];
    std::snprintf(text, sizeof text, "%s\nFile : %s\nLine : %d\nFunc : %s\n%s\n\n警告を無視しますか？",
                  expression ? expression : "", file ? file : "", line, function ? function : "",
                  message ? message : "");
    const int answer =
        plat::ShowMessageBox(text, "Assertion failed", plat::kMessageBoxIconError | plat::kMessageBoxYesNo);
    if (answer == plat::kMessageBoxAnswerYes) {
        if (ignore)
            *ignore = 1;
        return 0;
    }
    return 1;
}

int QX_LogAssertion(int result, const char* expression, const char* function, int line, const char* file,
                    unsigned char* ignore, const char* message)
{
    if (result)
        return 0;
    std::fprintf(stderr, "assertion failed: %s (%s, line %d, %s): %s\n", expression ? expression : "",
                 file ? file : "", line, function ? function : "", message ? message : "");
    if (ignore)
        *ignore = 1;
    return 0;
}

void QX_DebugBreak()
{
    // Kept out of line so that a breakpoint can be set on it.
    asm volatile("" ::: "memory");
}
