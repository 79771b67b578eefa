#pragma once
// The scene bodies and the scene work records, built before the program's main runs and
// destroyed at exit. Bodies come from the subsystems that build their scenes: each
// registers its scene's body with its id (RegisterScene) and the static group's body here.
// Until a subsystem has done so, its objects run on the framework's own body, which knows
// the common commands and no class commands.
//
// Also here: the numbering of every body class (which opcodes reach the common commands
// and which run the class commands), for the scenes that build them.
#include <cstdint>

#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/VantoResult_CBase.h"
#include "TZSrc/Scene/Eyecatch/EyecatchWork.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/Help/HelpScreen.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Title/TitleSequenceController.h"

// The static work record's common popup windows as the scene-object manager sees them:
// bits 0x10, 0x20 and 0x40 of a window's flag word are one-frame signals that the manager
// clears once per frame on the last window that is open or opening. The common popups
// install the pool; until then there is none.
class IStaticPopupPool {
public:
    virtual ~IStaticPopupPool() = default;
    virtual int32_t GetWindowCount() = 0;
    virtual bool IsOpenOrOpening(int32_t window) = 0;
    virtual void ClearFlags(int32_t window, uint32_t bits) = 0;
};

class CETCSceneBodySet {
public:
    static CETCSceneBodySet& GetInstance();

    // The body of a scene id: its registered body, else the title's (id 3), else the
    // framework's own.
    GAME_CETCObjectBase& GetSceneBody(int32_t sceneId);
    GAME_CETCObjectBase& GetStaticBody();
    // nullptr restores the framework's own body. The caller keeps ownership.
    void SetStaticBody(GAME_CETCObjectBase* body) { m_static = body; }
    GAME_CETCObjectBase& GetBaseBody() { return m_base; }

    void SetPopupPool(IStaticPopupPool* pool) { m_popups = pool; }
    // Clears the one-frame signals of the last open or opening popup window.
    void ClearPopupSignals();

    // Clears the two state words of the static objects' work record before the eternal
    // object is made again (installed with the static body; nothing until then).
    void SetStaticStateReset(void (*reset)()) { m_staticReset = reset; }
    void ClearStaticState()
    {
        if (m_staticReset)
            m_staticReset();
    }

    // The title's state machine, one for the whole run: scenes that ask for the title
    // preset where it begins.
    TitleSequenceController titleController;
    // The main menu's flow and cursor memory, one for the whole run.
    Scene::VantoMainMenu::MainMenuController mainMenuController;
    // The help screen's controller, one for the whole run; empty outside the help scene.
    Scene::Help::HelpScreen helpScreen;
    // The local match menu's record: the style word outlives the scene.
    LocalMatchMenuWork localMatchMenuWork;
    // The team select's record; empty outside the scene.
    TeamSelectWork teamSelectWork;
    // The result scenes' records: the final result's header objects and title, and the
    // interim result's screen and commentary flow.
    VantoResultWork vantoResultWork;
    InterimResultWork interimResultWork;
    // The eyecatch's record: its objects, movie player and counters.
    EyecatchWork eyecatchWork;

private:
    GAME_CETCObjectBase m_base;
    GAME_CETCObjectBase* m_static = nullptr;
    IStaticPopupPool* m_popups = nullptr;
    void (*m_staticReset)() = nullptr;
};

// The numbering of a body class by name ("MyRoomTest_CBase"); null for an unknown name.
const GAME_CETCObjectBase::Numbering* FindBodyNumbering(const char* bodyName);
