#include "QXLib/System/QX_Entry.h"

#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Report.h"
#include "platform/gpu/GpuDriverPreload.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* const QX_PROGRAM_TITLE = "Ferrolune: Bright Paddock - Gala Sprint";

int64_t g_QX_ConnectLobbyId = 0;
int32_t g_QX_JoinLobbyAtStart = 0;

namespace {

// Signed decimal, conversion stops at the first non-digit, no number gives 0; values
// beyond 64 bits saturate rather than overflow.
int64_t ParseLobbyId(const char* text)
{
    errno = 0;
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int64_t>(v);
}

} // namespace

int64_t QX_ParseConnectLobby(int argc, const char* const* argv)
{
    int64_t id = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "+connect_lobby") == 0 && i + 1 < argc && argv[i + 1]) {
            id = ParseLobbyId(argv[i + 1]);
            ++i;
        }
    }
    return id;
}

plat::SingleInstance& QX_GetSingleInstance()
{
    static plat::SingleInstance instance;
    return instance;
}

int QX_WinMain(int argc, const char* const* argv, QX_EntrySteps& steps)
{
    // The GL driver loads on a thread of its own while the steps below, which need no
    // display, run (the window's own load then finds it in place).
    plat::gpu::StartDriverPreload();
    QX_SetProgramTitle(QX_PROGRAM_TITLE);

    // One instance: a second start hands over to the running one and ends at once.
    plat::SingleInstance& instance = QX_GetSingleInstance();
    switch (instance.Acquire(g_QX_ProgramTitle)) {
    case plat::SingleInstance::Result::AlreadyRunning:
        instance.AskRunningToShow();
        return QX_EXIT_OK;
    case plat::SingleInstance::Result::Error:
        // Without the lock the game still runs; only the hand-over is lost.
        break;
    case plat::SingleInstance::Result::First:
        break;
    }

    if (!steps.FindContent())
        return QX_EXIT_NO_CONTENT;

    steps.CreateServices();

    g_QX_ConnectLobbyId = QX_ParseConnectLobby(argc, argv);
    g_QX_JoinLobbyAtStart = g_QX_ConnectLobbyId != 0 ? 1 : 0;

    if (!steps.StartOnline()) {
        plat::ShowCursor(true);
        plat::ShowMessageBox("Steam must be running to play this game.", g_QX_ProgramTitle, plat::kMessageBoxIconError);
        return QX_EXIT_ONLINE_FAILED;
    }

    const int displayMode = steps.ReconcileSettings();
    const int code = steps.EngineMain(displayMode);
    // A fatal report quits the loop normally; the process must still say it failed.
    if (QX_HadFatalReport())
        return QX_EXIT_FATAL;
    return code;
}
