#pragma once
// The process entry: single-instance check, the start-up steps in their fixed order,
// the "+connect_lobby" option and the engine's run.
#include <cstdint>

// The steps between the single-instance check and the engine. Each belongs to the
// subsystem that owns it (service registry, online client, settings); the entry only
// fixes their order.
class QX_EntrySteps {
public:
    virtual ~QX_EntrySteps() = default;
    // Finds the content folder and its key; false (after saying why) when there is none.
    virtual bool FindContent() { return true; }
    // Builds the platform service registry and then the repositories.
    virtual void CreateServices() {}
    // Starts the online client; false when it cannot run.
    virtual bool StartOnline() { return true; }
    // Reconciles the save record with the configuration file; yields the display mode.
    virtual int ReconcileSettings() { return 1; }
    // Runs the engine to its end; its result is the process exit code.
    virtual int EngineMain(int displayMode) = 0;
};

// Lobby to join after start-up, from "+connect_lobby"; 0 = none.
extern int64_t g_QX_ConnectLobbyId;
// Set when a lobby id was given; consumed by the network start-up step.
extern int32_t g_QX_JoinLobbyAtStart;

// Scans the arguments (argv[0] is the program) for "+connect_lobby" (exact case)
// followed by a value read as a signed decimal 64-bit number; a later occurrence
// overwrites an earlier one; a missing value leaves the id as it was (0 at start).
int64_t QX_ParseConnectLobby(int argc, const char* const* argv);

// Exit codes of the process.
enum : int {
    QX_EXIT_OK = 0,
    QX_EXIT_ONLINE_FAILED = 1,
    QX_EXIT_FATAL = 2,   // a fatal report ended the run
    QX_EXIT_NO_CONTENT = 3,   // no content folder, or no usable key in it
};

// The program's entry with its steps. Returns the process exit code.
int QX_WinMain(int argc, const char* const* argv, QX_EntrySteps& steps);

extern const char* const QX_PROGRAM_TITLE;

namespace plat { class SingleInstance; }
// The running instance's lock; the application hands it its window so that a second
// start can restore or raise it.
plat::SingleInstance& QX_GetSingleInstance();
