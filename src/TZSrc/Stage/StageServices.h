#pragma once
// What the match characters and the avatar cameras use of the stage subsystem: the
// background manager's weather and ground kind (gameBGManager.h), the stage objects and
// their manager. Tests derive fakes from these classes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

// The stage objects (game_StageObject.h) and their manager (game_StageObjectManager.h):
// the characters read an object's position, kind word and pushes, and the manager's slots.
struct FiveWayShotRequest {
    float size[3] = {};
    int32_t player = -1;
    float velocity[3] = {};
    float angle = 0.0f;   // degrees, the shot's heading
    float scale = 0.0f;
    int32_t frames = 0;
    int32_t level = 0;
    int32_t skill = 0;
};

// The installed stage object manager, or null: while there is none the stage has no
// object set and no stage object pushes a character.
game_StageObjectManager* GetStageObjectManager();
void SetStageObjectManager(game_StageObjectManager* manager);
