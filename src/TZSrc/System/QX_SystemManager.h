#pragma once
// The system manager: the one object that builds the engine. Each start-up step is one of
// its operations; each creates engine singletons with their capacities and adds the
// engine's per-frame tasks (the controllers). A step answers non-zero on success.
//
// QX_SystemManager is the portable base; QXDX_SystemManager is the desktop back end and
// the only manager the program creates besides the credit manager (a second, almost empty
// subclass). The engine main creates both, publishes them and deletes them at the end.
#include <cstdint>

class GAME_KeyControler;
class QX_CApplication;
class QX_TaskList;

class QX_SystemManager {
public:
    QX_SystemManager() = default;
    virtual ~QX_SystemManager() = default;
    QX_SystemManager(const QX_SystemManager&) = delete;
    QX_SystemManager& operator=(const QX_SystemManager&) = delete;

    virtual int32_t InitApplication() = 0;
    virtual int32_t InitCredit() = 0;
    virtual int32_t InitRenderer(int32_t displayMode) = 0;
    virtual int32_t InitFileReader() = 0;
    virtual int32_t InitInput() = 0;
    virtual int32_t InitSystemKey() = 0;
    virtual int32_t InitBattleKey() = 0;
    virtual int32_t InitInputTask() = 0;
    virtual int32_t InitSound() = 0;
    virtual int32_t InitParticle() = 0;
    virtual int32_t InitFade() = 0;
    virtual int32_t InitSystemFont() = 0;
    // Shared by every manager: the save task, the game layer's start-up hooks, level mark 0
    // of the resource tables, the event-script task and the resident scene objects.
    virtual int32_t InitGameSystem();
    virtual int32_t InitNetwork() { return 1; }

    // The resident objects of the static scene body: "NowLoadingMain", "AutoSaveMain" and
    // "NetAccessMain" with priority words 2, 11 and 12 (a name without a script entry
    // creates nothing). Also run by the scene controller's return sequence.
    void CreateSystemObjects();
    // Clears the current scene state's two words and creates "StaticEternalObjectMain"
    // with priority word 3.
    void CreateEternalObject();

    // The battle key controller of pad 0-3; null otherwise.
    GAME_KeyControler* GetBattleKeyControler(int32_t pad) const;
    // The battle key controller of the pad the game state assigns to the player.
    GAME_KeyControler* GetPlayerBattleKeyControler(int32_t player) const;
    GAME_KeyControler* GetSystemKeyControler(int32_t index) const;
    GAME_KeyControler* GetOptionKeyControler(int32_t pad) const;

    QX_CApplication* GetApplication() const { return m_application; }
    // The application's task list; null before InitApplication.
    QX_TaskList* GetTaskList() const;

protected:
    QX_CApplication* m_application = nullptr;
    GAME_KeyControler* m_systemKey[2] = {};
    GAME_KeyControler* m_optionKey[2][4] = {};
    GAME_KeyControler* m_battleKey[4] = {};
};

// The process-wide system manager (set by the engine main; null outside its run).
QX_SystemManager* GetSystemManager();
void SetSystemManager(QX_SystemManager* manager);
