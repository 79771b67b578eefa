#pragma once
// The owner of the two event-script interpreters: the match events (arcade script) and
// the events of a 3D background (background-object script), and the text table the match
// events take their messages from.
#include <cstdint>

#include "TZSrc/Scene/Event/GAME_CArcadeScript.h"
#include "TZSrc/Scene/Event/GAME_CBGObjScript.h"

class QX_CText_ATF;

class GAME_CEventManager {
public:
    static constexpr int32_t kArcadeScript = 0;
    static constexpr int32_t kBGObjScript = 1;

    // The manager; the first call builds both scripts (each registers its commands).
    static GAME_CEventManager& GetInstance();
    virtual ~GAME_CEventManager();

    GAME_CArcadeScript& GetArcadeScript() { return m_arcade; }
    GAME_CBGObjScript& GetBGObjScript() { return m_bgObj; }
    // Script 0 or 1; null otherwise.
    GAME_CEventScriptBase* GetScript(int32_t index);

    // The text table of the match events' messages (null: none).
    void SetMessageTextTable(const QX_CText_ATF* table) { m_arcade.SetMessageTextTable(table); }
    const QX_CText_ATF* GetMessageTextTable() const { return m_arcade.GetMessageTextTable(); }

    // Both scripts reset: instances freed (with the objects they own), programs forgotten.
    // The release of a scene's resources calls it.
    void ResetScripts();

private:
    GAME_CEventManager() = default;
    GAME_CArcadeScript m_arcade;
    GAME_CBGObjScript m_bgObj;
};

// What a scene's release calls: GAME_CEventManager::ResetScripts.
void GAME_ReleaseEventScripts();
// Hands the release to the scenes (false takes it back).
void GAME_InstallEventScripts(bool install);
