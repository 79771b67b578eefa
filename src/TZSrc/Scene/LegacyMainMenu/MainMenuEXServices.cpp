// The engine's side of the older main menu's seam, and the popup-pool helpers it shares
// with the older lobby.
#include <cstdio>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

using Scene::Common::UI::CmnPopupWindow;
using Scene::Common::UI::GetPopupWindow;
using Scene::Common::UI::kPopupWindowCount;

// Searches from the highest index down, so with several windows showing the highest one is
// reported. A window that is still opening counts too; -1 means that none shows.
int32_t FindActivePopupWindow()
{
    for (int32_t i = kPopupWindowCount - 1; i >= 0; --i)
        if (const CmnPopupWindow* w = GetPopupWindow(i); w && (w->IsOpen() || w->IsOpening()))
            return i;
    return -1;
}

// Uses the same test as FindActivePopupWindow, so windows that are neither open nor opening keep
// their state.
void ClosePopupWindows()
{
    for (int32_t i = 0; i < kPopupWindowCount; ++i)
        if (CmnPopupWindow* w = GetPopupWindow(i); w && (w->IsOpen() || w->IsOpening()))
            w->SetState(CmnPopupWindow::kStateDropped);
}

namespace {

// A re-run start-up step makes new key controllers; the ones it replaces leave the task
// list at the end of the frame instead of running on beside them.
void RetireControllers(GAME_KeyControler** table, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (table[i]) {
            // The table entry is cleared as well, so that nobody reaches the retired controller
            // through it.
            table[i]->state = QX_TaskNode::STATE_KILL;
            table[i] = nullptr;
        }
}

// Passes the menu's calls on to the engine's managers and free functions and keeps no state of its
// own. Where a method shares its name with an engine function the leading :: is needed, because
// the plain name would find the method itself.
class EngineServices final : public IMainMenuEXServices {
public:
    bool EnumerateControllers(plat::input::ControllerIdentity out[4], int32_t* count) override
    {
        *count = plat::input::EnumerateControllers(out);
        // Finding no controller is not a failure here: the count is 0 and the answer still true.
        return true;
    }
    int32_t InitInput() override
    {
        QX_SystemManager* system = GetSystemManager();
        return system ? system->InitInput() : 0;
    }
    int32_t InitSystemKey() override
    {
        QX_SystemManager* system = GetSystemManager();
        // Without a system manager nothing is retired, and WatchDevices takes the 0 as a fatal
        // failure.
        if (!system)
            return 0;
        // Has to come before the init step; the other way round it would kill the new controllers.
        RetireControllers(GAME_KeyControlerTable::system, 2);
        return system->InitSystemKey();
    }
    int32_t InitBattleKey() override
    {
        QX_SystemManager* system = GetSystemManager();
        if (!system)
            return 0;
        // Both the battle and the option tables are emptied ahead of this one init step.
        RetireControllers(GAME_KeyControlerTable::battle, 4);
        RetireControllers(GAME_KeyControlerTable::option, 4);
        return system->InitBattleKey();
    }
    // The text goes in as an argument and not as the format, so a percent sign in it does no harm.
    void ReportFatal(const char* what) override { ReportFatalError("%s", what); }
    bool IsPadConnected(int32_t pad) override
    {
        // A pad without a key controller counts as not connected.
        GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad);
        return keys && keys->IsConnected();
    }
    bool IsKeyTrigger(int32_t pad, int32_t key) override { return ::IsKeyTrigger(pad, key, ""); }
    bool IsKeyRepeat(int32_t pad, int32_t key) override { return ::IsKeyRepeat(pad, key, ""); }

    int32_t CreateObject(const char* entry) override
    {
        const GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName(entry, 0, 0);
        // An id of 0 stands for no object. MainMenuEXWork stores it as an empty place, so a later
        // request for the same object tries again.
        return o ? o->id : 0;
    }
    void DeleteObject(int32_t id) override { GAME_CETCManager::GetInstance().DeleteObjectByID(id); }
    void FadeOutInstant() override { ::FadeOutInstant(); }
    void FadeInAll(int32_t frames) override { ::FadeInAll(frames); }
    void PlaySe(const char* wave) override { PlaySeByName(MakeName32(wave)); }
    void DrawPadGlyph(int32_t pad, float x, float y, int32_t layer, uint32_t colour) override
    {
        DrawPadMiniImage(pad, x, y, 0.0f, layer, colour);
    }
    void SetGameType(int32_t type) override { game_MainGameCommon::GetInstance()->SetGameType(type); }

    bool IsAnyPopupWindowShowing() override { return FindActivePopupWindow() >= 0; }
    void ClosePopupWindows() override { ::ClosePopupWindows(); }
    bool OpenOptionWindow(int32_t kind, int32_t pad) override
    {
        // Checked before an opener is called. On false the key configuration entry ends at once,
        // and an option entry goes back to the list when no window shows.
        if (!IsLegacyOptionWindowInstalled(kind))
            return false;
        // The last branch takes every other installed kind, and it is the only one that uses the
        // pad.
        if (kind == kLegacySystemOptionWindow)
            OpenSystemOptionWindow();
        else if (kind == kLegacySoundLanguageOptionWindow)
            OpenSoundLanguageOptionWindow();
        else
            OpenKeyConfigMenu(pad);
        return true;
    }
    bool IsKeyConfigMenuActive() override { return ::IsKeyConfigMenuActive(); }
    void MoveOptionCursor(int32_t step) override { MoveLegacyOptionCursor(step); }
    void StepOptionValue(int32_t step) override { StepLegacyOptionValue(step); }
    int32_t GetOptionCursorItemId() override { return GetLegacyOptionCursorItemId(); }
    int32_t GetOptionCursorPosition() override { return GetLegacyOptionCursorPosition(); }
    void WriteBackOptions(int32_t kind, int32_t position) override { WriteBackLegacyOptions(kind, position); }
    void SetOptionDefaults(int32_t kind) override { SetLegacyOptionDefaults(kind); }

    // The menu learns that a save is over by asking IsSaving in later frames.
    void BeginSave() override { CSaveDataManager::GetInstance()->BeginSave(0, -1); }
    bool IsSaving() override { return CSaveDataManager::GetInstance()->IsSaving(); }
    int32_t GetDebugParam(int32_t index) override { return ::GetDebugParam(index); }
    int32_t GetSelectableCount() override { return GetCharaDataTable()->selectableCount; }
};

} // namespace

IMainMenuEXServices& GetMainMenuEXEngineServices()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // GetMainMenuEXServices falls back to this object when no other services are set.
    static EngineServices engine;
    return engine;
}
