#pragma once
// Scene ids: the numbers written into the game state's next-scene word, and the scene
// classes they name. The scene controller creates a scene through the entry that the
// scene's own subsystem registered at start-up (RegisterScene); an id nobody registered
// creates nothing and is named once on stderr.
#include <cstdint>

class QX_TaskNode;
class GAME_CETCObjectBase;

enum SceneId : int32_t {
    kSceneNone = 0,
    kSceneMainGame = 1,
    kSceneWarning = 2,
    kSceneTitleLoop = 3, // 3, 4 and 5 all make the title scene, which reads the id itself
    kSceneTitleLoop4 = 4,
    kSceneTitleLoop5 = 5,
    kSceneMainMenuEX = 6,
    kSceneVantoMainMenu = 7,
    kSceneLocalMatchMenu = 8,
    kSceneOnlineMatch = 9,
    kSceneTeamSelect = 10,
    kSceneRoomMatch = 11,
    kSceneStaffRoll = 12,
    kSceneGallery = 13,
    kSceneLobby = 14,
    kSceneLobby3D = 15,
    kSceneSurvival = 16,
    kSceneVantoCharSelect = 17,
    kSceneOption = 18,
    kSceneProfile = 19,
    kSceneShop = 20,
    kSceneEyecatch = 21,
    kSceneRanking = 22,
    kSceneVantoResult = 23,
    kSceneInterimResult = 24,
    kSceneAdvPlay = 25,
    kSceneReadyForRace = 26,
    kSceneTestMyRoom = 27,
    kSceneFerroluneMenu = 28,
    kSceneAdvMenu = 29,
    kSceneAdvBifurcate = 30,
    kSceneHelp = 31,
    kSceneUnused32 = 32, // creates nothing
    kSceneUITest = 33,
    kSceneDummyMainMenu = 34,
    kSceneDummyAdvMenu = 35,
    kSceneLast = 35,
};

// The scene task class an id names ("SCENE_CTitleLoop"), or null for ids that create
// nothing (0, 32, above 35 and negative ids).
const char* GetSceneClassName(int32_t id);

// Makes one new scene task, ready to be added to the task list at QX_TASKPRI_SCENE.
using SceneTaskMaker = QX_TaskNode* (*)();

// What a subsystem registers for one of its ids: the factory of its scene task and the
// body its group-0 objects run on (null: the objects run on the title body, as every id
// without a body of its own does).
struct SceneRegistration {
    SceneTaskMaker create = nullptr;
    GAME_CETCObjectBase* body = nullptr;
};

// Registers (or, with a null maker and body, forgets) the entry of a scene id. Ids that
// create nothing cannot be registered; answers false for them.
bool RegisterScene(int32_t id, SceneTaskMaker create, GAME_CETCObjectBase* body = nullptr);
// The entry of an id (empty when unregistered or out of range).
SceneRegistration GetSceneRegistration(int32_t id);
// Forgets every registration and which ids were already named (tests).
void ResetSceneRegistry();

// A new scene task of the id through its registered factory, or null: ids that create
// nothing say nothing; an id of the table that nobody registered is named once per
// process run on stderr ("scene 3 (SCENE_CTitleLoop) is not built yet").
QX_TaskNode* CreateRegisteredScene(int32_t id);
// A scene whose task is registered (a scene not built yet has a name but no task).
bool IsSceneBuilt(int32_t id);
