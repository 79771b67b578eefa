#pragma once
// The logic behind the older main menu (scene 6): the entry cursor, a watch on the attached
// controllers that re-initialises the pads when one is plugged in or pulled, the pad
// assignment (each pad's icon goes into one of four player areas; pads without a device
// play as computers), each player's character choice, the option windows, the key
// configuration, and the hand-over of pads, players, characters and game type to the game
// state before the match starts. One record lives for the whole run; the scene resets it.
//
// Menu inputs: 3 and 5 decide, 4 cancel, 7 up, 8 down, 9 left, 10 right; pad -100 is the
// main pad. Every query passes an empty focus name, so a window or the key-configuration
// menu holding the exclusive name silences the list.
#include <cstdint>
#include <vector>

#include "platform/Input.h"

// What the menu asks of the rest of the game, in one seam; the scene installs the engine's
// (InstallMainMenuEXEngineServices), tests their fakes.
class IMainMenuEXServices {
public:
    virtual ~IMainMenuEXServices() = default;

    // ---- Controllers --------------------------------------------------------------------
    // The attached controllers in slot order (at most four); false when they cannot be
    // listed (the list is then empty).
    virtual bool EnumerateControllers(plat::input::ControllerIdentity out[4], int32_t* count) = 0;
    // The start-up steps "InitInput", "InitSystemKey" and "InitBattleKey" run again; each
    // answers non-zero on success.
    virtual int32_t InitInput() = 0;
    virtual int32_t InitSystemKey() = 0;
    virtual int32_t InitBattleKey() = 0;
    // The fatal reporter (ends the program in the game).
    virtual void ReportFatal(const char* what) = 0;
    // The pad's key controller reports a device.
    virtual bool IsPadConnected(int32_t pad) = 0;
    virtual bool IsKeyTrigger(int32_t pad, int32_t key) = 0;
    virtual bool IsKeyRepeat(int32_t pad, int32_t key) = 0;

    // ---- Screen -------------------------------------------------------------------------
    // The id of a new group-0 object of that script entry, 0 when none could be made.
    virtual int32_t CreateObject(const char* entry) = 0;
    virtual void DeleteObject(int32_t id) = 0;
    virtual void FadeOutInstant() = 0;
    virtual void FadeInAll(int32_t frames) = 0;
    virtual void PlaySe(const char* wave) = 0;
    // The small controller-number image of the pad at (x, y) in UI space.
    virtual void DrawPadGlyph(int32_t pad, float x, float y, int32_t layer, uint32_t colour) = 0;
    // The match's game-type word.
    virtual void SetGameType(int32_t type) = 0;

    // ---- Popup pool and the legacy windows ----------------------------------------------
    virtual bool IsAnyPopupWindowShowing() = 0;   // open or opening
    virtual void ClosePopupWindows() = 0;
    // False when no opener of that kind is installed (the consumer layer installs them all
    // at start-up); nothing is opened then.
    virtual bool OpenOptionWindow(int32_t kind, int32_t pad) = 0;
    virtual bool IsKeyConfigMenuActive() = 0;
    virtual void MoveOptionCursor(int32_t step) = 0;
    virtual void StepOptionValue(int32_t step) = 0;
    virtual int32_t GetOptionCursorItemId() = 0;
    virtual int32_t GetOptionCursorPosition() = 0;
    virtual void WriteBackOptions(int32_t kind, int32_t position) = 0;
    virtual void SetOptionDefaults(int32_t kind) = 0;

    // ---- Saving and settings ------------------------------------------------------------
    virtual void BeginSave() = 0;
    virtual bool IsSaving() = 0;
    virtual int32_t GetDebugParam(int32_t index) = 0;
    // The character table's count of selectable characters.
    virtual int32_t GetSelectableCount() = 0;
};

IMainMenuEXServices& GetMainMenuEXServices();
// nullptr restores the engine's services. The caller keeps ownership.
void SetMainMenuEXServices(IMainMenuEXServices* services);

// The attached controllers as the device watch last listed them.
struct DeviceList {
    plat::input::ControllerIdentity ids[4];
    int32_t count = 0;

    // Lists the controllers again; false when they could not be listed.
    bool Enumerate(IMainMenuEXServices& services);
};

class MainMenuEXWork {
public:
    static constexpr int32_t kEntryCount = 5;
    static constexpr int32_t kPads = 4;
    static constexpr int32_t kMoveFrames = 10;
    static constexpr int32_t kDeviceWatchFrames = 20;
    static constexpr int32_t kWindowDelay = 10;
    static constexpr int32_t kMoveDelay = 3;
    static constexpr int32_t kValueDelay = 2;
    static constexpr int32_t kFadeInFrames = 30;
    static constexpr int32_t kPadGlyphLayer = 142;
    static constexpr int32_t kMenuCharaCount = 25;
    // The characters the menu offers, in list order; a choice indexes this table.
    static constexpr int32_t kCharaIds[kMenuCharaCount] = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                                            43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
    static constexpr int32_t kDebugGameType = 24;   // the debug parameter choosing the game type

    enum Entry : int32_t {
        kEntryActionCheck = 0,
        kEntryRunMode = 1,
        kEntrySystemOptions = 2,
        kEntrySoundOptions = 3,
        kEntryKeyConfig = 4,
    };
    enum Step : uint8_t { kStepList = 0, kStepPlacement = 1, kStepCharaSelect = 2, kStepDone = 3 };
    enum Key : int32_t { kKeyDecide = 3, kKeyCancel = 4, kKeyDecide2 = 5, kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10 };
    // The entry objects by index.
    enum Object : int32_t { kObjectMain = 0, kObjectPadAssignOpen = 1, kObjectPadAssignClose = 2, kObjectCharaSel = 3 };
    static constexpr int32_t kObjectSlots = 6;

    struct PadSlot {
        int32_t moveFrames = kMoveFrames;
        int32_t pad = 0;
        float stepX = 0.0f, stepY = 0.0f;
        float x = 0.0f, y = 0.0f;
        float homeX = 0.0f, homeY = 0.0f;
        int32_t computer = 0;
        int32_t area = -1;   // 0..3, -1 at home
        int32_t moveCounter = 0;
        int32_t devicesSeen = 0;
        float alpha = 1.0f;

        bool IsStopped() const { return moveCounter >= moveFrames; }
    };
    struct Choice {
        int32_t ready = 0;
        int32_t choice = 0;
    };

    MainMenuEXWork();

    void Reset();
    // One frame; the finished flag.
    int32_t Update();
    void DeleteEntryObjects();

    // ---- Queries of the scene body's draw commands --------------------------------------
    int32_t GetCursor() const { return cursor; }
    int32_t IsPlayerReady(int32_t player) const;
    int32_t GetPlayerChoice(int32_t player) const;
    // The id-table entry of the player's choice.
    int32_t GetPlayerCharaId(int32_t player) const;
    // The computer flag of the slot standing in the area; 0 when none stands there.
    int32_t GetAreaComputerFlag(int32_t area) const;
    int32_t GetStageCursor() const { return stageCursor; }
    // The character table's count of selectable characters, at most the menu's 25.
    int32_t GetCharaCount() const;

    // ---- The record ---------------------------------------------------------------------
    DeviceList devices;
    int32_t deviceChanged = 0;
    int32_t frame = 0;
    int32_t finished = 0;
    std::vector<int32_t> entryObjects;
    int32_t windowOpened = 0;
    int32_t saving = 0;
    int32_t windowDone = 0;
    int32_t inputDelay = 0;
    int32_t entryActive = 0;
    int32_t cursor = 0;
    int32_t keyConfigOpened = 0;
    uint8_t step = kStepList;
    int32_t decide = 0;
    int32_t cancel = 0;
    int32_t allSet = 1;
    int32_t noneSet = 1;
    PadSlot slots[kPads];
    float anchors[kPads][2] = {};
    Choice choices[kPads];
    int32_t stageCursor = 0;

private:
    IMainMenuEXServices& S() const { return GetMainMenuEXServices(); }
    void WatchDevices();
    void UpdateEntryList();
    void UpdateEntry();
    void UpdateMatchEntry();
    void UpdatePadPlacement();
    void UpdateCharaSelect();
    void UpdateOptionWindow(int32_t kind);
    void UpdateKeyConfig();
    void HandOver();
    void MainPadTriggers();
    void CreateEntryObject(int32_t index);
    void DeleteEntryObject(int32_t index);
    void SendHome(PadSlot& slot);
    void StartMove(PadSlot& slot, int32_t area);
    // The area the icon moves to from the target, skipping areas held by other slots.
    int32_t SearchArea(const PadSlot& slot, int32_t target) const;
    int32_t MainPad() const;
    PadSlot* SlotInArea(int32_t area);
    const PadSlot* SlotInArea(int32_t area) const;
    void CloseWindowsAndWait();
};

// The one record (the scene-body set's).
MainMenuEXWork& GetMainMenuEXWork();

// The window of the popup pool that is open or opening, looking from the last to the first;
// its index, or -1 when none is.
int32_t FindActivePopupWindow();
// Closes every open or opening window of the popup pool.
void ClosePopupWindows();
