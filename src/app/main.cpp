// Process entry of the game.
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Entry.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/DirectMatch.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/GAME_EngineMain.h"
#include "TZSrc/System/GAME_InstallServices.h"
#include "TZSrc/System/GAME_InstallStartupHooks.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/System/GAME_StartupSettings.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "zel/application/Online.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Overlay.h"
#include "zel/application/StartOnline.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_ContentFolder.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Save/SaveUtil.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "QXLib/System/QX_CFrameLimiter.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Movie.h"
#include "platform/online/Online.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <cstring>
#include <filesystem>
#include <string>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Exit code of a run whose test switches are malformed (docs/platform.md).
constexpr int kExitBadSwitch = 4;
// The loop's frame counter runs before every other task, the input task included.
constexpr uint32_t kTaskPriLoopFrame = QX_TASKPRI_INPUT - 0x800;
// The last tasks of a frame, after the renderer. Their priorities keep clear of the bits by
// which tasks are removed in bulk (0x8000000 every scene task on a return to the title,
// 0x2000000 the overlays), so a return never ends a run's frame budget or its pictures.
constexpr uint32_t kTaskPriScreenshot = 0xF5FFFFFDu;
constexpr uint32_t kTaskPriFrameWatch = 0xF5FFFFFEu;
constexpr uint32_t kTaskPriFrameBudget = 0xF5FFFFFFu;
static_assert(((kTaskPriScreenshot | kTaskPriFrameWatch | kTaskPriFrameBudget) & 0x0A000000u) == 0);

// Ends the run after a given number of frames (FERROLUNE_FRAMES), for tests and CI.
// A headless run is not paced, so its frames would race ahead of the disk: a slow disk or a
// busy machine (fsync, the start-up's archives) would end a scripted run mid-save or
// mid-load, and an input script written by frame numbers would find its screen frames later
// than on an idle machine. So at the end of each frame the run waits for the reads the
// reader thread holds and for a running save file job. Waiting, rather than spinning
// uncounted frames while the job runs, keeps every other frame counter (the input script's
// among them) in step with the budget.
// The limit is per wait, not for the run: a long scripted run on a loaded machine waits
// many times for a little, and a cap on the sum made its later screens come on other frames
// than an idle machine's. A read or save still unfinished after kHoldUs is stuck, not slow:
// the run stops waiting for good, so it can never hang.
class FrameBudgetTask : public QX_TaskNode {
public:
    static constexpr uint64_t kHoldUs = 30'000'000;
    explicit FrameBudgetTask(long frames) : m_left(frames) {}
    int32_t Update() override
    {
        WaitForIssuedReads();
        WaitForSaveJob();
        ++m_frame;
        // From here on loads and saves end on whatever frame the machine allows: runs that
        // compare frames (traces, pictures) may no longer match, so the run says so.
        if (m_stuck && !m_saidOut) {
            std::fprintf(stderr, "ferrolune: frame %ld: a read or save took over %llu s; later ones are not waited for\n",
                         m_frame, static_cast<unsigned long long>(kHoldUs / 1'000'000));
            m_saidOut = true;
        }
        if (--m_left == 0)
            GAME_TraceSettingsInForce();
        if (m_left <= 0 && g_QXWin_hWnd != 0 && plat::IsWindow(g_QXWin_hWnd))
            plat::PostMessage({g_QXWin_hWnd, plat::kMsgClose, 0, 0});
        return 0;
    }

private:
    // Waits while `busy` holds, up to kHoldUs; past that the run is marked stuck.
    template <typename Busy>
    void WaitWhile(Busy busy)
    {
        const uint64_t from = plat::GetClock().Microseconds();
        while (!m_stuck && busy()) {
            if (plat::GetClock().Microseconds() - from >= kHoldUs)
                m_stuck = true;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // The file controller completes a read on the frame after the reader finished it, so a
    // load takes the same number of frames however long the disk needs.
    void WaitForIssuedReads()
    {
        const QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        QXWin_CFileReader_Thread& reader = QXWin_CFileReader_Thread::GetInstance();
        for (int32_t id = 0; id < ring.GetSlotCount() && !m_stuck; ++id) {
            const QX_FileRequest* request = ring.GetRequest(id);
            if (!request || request->state != QX_FILEREQ_ISSUED || ring.IsImmediate(id))
                continue;
            WaitWhile([&] { return !reader.IsFinished(id); });
        }
    }

    // The save worker runs on its own thread and needs nothing of this one to finish.
    void WaitForSaveJob()
    {
        const SaveUtil& save = SaveUtil::GetInstance();
        WaitWhile([&] { return save.HasJob() && !save.IsFinished(); });
    }

    long m_left;
    long m_frame = 0;
    bool m_stuck = false;
    bool m_saidOut = false;
};
class FrameBudgetTaskFactory : public QX_TaskNodeFactory {
public:
    explicit FrameBudgetTaskFactory(long frames) : m_frames(frames) {}
    QX_TaskNode* Create() override { return new FrameBudgetTask(m_frames); }

private:
    long m_frames;
};

// Frame figures for the frame benchmark (FERROLUNE_FRAME_STATS=<frames to skip>): per
// frame after the skipped ones, the time from one frame to the next, the main thread's CPU
// time outside the frame limiter's closing spin, and the time Present waited on the driver.
struct FrameSample {
    uint64_t periodUs, cpuUs, driverUs;
};
struct FrameStats {
    bool on = false;
    long skip = 0;
    long window = 0;   // ",W": also the medians of the first and the last W frames
    long seen = 0;
    uint64_t lastWall = 0, lastCpu = 0;
    // The whole process's CPU time and the renderer's rested frames over the measured frames.
    uint64_t firstProcessCpu = 0, lastProcessCpu = 0;
    uint64_t firstRested = 0, lastRested = 0;
    std::vector<FrameSample> samples;
};
FrameStats g_frameStats;

// Runs after the render controller every frame: names the first presented frame in the
// start-up trace and takes the frame figures.
class FrameWatchTask : public QX_TaskNode {
public:
    int32_t Update() override
    {
        if (g_frameStats.seen == 0)
            GAME_StartupTrace("first frame presented");
        ++g_frameStats.seen;
        if (!g_frameStats.on)
            return 0;
        const uint64_t wall = plat::GetClock().Microseconds();
        const uint64_t cpu = plat::ThreadCpuMicroseconds();
        const QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
        const uint64_t rested = renderer ? renderer->GetRestedFrameCount() : 0;
        if (g_frameStats.seen == g_frameStats.skip + 1) {
            g_frameStats.firstProcessCpu = plat::ProcessCpuMicroseconds();
            g_frameStats.firstRested = rested;
        }
        if (g_frameStats.seen > g_frameStats.skip + 1) {
            g_frameStats.lastProcessCpu = plat::ProcessCpuMicroseconds();
            g_frameStats.lastRested = rested;
            const QXDX_CRenderer::FrameCost cost = renderer ? renderer->GetLastFrameCost() : QXDX_CRenderer::FrameCost{};
            auto minus = [](uint64_t a, uint64_t b) { return a > b ? a - b : 0; };
            const uint64_t spent = minus(cpu - g_frameStats.lastCpu, cost.limiterCpuUs);
            const uint64_t blocked = minus(minus(cost.renderWallUs, cost.limiterWallUs),
                                           minus(cost.renderCpuUs, cost.limiterCpuUs));
            g_frameStats.samples.push_back({wall - g_frameStats.lastWall, spent, blocked});
        }
        g_frameStats.lastWall = wall;
        g_frameStats.lastCpu = cpu;
        return 0;
    }
};
class FrameWatchTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new FrameWatchTask; }
};

double MedianMs(std::vector<uint64_t> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return double(v[v.size() / 2]) / 1000.0;
}

void PrintFrameStats()
{
    const auto& s = g_frameStats.samples;
    if (!g_frameStats.on || s.empty())
        return;
    std::vector<uint64_t> period, cpu, driver;
    uint64_t wall = 0, waited = 0;
    for (const FrameSample& f : s) {
        period.push_back(f.periodUs);
        cpu.push_back(f.cpuUs);
        driver.push_back(f.driverUs);
        wall += f.periodUs;
        waited += f.driverUs;
    }
    const double processMs =
        double(g_frameStats.lastProcessCpu - g_frameStats.firstProcessCpu) / 1000.0 / double(s.size());
    std::fprintf(stderr,
                 "frame stats: %zu frames, %.1f presented frames per second, main-thread CPU per frame median "
                 "%.2f ms, frame time median %.2f ms, waiting on the driver median %.2f ms (%.0f%% of the time), "
                 "process CPU per frame %.2f ms, %llu frames rested, peak resident %llu MB",
                 s.size(), wall ? double(s.size()) * 1e6 / double(wall) : 0.0, MedianMs(cpu), MedianMs(period),
                 MedianMs(driver), wall ? 100.0 * double(waited) / double(wall) : 0.0, processMs,
                 static_cast<unsigned long long>(g_frameStats.lastRested - g_frameStats.firstRested),
                 static_cast<unsigned long long>(plat::PeakResidentKilobytes() / 1024));
    const size_t w = size_t(g_frameStats.window);
    if (w > 0 && s.size() >= 2 * w)
        std::fprintf(stderr, ", main-thread CPU per frame median of the first %zu frames %.3f ms, of the last %zu %.3f ms",
                     w, MedianMs(std::vector<uint64_t>(cpu.begin(), cpu.begin() + long(w))), w,
                     MedianMs(std::vector<uint64_t>(cpu.end() - long(w), cpu.end())));
    std::fputc('\n', stderr);
}

// The test-run switches that drive and watch the loop (docs/platform.md): the input script
// and the screenshot. Both count frames of the loop from 1.
struct RunSwitches {
    bool script = false;
    bool inputDebug = false;
    // FERROLUNE_MOVIE_CLOCK=frames: movies play on the loop's frames.
    bool movieFrames = false;
    // The screenshots asked for: frame and file, in the order given.
    struct Screenshot {
        uint32_t frame;
        std::string path;
        // Where `frame` counts from: the loop's first frame, the match's first ("mN") or the
        // frame of the note that answered the input script's last wait line ("wN").
        enum Origin : uint8_t { kLoop, kMatch, kWait } origin;

        // The loop frame the picture is taken after; 0 while its origin has not come yet.
        uint64_t Due(uint32_t matchFirst, uint32_t lastWait) const
        {
            switch (origin) {
            case kMatch:
                return matchFirst == 0 ? 0 : uint64_t(matchFirst) + frame - 1;
            case kWait:
                return lastWait == 0 ? 0 : uint64_t(lastWait) + frame;
            case kLoop:
                break;
            }
            return frame;
        }
    };
    std::vector<Screenshot> screenshots;
    // FERROLUNE_DRAW_ONLY_PICTURES=K: only each picture's frame and the K frames before it
    // are drawn (-1: every frame is). The frames in between run as any other but leave the
    // GPU idle, which on a software rasteriser is most of a picture run's time.
    long drawLead = -1;

    // Whether the loop's frame is one the pictures need drawn.
    bool FrameDrawn(uint32_t loopFrame, uint32_t matchFirst, uint32_t lastWait) const
    {
        if (drawLead < 0)
            return true;
        for (const Screenshot& shot : screenshots) {
            const uint64_t due = shot.Due(matchFirst, lastWait);
            if (due != 0 && loopFrame <= due && loopFrame + uint64_t(drawLead) >= due)
                return true;
        }
        return false;
    }
};
RunSwitches g_switches;
uint32_t g_loopFrame = 0;

// Runs first in every frame, before the input task reads the pads: counts the frame and
// moves the input script on to it.
class LoopFrameTask : public QX_TaskNode {
public:
    int32_t Update() override
    {
        ++g_loopFrame;
        // A 60th of a second a frame, in whole microseconds that add up to the frames' time.
        if (g_switches.movieFrames)
            plat::movie::AdvanceFrameClock(int64_t(g_loopFrame) * 1000000 / 60 - int64_t(g_loopFrame - 1) * 1000000 / 60);
        for (const plat::input::ScriptStep& step : plat::input::AdvanceInputScript(g_loopFrame))
            if (g_switches.inputDebug)
                std::fprintf(stderr, "input script: frame %u: %s\n", g_loopFrame, step.text.c_str());
        if (g_switches.drawLead >= 0)
            if (QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance())
                renderer->SetFrameDrawn(g_switches.FrameDrawn(g_loopFrame, plat::input::InputScriptMatchFirstFrame(),
                                                              plat::input::InputScriptLastWaitFrame()));
        return 0;
    }
};
class LoopFrameTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new LoopFrameTask; }
};

// Runs after the frame is drawn: writes the screenshots of this frame.
class ScreenshotTask : public QX_TaskNode {
public:
    int32_t Update() override
    {
        const uint32_t matchFirst = plat::input::InputScriptMatchFirstFrame();
        const uint32_t lastWait = plat::input::InputScriptLastWaitFrame();
        for (const RunSwitches::Screenshot& shot : g_switches.screenshots) {
            if (shot.Due(matchFirst, lastWait) != g_loopFrame)
                continue;
            const std::string& path = shot.path;
            const QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
            std::string why = "the renderer is not running";
            if (renderer && renderer->SaveTargetPng(path, &why))
                std::fprintf(stderr, "ferrolune: screenshot of frame %u written to %s\n", g_loopFrame, path.c_str());
            else
                std::fprintf(stderr, "ferrolune: FERROLUNE_SCREENSHOT: %s: %s\n", path.c_str(), why.c_str());
        }
        return 0;
    }
};
class ScreenshotTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new ScreenshotTask; }
};

bool SwitchSet(const char* name, const char** value)
{
    *value = std::getenv(name);
    return *value && **value;
}

// A whole decimal number from lo to hi.
bool IsCount(const char* text, long lo, long hi)
{
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && n >= lo && n <= hi;
}

// Reads the run switches (FERROLUNE_INPUT_SCRIPT, FERROLUNE_SCREENSHOT, FERROLUNE_FRAMES,
// FERROLUNE_FRAME_STATS, FERROLUNE_SCENE, the online switches, FERROLUNE_DRAW_ONLY_PICTURES,
// FERROLUNE_MOVIE_CLOCK) before anything starts. False (after saying why) when one is malformed: a test run that
// silently ran without its presses, its picture or its frame budget would prove nothing.
bool ReadRunSwitches()
{
    const char* v = nullptr;
    g_switches.inputDebug = SwitchSet("FERROLUNE_INPUT_DEBUG", &v) && std::strcmp(v, "0") != 0;
    if (SwitchSet("FERROLUNE_INPUT_SCRIPT", &v)) {
        std::vector<plat::input::ScriptStep> steps;
        std::string error;
        if (!plat::input::LoadInputScriptFile(v, steps, &error)) {
            std::fprintf(stderr, "ferrolune: FERROLUNE_INPUT_SCRIPT: %s\n", error.c_str());
            return false;
        }
        plat::input::InstallInputScript(std::move(steps));
        // A script that waits for notes reads them off stderr as the frames write them.
        if (plat::input::InputScriptWaits() && !plat::input::WatchStderrForInputScript(&error)) {
            std::fprintf(stderr, "ferrolune: FERROLUNE_INPUT_SCRIPT: %s\n", error.c_str());
            return false;
        }
        g_switches.script = true;
        // Nobody watches a headless scripted run: its frames need not wait for the clock.
        if (plat::IsHeadless())
            QX_CFrameLimiter::GetInstance()->SetPacing(false);
    }
    if (SwitchSet("FERROLUNE_SCREENSHOT", &v)) {
        // FRAME:FILE, or several of them separated by commas.
        const std::string all = v;
        for (size_t start = 0; start <= all.size();) {
            const size_t comma = std::min(all.find(',', start), all.size());
            const std::string item = all.substr(start, comma - start);
            start = comma + 1;
            const size_t colon = item.find(':');
            // "mN": the match's frame N rather than the loop's; "wN": N frames after the note
            // that answered the input script's last wait line.
            using Origin = RunSwitches::Screenshot::Origin;
            const char lead = item.empty() ? '\0' : item[0];
            const Origin origin = lead == 'm' ? Origin::kMatch : lead == 'w' ? Origin::kWait : Origin::kLoop;
            const char* number = item.c_str() + (origin == Origin::kLoop ? 0 : 1);
            char* end = nullptr;
            const long frame = std::strtol(number, &end, 10);
            if (colon == std::string::npos || end == number || end != item.c_str() + colon || frame < 1 ||
                frame > 0x7FFFFFFF || colon + 1 == item.size()) {
                std::fprintf(stderr,
                             "ferrolune: FERROLUNE_SCREENSHOT must be FRAME:FILE (or mFRAME:FILE or wFRAME:FILE) with a "
                             "frame of 1 or more, not \"%s\"\n",
                             item.c_str());
                return false;
            }
            // A picture counted from a wait that no script line makes would never be taken.
            if (origin == Origin::kWait && !plat::input::InputScriptWaits()) {
                std::fprintf(stderr,
                             "ferrolune: FERROLUNE_SCREENSHOT \"%s\" counts from a wait line, but FERROLUNE_INPUT_SCRIPT "
                             "has none\n",
                             item.c_str());
                return false;
            }
            g_switches.screenshots.push_back({static_cast<uint32_t>(frame), item.substr(colon + 1), origin});
        }
        if (plat::IsHeadless()) {
            std::fprintf(stderr, "ferrolune: FERROLUNE_SCREENSHOT needs an OpenGL back end; FERROLUNE_HEADLESS is set\n");
            return false;
        }
    }
    // The switches that take a count, a scene or an online setting: a value the game cannot
    // use is named with its switch, never replaced by a default.
    if (SwitchSet("FERROLUNE_FRAMES", &v) && !IsCount(v, 1, 0x7FFFFFFF)) {
        std::fprintf(stderr, "ferrolune: FERROLUNE_FRAMES must be a count of frames 1 or more, not \"%s\"\n", v);
        return false;
    }
    if (SwitchSet("FERROLUNE_FRAME_STATS", &v)) {
        // "N" or "N,W".
        const char* comma = std::strchr(v, ',');
        const std::string skip = comma != nullptr ? std::string(v, comma) : std::string(v);
        if (!IsCount(skip.c_str(), 0, 0x7FFFFFFF) || (comma != nullptr && !IsCount(comma + 1, 1, 0x7FFFFFFF))) {
            std::fprintf(stderr,
                         "ferrolune: FERROLUNE_FRAME_STATS must be a count of frames 0 or more, optionally followed by "
                         "a comma and a window of frames 1 or more, not \"%s\"\n",
                         v);
            return false;
        }
    }
    // 32 is the id the debug menus write as the current scene: it opens the debug top menu.
    if (SwitchSet("FERROLUNE_SCENE", &v) &&
        !(IsCount(v, 0, kSceneLast) && (GetSceneClassName(int32_t(std::strtol(v, nullptr, 10))) ||
                                        std::strtol(v, nullptr, 10) == kSceneUnused32))) {
        std::fprintf(stderr,
                     "ferrolune: FERROLUNE_SCENE must be the id of a scene (1 to %d) or 32 (the debug menus), not "
                     "\"%s\"\n",
                     int(kSceneLast), v);
        return false;
    }
    if (std::string why; !plat::online::CheckOnlineSwitches(&why)) {
        std::fprintf(stderr, "ferrolune: %s\n", why.c_str());
        return false;
    }
    if (SwitchSet("FERROLUNE_MOVIE_CLOCK", &v)) {
        if (std::strcmp(v, "frames") != 0) {
            std::fprintf(stderr, "ferrolune: FERROLUNE_MOVIE_CLOCK must be \"frames\", not \"%s\"\n", v);
            return false;
        }
        g_switches.movieFrames = true;
        plat::movie::SetFrameClock(true);
    }
    if (SwitchSet("FERROLUNE_DRAW_ONLY_PICTURES", &v)) {
        char* end = nullptr;
        const long lead = std::strtol(v, &end, 10);
        if (*end != '\0' || lead < 0 || lead > 100000) {
            std::fprintf(stderr, "ferrolune: FERROLUNE_DRAW_ONLY_PICTURES must be a count of frames from 0 to 100000, "
                                 "not \"%s\"\n",
                         v);
            return false;
        }
        g_switches.drawLead = lead;
        // Almost no frame is shown: nobody watches them go by.
        QX_CFrameLimiter::GetInstance()->SetPacing(false);
    }
    return true;
}

// Adds the tasks of the run switches just before the loop starts: the frame counter that
// moves the input script (FERROLUNE_INPUT_SCRIPT), the input word printer
// (FERROLUNE_INPUT_DEBUG), the frame watch (first-frame trace, FERROLUNE_FRAME_STATS), the
// screenshot (FERROLUNE_SCREENSHOT) and the frame budget (FERROLUNE_FRAMES).
void AddRunSwitchTasks(QX_TaskList& tasks)
{
    LoopFrameTaskFactory loopFrame;
    tasks.AddTask(&loopFrame, kTaskPriLoopFrame);
    if (!g_switches.screenshots.empty()) {
        ScreenshotTaskFactory screenshot;
        tasks.AddTask(&screenshot, kTaskPriScreenshot);
    }
    GAME_InputStartup::AddInputDebugPrint(tasks);
    if (const char* f = std::getenv("FERROLUNE_FRAME_STATS"); f && *f) {
        g_frameStats.on = true;
        // Checked at the start: a count, or a count, a comma and a count.
        char* end = nullptr;
        g_frameStats.skip = std::strtol(f, &end, 10);
        if (*end == ',')
            g_frameStats.window = std::strtol(end + 1, nullptr, 10);
    }
    FrameWatchTaskFactory watch;
    tasks.AddTask(&watch, kTaskPriFrameWatch);
    if (const char* f = std::getenv("FERROLUNE_FRAMES"); f && *f) {
        const long frames = std::strtol(f, nullptr, 10);   // checked at the start
        // The budget's wait at each frame's end holds every read in flight; a read issued
        // in a frame then always completes in the next, never in its own.
        QX_CFileController::SetSteadyCompletion(true);
        FrameBudgetTaskFactory budget(frames);
        tasks.AddTask(&budget, kTaskPriFrameBudget);
    }
}

// Connects the start-up steps that other subsystems provide (see GAME_StartupHooks.h).
// A hook left unset would skip its step; the game says which ones on start. With
// FERROLUNE_REQUIRE_HOOKS=1 (tests, CI) an unset hook makes its step fail by name instead.
void InstallStartupHooks()
{
    GAME_InstallStartupHooks();
    if (const char* required = std::getenv("FERROLUNE_REQUIRE_HOOKS"); required && std::strcmp(required, "1") == 0)
        GAME_SetStartupHooksRequired(true);
    const std::string missing = GAME_MissingStartupHooks();
    if (!missing.empty())
        std::fprintf(stderr, "ferrolune: start-up steps not connected yet: %s\n", missing.c_str());
}

class GameEntrySteps : public QX_EntrySteps {
public:
    GameEntrySteps(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool FindContent() override;
    void CreateServices() override
    {
        zel::CreateServices();
        zel::CreateRepositories();
        GAME_InstallServices();
        InstallStartupHooks();
    }
    bool StartOnline() override
    {
        if (!zel::StartOnline())
            return false;
        QX_SetOverlayQueries(&zel::application::IsOverlayActive, nullptr);
        return true;
    }
    int ReconcileSettings() override
    {
        const GAME_StartupSettingsResult result =
            GAME_ReconcileStartupSettings(GetSaveFilePath(), zel::application::Online::GetInstance().GetLanguage());
        for (const std::string& notice : result.notices)
            std::fprintf(stderr, "ferrolune: %s\n", notice.c_str());
        return result.displayMode;
    }
    int EngineMain(int displayMode) override
    {
        const int result = ::EngineMain(displayMode, &AddRunSwitchTasks);
        PrintFrameStats();
        return result;
    }

private:
    int m_argc;
    char** m_argv;
};

// Finds the content folder and its key. False (after saying why) when the game cannot
// read content.
bool GameEntrySteps::FindContent()
{
    const int argc = m_argc;
    char** const argv = m_argv;
    std::string dataOption;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data") == 0)
            dataOption = argv[++i];

    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string binaryFolder = ec ? std::string() : exe.parent_path().string();

    const ContentFolderSearch search = FindContentFolder(dataOption, ProcessEnvironment, binaryFolder);
    if (!search.found) {
        std::fprintf(stderr, "%s", DescribeContentFolderSearch(search).c_str());
        return false;
    }
    QX_ScrambleKey key;
    std::string error;
    if (!QX_ScrambleKey::LoadFile(search.folder + "/" + QX_ScrambleKey::kFileName, key, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    SetContentFolder(search.folder);
    SetScrambleKey(key);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    plat::ApplyHeadlessFromEnvironment();
    if (!ReadRunSwitches())
        return kExitBadSwitch;
    if (!ReadDirectMatchSwitches())
        return kExitBadMatchFile;
    // A headless match started from a file is watched by nobody: not paced either.
    if (IsDirectMatchRequested() && plat::IsHeadless())
        QX_CFrameLimiter::GetInstance()->SetPacing(false);
    // A player has no debugger to answer an engine assertion: each is said once on stderr
    // and the game goes on (damaged data the start-up needs ends it by its own report).
    QX_SetAssertHook(&QX_LogAssertion);
    GameEntrySteps steps(argc, argv);
    return QX_WinMain(argc, argv, steps);
}
