#pragma once
// The preload task owns the first frames of the run: it reads the shared archives into
// their fixed file-buffer slots, runs the start-up steps that need them, finishes the
// start-up of the save data, shows the start-up notice and finally adds the title scene
// and the scene controller and removes itself.
//
// Every archive is outside input: a missing, unreadable or broken archive is reported by
// the fatal reporter with its path and slot before any step uses its buffer, and the
// start-up goes no further.
#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

struct DisplaySettings;
struct SystemData;

class QX_PreloadTask : public QX_TaskNode {
public:
    struct SlotRow {
        uint32_t slot;
        const char* folder;
        const char* file; // "%s" takes the effect record's lower-case code
    };
    static constexpr int32_t kArchiveCount = 10;
    // The archives in request order.
    static const SlotRow kArchives[kArchiveCount];

    // Steps of the machine; kStepStopped after a reported failure (nothing runs then).
    enum : int32_t {
        kStepRequest = 0,
        kStepWait = 1,
        kStepInit = 2,
        kStepSaveSequence = 3,
        kStepInstallCheck = 4,
        kStepHandOver = 5,
        kStepStopped = -1,
    };

    QX_PreloadTask();
    ~QX_PreloadTask() override;
    // One step of the machine per frame. Returns 0.
    int32_t Update() override;

    int32_t GetStep() const { return m_step; }
    const Scene::Common::UI::NoticePopupController& GetNoticePopup() const { return m_popup; }
    // The logical path of archive row i (formatted).
    static std::string ArchivePath(int32_t row);
    // The same by file buffer slot; "file buffer <slot>" for a slot no archive fills.
    static std::string ArchivePathOfSlot(uint32_t slot);

private:
    void RequestArchives();
    void WaitForArchives();
    void RunRemainingSteps();
    void WaitForSaveSequence();
    void CheckInstallation();
    void Complete();
    void HandOver();
    void Stop(const std::string& message);

    int32_t m_step = kStepRequest;
    int32_t m_requests[11];
    int32_t m_installNotice = 0;
    Scene::Common::UI::NoticePopupController m_popup;
    std::vector<uint8_t> m_tables;
};

class QX_PreloadTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new QX_PreloadTask; }
};

// The start-up platform language (0-8), set by the engine main from the online client.
int32_t GetStartupPlatformLanguage();
void SetStartupPlatformLanguage(int32_t language);

// The renderer's display settings for the record's display values (display mode and
// resolution choice as clamped by GAME_ClampDisplayOptions).
DisplaySettings GAME_BuildDisplaySettings(const SystemData& record);
// The same mapping from the display words themselves (the options' display page applies
// its working values through it): window mode 1 borderless, 2 full screen, else windowed;
// resolution 1 1600 x 900, 2 1280 x 720, else 1920 x 1080; vertical sync on only for 1.
DisplaySettings GAME_BuildDisplaySettingsFromWords(int32_t mode, int32_t resolution, int32_t vsync, int32_t antiAlias);
// Puts a display mode or resolution choice outside its range back to its default.
void GAME_ClampDisplayOptions(SystemData& record);

// The development switch FERROLUNE_SCENE=<id>: the scene the hand-over requests instead of
// the title (-1 when unset or not a number below 0xffff, which is said on stderr).
int32_t GAME_RequestedStartScene();
// With a requested start scene: FERROLUNE_MODE=N writes N into the game state's mode word
// (the scene a screen would have set up before it, such as the gallery's 9); anything but a
// number is said on stderr and changes nothing.
void GAME_ApplyRequestedStartMode();
// With FERROLUNE_SCENE=25, the development switch FERROLUNE_STORY=<package>:<scene>: the
// play-scene queue plays that scene of that script package alone, and the main menu (7)
// follows (transition 0). Both names become file names, so each must be 1 to 31 letters,
// digits or "_"; anything else is said on stderr and changes nothing. True when applied.
// With it, FERROLUNE_STORY_SKIP=1 plays the scene in the story's skip mode (the game-state
// word the story menu's skip choice sets); "0" plays it as usual, anything else is said on
// stderr and plays it as usual.
bool GAME_ApplyRequestedStory();
// Applies the saved key configuration, the pad dead zone and the display settings.
void GAME_ApplySavedSystemSettings();
