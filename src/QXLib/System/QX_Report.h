#pragma once
// Problem reports and engine assertions.
//
// Every report is formatted (printf style, cut to 1023 characters) and written to
// "assert.txt" in the working directory, one report a line (a text without its own line
// break gets one): the first report of a run starts the file afresh, later reports append.
// Then:
//   ReportFatalError    shows the text in a box titled "Error" and asks the program to quit
//                       (the process then ends with a failure exit code); returns 0.
//   ReportContinueError shows the text in a box titled "Continue" and carries on; returns 1.
//   WriteAssertLog      only writes the file; returns 1.
//
// Engine assertions go through a replaceable hook. The default hook shows a yes/no box;
// "Yes" ignores that one assertion site for the rest of the run.

#include <string>
#include <string_view>

#if defined(__GNUC__)
#define QX_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define QX_PRINTF_LIKE(fmt, args)
#endif

int ReportFatalError(const char* format, ...) QX_PRINTF_LIKE(1, 2);
int ReportContinueError(const char* format, ...) QX_PRINTF_LIKE(1, 2);
int WriteAssertLog(const char* format, ...) QX_PRINTF_LIKE(1, 2);

// Where the bytes being read came from, for the readers that are handed bytes alone
// (images, palettes, models, motions, sprite layouts): while a scope lives on a thread,
// every report made on it ends with " (in <place>)", the scopes in force from the outermost
// ("data/ETC/title_simg.pac: fhd_ads.pac: Title_Logo.hip"). The walkers of archives set one
// around each entry they hand over. Scopes nest; the text is copied.
class QX_ReadingScope {
public:
    explicit QX_ReadingScope(std::string_view place);
    ~QX_ReadingScope();
    QX_ReadingScope(const QX_ReadingScope&) = delete;
    QX_ReadingScope& operator=(const QX_ReadingScope&) = delete;
};
// The scopes in force on this thread joined by ": ", outermost first; empty without one.
std::string QX_ReadingPlace();

// True once a fatal report was made in this run; the program entry then ends the process
// with a failure exit code.
bool QX_HadFatalReport();
// How many fatal reports this run made (since the last QX_ResetReportLogForTests).
int QX_FatalReportCount();
// Forgets that the log was opened in this run (the next report truncates it again) and
// that a fatal report was made. For tests.
void QX_ResetReportLogForTests();

// (condition result, expression text, function name, line, source path, the site's ignore
// flag, message) -> nonzero when the caller shall break into the debugger.
using QX_AssertHook = int (*)(int result, const char* expression, const char* function, int line,
                              const char* file, unsigned char* ignore, const char* message);

// Installs the assertion hook (nullptr: assertions answer 0 and show nothing) and returns
// the previous one. The hook starts as QX_ShowAssertBox.
QX_AssertHook QX_SetAssertHook(QX_AssertHook hook);

// Formats the message (cut to 511 characters; a null format gives an empty message) and
// returns the hook's answer; 0 without a hook. The hook gets the source path as
// SourcePathForMessages gives it.
int QX_AssertFailed(int result, const char* expression, const char* function, int line, const char* file,
                    unsigned char* ignore, const char* format, ...) QX_PRINTF_LIKE(7, 8);

// An assertion site's source path without the folder it was built in: a path that is
// absolute or relative to the build folder ("/...", "../...") from its last "src/" folder on
// ("src/QXLib/..."), else its file name; any other name stays as it is.
const char* SourcePathForMessages(const char* file);

// The default hook: nothing when the condition holds; otherwise a yes/no box titled
// "Assertion failed". Yes sets the site's ignore flag and answers 0, No answers 1.
int QX_ShowAssertBox(int result, const char* expression, const char* function, int line, const char* file,
                     unsigned char* ignore, const char* message);

// The hook of the game as players run it: a failed assertion is said on stderr once per
// site (its ignore flag is then set) and the game goes on; nothing waits for an answer.
int QX_LogAssertion(int result, const char* expression, const char* function, int line, const char* file,
                    unsigned char* ignore, const char* message);

// The break request of an assertion site. It does nothing by itself (a debugging session
// sets a breakpoint here), so it never ends the program.
void QX_DebugBreak();

// An assertion site with its own ignore flag; `...` is the message format and its values.
// The site asks only while it is not ignored, passing whether `cond` holds.
#define QX_ASSERT_SITE(result, expressionText, functionName, ...)                                           \
    do {                                                                                                    \
        static unsigned char qx_assert_ignore_ = 0;                                                         \
        if (!qx_assert_ignore_ && QX_AssertFailed((result) ? 1 : 0, expressionText, functionName, __LINE__, \
                                                  __FILE__, &qx_assert_ignore_, __VA_ARGS__))               \
            QX_DebugBreak();                                                                                \
    } while (0)

#define QX_ASSERT(cond, ...) QX_ASSERT_SITE(cond, #cond, __func__, __VA_ARGS__)
