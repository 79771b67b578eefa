#pragma once
// The scene bodies. Bodies come from the subsystems that build their scenes: each
// registers its scene's body with its id (RegisterScene) and the static group's body here.
// Until a subsystem has done so, its objects run on the framework's own body, which knows
// the common commands and no class commands. The screens' records that outlive a scene
// (the title's, the main menu's, the local match menu's ...) live with their screens, each
// behind its own accessor (GetTitleSequenceController, GetLocalMatchMenuWork ...).
//
// Also here: the numbering of every body class (which opcodes reach the common commands
// and which run the class commands), for the scenes that build them.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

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

private:
    GAME_CETCObjectBase m_base;
    GAME_CETCObjectBase* m_static = nullptr;
    IStaticPopupPool* m_popups = nullptr;
    void (*m_staticReset)() = nullptr;
};

// The numbering of a body class by name ("MyRoomTest_CBase"); null for an unknown name.
const GAME_CETCObjectBase::Numbering* FindBodyNumbering(const char* bodyName);
