#pragma once
// Every service of the items subsystem at once, for the sources not yet moved to the headers
// of the services they use: the items (Scene/MainGame/Item/gameItem.h), the item manager
// (Scene/MainGame/Item/game_ItemManager.h), the event items
// (Scene/MainGame/Event/game_EventManager.h), the effects
// (Scene/MainGame/Effect/game_EffectManager.h) and the in-game sprite renderer
// (Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h). Include those instead.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class gameCharacter;
class TextureHandleList;
class game_3DObject;
class EffectObjectBase;
class game_MainCameraManager;
class game_3DObjectResourceManager;

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
