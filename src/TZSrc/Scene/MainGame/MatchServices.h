#pragma once
// Every service of the match framework at once, for the sources not yet moved to the
// headers of the services they use: the sequence (MainGameSequenceManager.h), the main
// camera (game_MainCameraManager.h), the eating race (Didaz/game_DidazInherentManager.h),
// the match's measures (MatchMeasures.h), the collision (Collision/gameCollisionManager.h)
// and the match scene body (Hud/MainGame_CBase.h). Include those instead.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

class gameItem;
class game_StageObject;
class game_BackObject;
struct BGCameraSettings;
struct CameraPathKey;
class game_GameRuleBase;
struct MainGameSequenceState;
class DidazDishTable;
class DidazEventData;
class DidazDisplays;
struct DidazScenario;
struct DidazEvent;
class TextureHandleList;
class game_MainCameraManager;

#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"

struct MainCameraRecord;
class game_AvatarCameraManager;
class gameCharacterManager;
struct CameraTrackPoint;

#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
