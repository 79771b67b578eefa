#pragma once
// The debug top menu, the entry of the debug menus: its rows start scenes, open the other
// debug menus and the UI test menu, or set the game state up for a test. OpenDebugTopMenu
// is how a screen enters the debug menus.
//
// The rows open the debug menus through their factories (tests may install others with
// SetDebugMenuFactory); a row whose scene nobody registered says so on stderr and the top
// menu stays.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CTopMenu : public GAME_CDebugBase {
public:
    static constexpr int32_t kDebugSceneId = 32;
    static const DebugMenuItem kItems[];

    DEBUG_CTopMenu() : GAME_CDebugBase("top") {}
    void Run() override;

private:
    void Act(int32_t result);
};

class DEBUG_CTopMenuFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CTopMenu; }
};

// The debug menus the top menu opens, by the factory that makes them.
enum class DebugMenuKind : int32_t {
    kBattle,
    kCamera,
    kInput,
    kParticle,
    kETCScene,
    kAdv,
    kNetwork,
    kRanking,
    kRating,
    kSoundTest,
    kCount,
};
// Installs a factory in place of a debug menu's own (nullptr: its own again); the caller
// keeps it.
void SetDebugMenuFactory(DebugMenuKind kind, QX_TaskNodeFactory* factory);
QX_TaskNodeFactory* GetDebugMenuFactory(DebugMenuKind kind);

// The build date and time the top menu's title shows; pictures of the menu set fixed ones
// (nullptr: the program's own again).
void SetDebugBuildStamp(const char* date, const char* time);

// Stops every sound, ends every debug menu task and every scene task (at the end of this
// frame, so a scene may call it from its own update) and adds the top menu at the debug
// menu priority. Returns the top menu.
DEBUG_CTopMenu* OpenDebugTopMenu(QX_TaskList& tasks);
