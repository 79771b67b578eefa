/*
 * Maps scene ids to class names and to the factories that subsystems register at run time. The
 * name table decides which ids exist: registration, lookup and creation all ask GetSceneClassName
 * first, and its null answer keeps bad ids away from the registry arrays. The registry also
 * remembers which unbuilt scenes were already reported.
 */
#include "TZSrc/Scene/SceneIds.h"

#include <array>
#include <cstdio>

namespace {

// Indexed directly by scene id, so the row order must match the SceneId values. Ids 3, 4 and 5
// share a class name but have separate registry entries.
constexpr std::array<const char*, kSceneLast + 1> kClassNames = {
    nullptr,                  // 0
    "SCENE_CMainGame",        // 1
    "SCENE_CWarning",         // 2
    "SCENE_CTitleLoop",       // 3
    "SCENE_CTitleLoop",       // 4
    "SCENE_CTitleLoop",       // 5
    "SCENE_CMainMenuEX",      // 6
    "SCENE_CVantoMainMenu",   // 7
    "SCENE_CLocalMatchMenu",  // 8
    "SCENE_COnlineMatch",     // 9
    "SCENE_CTeamSelect",      // 10
    "SCENE_CRoomMatch",       // 11
    "SCENE_CStaffRoll",       // 12
    "SCENE_CGallery",         // 13
    "SCENE_CLobby",           // 14
    "SCENE_CLobby3D",         // 15
    "SCENE_CSurvival",        // 16
    "SCENE_CVantoCharSelect", // 17
    "SCENE_COption",          // 18
    "SCENE_CProfile",         // 19
    "SCENE_CShop",            // 20
    "SCENE_CEyecatch",        // 21
    "SCENE_CRanking",         // 22
    "SCENE_CVantoResult",     // 23
    "SCENE_CInterimResult",   // 24
    "SCENE_CAdvPlay",         // 25
    "SCENE_ReadyForRace",     // 26
    "SCENE_CTestMyRoom",      // 27
    "SCENE_CFerroluneMenu",   // 28
    "AdvMenu",                // 29
    "SCENE_CAdvBifurcate",    // 30
    "SCENE_Help",             // 31
    nullptr,                  // 32
    "SCENE_CUITest",          // 33
    "SCENE_CDummyMainMenu",   // 34
    "SCENE_CDummyAdvMenu",    // 35
};

struct Registry {
    std::array<SceneRegistration, kSceneLast + 1> entries{};
    std::array<bool, kSceneLast + 1> named{};
};

// The function-local static is built on first use, so registrations made during another file's
// static initialisation find it ready.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

const char* GetSceneClassName(int32_t id)
{
    // The range test must precede the cast: -1 as size_t would be a huge index.
    return id >= 0 && id <= kSceneLast ? kClassNames[size_t(id)] : nullptr;
}

bool RegisterScene(int32_t id, SceneTaskMaker create, GAME_CETCObjectBase* body)
{
    if (!GetSceneClassName(id))
        return false;
    // Registering an id again replaces its whole entry, maker and body together.
    TheRegistry().entries[size_t(id)] = SceneRegistration{create, body};
    return true;
}

SceneRegistration GetSceneRegistration(int32_t id)
{
    return GetSceneClassName(id) ? TheRegistry().entries[size_t(id)] : SceneRegistration{};
}

void ResetSceneRegistry() { TheRegistry() = Registry{}; }

bool IsSceneBuilt(int32_t id)
{
    return GetSceneClassName(id) != nullptr && TheRegistry().entries[size_t(id)].create != nullptr;
}

QX_TaskNode* CreateRegisteredScene(int32_t id)
{
    const char* name = GetSceneClassName(id);
    if (!name)
        return nullptr;
    Registry& registry = TheRegistry();
    // An entry with a body but a null maker counts as not built and falls through to the message.
    if (SceneTaskMaker create = registry.entries[size_t(id)].create)
        return create();
    if (!registry.named[size_t(id)]) {
        // Two requests for unregistered id 7 print one line but return null both times.
        // Registering a scene does not clear this flag; only ResetSceneRegistry does.
        registry.named[size_t(id)] = true;
        std::fprintf(stderr, "scene %d (%s) is not built yet\n", int(id), name);
    }
    return nullptr;
}
